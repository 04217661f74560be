#!/usr/bin/env bash
# Compares a tallyvon-eval built for another platform, run by an emulator
# (Wine), with the build machine's own: standard output, standard error and
# exit status must be the same bytes.
#   compare_eval.sh TARGET_EVAL HOST_EVAL LINES_TOOL WORK_FOLDER MODE LOCALE EMULATOR...
# The host program runs with LC_ALL=LOCALE; the emulator command sets the
# target's locale itself.
# MODE
#   table          the engine's shared line table, with --json and plain
#   random:N:SEED  N random lines with --json, read with LF line ends and
#                  again with CRLF line ends
#   closed-output  output into a pipe whose reader has gone: status 3 and
#                  one message, as on POSIX with SIGPIPE ignored
set -euo pipefail
target=$1 host=$2 lines_tool=$3 work=$4 mode=$5 locale=$6
shift 6
emulator=("$@")
folder=$work/compare-${mode%%:*}-$locale
rm -rf "$folder"
mkdir -p "$folder"
failed=0

# same NAME FILE_A FILE_B: whether two outputs are the same bytes.
same() {
  if cmp -s "$2" "$3"; then return 0; fi
  echo "$1 differs (host first, then target):"
  diff -a "$2" "$3" | head -n 20
  failed=1
}

# compare NAME INPUT ARGS...: runs both programs on INPUT.
compare() {
  local name=$1 input=$2
  shift 2
  local host_status=0 target_status=0
  LC_ALL=$locale "$host" "$@" <"$input" >"$folder/$name.host.out" 2>"$folder/$name.host.err" ||
    host_status=$?
  "${emulator[@]}" "$target" "$@" <"$input" >"$folder/$name.target.out" \
    2>"$folder/$name.target.err" || target_status=$?
  same "$name: standard output" "$folder/$name.host.out" "$folder/$name.target.out"
  same "$name: standard error" "$folder/$name.host.err" "$folder/$name.target.err"
  if [ "$host_status" != "$target_status" ]; then
    echo "$name: exit status $host_status on the host, $target_status on the target"
    failed=1
  fi
  echo "$name: $(wc -l <"$folder/$name.host.out") output lines compared, exit status $host_status"
}

case $mode in
  table)
    "$lines_tool" --table >"$folder/lines.txt"
    compare json "$folder/lines.txt" --json
    compare plain "$folder/lines.txt"
    ;;
  random:*:*)
    IFS=: read -r _ count seed <<<"$mode"
    "$lines_tool" --random "$count" "$seed" >"$folder/lines.txt"
    compare json "$folder/lines.txt" --json
    # The same lines with CRLF ends give the same output.
    sed 's/$/\r/' "$folder/lines.txt" >"$folder/lines-crlf.txt"
    "${emulator[@]}" "$target" --json <"$folder/lines-crlf.txt" >"$folder/crlf.target.out" \
      2>"$folder/crlf.target.err" || true
    same "crlf: standard output" "$folder/json.host.out" "$folder/crlf.target.out"
    same "crlf: standard error" "$folder/json.host.err" "$folder/crlf.target.err"
    echo "crlf: $(wc -l <"$folder/crlf.target.out") output lines compared"
    ;;
  closed-output)
    seq 200000 | sed 's/$/+1/' >"$folder/lines.txt"
    set +o pipefail
    "${emulator[@]}" "$target" <"$folder/lines.txt" 2>"$folder/err" | head -c 1 >/dev/null
    status=${PIPESTATUS[0]}
    set -o pipefail
    expected="tallyvon-eval: cannot write standard output: Broken pipe"
    if [ "$status" != 3 ] || [ "$(cat "$folder/err")" != "$expected" ]; then
      echo "closed output: exit status $status (expected 3), standard error:"
      cat "$folder/err"
      failed=1
    fi
    echo "closed output: exit status $status"
    ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

# A run in another locale tests the separator only if the host wrote one.
if [ "$locale" != C.UTF-8 ] && [ -f "$folder/json.host.out" ] &&
  ! grep -q '"result":"[0-9]*,[0-9]' "$folder/json.host.out"; then
  echo "$locale gave no decimal comma on the host: is the locale generated (scripts/deps)?"
  failed=1
fi
exit $failed
