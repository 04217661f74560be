#!/usr/bin/env bash
# Compares a tallyvon-eval built for another platform, run by an emulator
# (Wine), with the build machine's own: standard output, standard error and
# exit status must be the same bytes.
#   compare_eval.sh TARGET_EVAL HOST_EVAL LINES_TOOL WORK_FOLDER MODE EMULATOR...
# MODE
#   table          the engine's shared line table, with --json and plain, in
#                  the C locale and in German (decimal separator ",")
#   random:N:SEED  N random lines with --json, read with LF line ends and
#                  again with CRLF line ends
#   closed-output  output into a pipe whose reader has gone: status 3 and
#                  one message, as on POSIX with SIGPIPE ignored
set -euo pipefail
target=$1 host=$2 lines_tool=$3 work=$4 mode=$5
shift 5
emulator=("$@")
folder=$work/compare-${mode%%:*}
rm -rf "$folder"
mkdir -p "$folder"
failed=0

# compare NAME LOCALE INPUT ARGS...: runs both programs on INPUT.
compare() {
  local name=$1 locale=$2 input=$3
  shift 3
  local host_status=0 target_status=0
  LC_ALL=$locale "$host" "$@" <"$input" >"$folder/$name.host.out" 2>"$folder/$name.host.err" ||
    host_status=$?
  LC_ALL=$locale "${emulator[@]}" "$target" "$@" <"$input" >"$folder/$name.target.out" \
    2>"$folder/$name.target.err" || target_status=$?
  local lines
  lines=$(wc -l <"$folder/$name.host.out")
  for stream in out err; do
    if ! cmp -s "$folder/$name.host.$stream" "$folder/$name.target.$stream"; then
      echo "$name: standard $stream differs (host first, then target):"
      diff -a "$folder/$name.host.$stream" "$folder/$name.target.$stream" | head -n 20
      failed=1
    fi
  done
  if [ "$host_status" != "$target_status" ]; then
    echo "$name: exit status $host_status on the host, $target_status on the target"
    failed=1
  fi
  echo "$name: $lines output lines compared, exit status $host_status"
}

case $mode in
  table)
    "$lines_tool" --table >"$folder/lines.txt"
    for locale in C de_DE.UTF-8; do
      compare "json-$locale" "$locale" "$folder/lines.txt" --json
      compare "plain-$locale" "$locale" "$folder/lines.txt"
    done
    # The German run is only a test of the separator if it wrote one.
    if ! grep -q '"result":"[0-9]*,[0-9]' "$folder/json-de_DE.UTF-8.host.out"; then
      echo "de_DE.UTF-8 gave no decimal comma on the host: is the locale generated (scripts/deps)?"
      failed=1
    fi
    ;;
  random:*:*)
    IFS=: read -r _ count seed <<<"$mode"
    "$lines_tool" --random "$count" "$seed" >"$folder/lines.txt"
    sed 's/$/\r/' "$folder/lines.txt" >"$folder/lines-crlf.txt"
    compare json-lf C "$folder/lines.txt" --json
    compare json-lf-de de_DE.UTF-8 "$folder/lines.txt" --json
    # The same expected output, from the same lines with CRLF ends.
    LC_ALL=C "${emulator[@]}" "$target" --json <"$folder/lines-crlf.txt" \
      >"$folder/json-crlf.target.out" 2>"$folder/json-crlf.target.err" || true
    for stream in out err; do
      if ! cmp -s "$folder/json-lf.host.$stream" "$folder/json-crlf.target.$stream"; then
        echo "json-crlf: standard $stream from CRLF lines differs from the host's from LF lines:"
        diff -a "$folder/json-lf.host.$stream" "$folder/json-crlf.target.$stream" | head -n 20
        failed=1
      fi
    done
    echo "json-crlf: $(wc -l <"$folder/json-crlf.target.out") output lines compared"
    ;;
  closed-output)
    seq 200000 | sed 's/$/+1/' >"$folder/lines.txt"
    set +o pipefail
    LC_ALL=C "${emulator[@]}" "$target" <"$folder/lines.txt" 2>"$folder/err" | head -c 1 >/dev/null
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
exit $failed
