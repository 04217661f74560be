#!/usr/bin/env python3
"""Checks the Debian package that `cpack -G DEB` made in a build folder
configured for it (scripts/package deb):
- its control data (dpkg-deb -I): name, version, architecture, the shared
  libraries' packages and the run-time dependencies;
- its files (dpkg-deb -c): the programs, their manual pages, the desktop
  entry, the icons, the AppStream metadata and the Debian documents, owned
  by root;
- the desktop entry (desktop-file-validate) and the metadata (appstreamcli
  validate --no-net --pedantic: not even a hint), whose newest release is
  the project's version;
- the manual pages, as man shows them from the package's man folder;
- lintian: neither errors nor warnings, where lintian is installed;
- the program itself, unpacked with dpkg -x and started as an ordinary user
  with a new home folder on the display of tests/e2e/with-desktop --wm:
  closing it saves to ~/.config/tallyvon/tallyvon.ini, and nothing lands
  beside the program.
  deb_package_test.py BUILD_FOLDER
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_program import (  # noqa: E402,F401
    CheckFailed, check, clean_environment, failures, finish, poll, run, run_and_close)

UNPRIVILEGED = 65534  # nobody, as the settings tests use
METAINFO = "usr/share/metainfo/org.tallyvon.tallyvon.metainfo.xml"
DESKTOP_ENTRY = "usr/share/applications/tallyvon.desktop"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PROGRAMS = ("tallyvon", "tallyvon-eval")



def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise CheckFailed(f"no project version in {build}/CMakeCache.txt")


def control_fields(deb):
    status, text = run("dpkg-deb", "-f", deb)
    if status != 0:
        raise CheckFailed(f"dpkg-deb -f {deb}: {text}")
    fields = {}
    for line in text.splitlines():
        match = re.match(r"^([A-Za-z-]+): ?(.*)$", line)
        if match:
            fields[match.group(1)] = match.group(2)
    return fields


def check_control(deb, version):
    status, info = run("dpkg-deb", "-I", deb)
    check(status == 0, "dpkg-deb -I reads the package")
    fields = control_fields(deb)
    architecture = run("dpkg", "--print-architecture")[1].strip()
    for name, expected in (("Package", "tallyvon"), ("Version", version),
                           ("Architecture", architecture), ("Section", "math")):
        check(fields.get(name) == expected, f"{name}: {expected} (is {fields.get(name)!r})")
    depends = fields.get("Depends", "")
    # From dpkg-shlibdeps: the libraries the programs link; and what they
    # load at run time.
    for package in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                    "qt6-qpa-plugins"):
        check(re.search(rf"(^|, ){re.escape(package)}( |,|$)", depends) is not None,
              f"Depends names {package} ({depends})")
    check("fonts-ipafont-gothic" in fields.get("Recommends", ""),
          "Recommends a Japanese font")
    check(bool(fields.get("Maintainer")) and "Description" in info,
          "a maintainer and a description")


def check_contents(deb):
    status, listing = run("dpkg-deb", "-c", deb)
    check(status == 0, "dpkg-deb -c lists the package")
    entries = {}
    for line in listing.splitlines():
        parts = line.split(None, 5)
        if len(parts) == 6:
            entries[parts[5].split(" -> ")[0].lstrip(".").lstrip("/")] = (parts[0], parts[1])
    expected = {"usr/bin/tallyvon": "-rwxr-xr-x", "usr/bin/tallyvon-eval": "-rwxr-xr-x",
                DESKTOP_ENTRY: "-rw-r--r--", METAINFO: "-rw-r--r--",
                "usr/share/icons/hicolor/scalable/apps/tallyvon.svg": "-rw-r--r--",
                "usr/share/doc/tallyvon/copyright": "-rw-r--r--",
                "usr/share/doc/tallyvon/changelog.gz": "-rw-r--r--"}
    for program in PROGRAMS:
        expected[f"usr/share/man/man1/{program}.1.gz"] = "-rw-r--r--"
    for size in ICON_SIZES:
        expected[f"usr/share/icons/hicolor/{size}x{size}/apps/tallyvon.png"] = "-rw-r--r--"
    for path, mode in expected.items():
        check(entries.get(path, ("", ""))[0] == mode, f"{path} {mode} (is {entries.get(path)})")
    check(all(owner == "root/root" for _, owner in entries.values()), "every file is root's")
    files = {path for path, (mode, _) in entries.items() if not mode.startswith("d")}
    check(files == set(expected), f"nothing else: {sorted(files - set(expected))}")


def check_metadata(root, version):
    status, text = run("desktop-file-validate", os.path.join(root, DESKTOP_ENTRY))
    check(status == 0 and not text.strip(), f"desktop-file-validate passes {text.strip()}")
    with open(os.path.join(root, DESKTOP_ENTRY), encoding="utf-8") as entry:
        check("Exec=/usr/bin/tallyvon\n" in entry.read(), "the desktop entry starts /usr/bin/tallyvon")
    status, text = run("appstreamcli", "validate", "--no-net", "--pedantic",
                       os.path.join(root, METAINFO))
    issues = [line for line in text.splitlines() if re.match(r"^[EWIP]: ", line)]
    check(status == 0 and not issues,
          f"appstreamcli validate --no-net --pedantic finds nothing\n{text.strip()}")
    component = ElementTree.parse(os.path.join(root, METAINFO)).getroot()
    check(os.path.basename(METAINFO) == component.findtext("id") + ".metainfo.xml",
          "the metadata's file is named after its id")
    releases = [r.get("version") for r in component.iter("release")]
    check(releases[:1] == [version], f"the newest release is {version} ({releases})")
    check(component.findtext("launchable") == "tallyvon.desktop",
          "the metadata launches the desktop entry")


def check_lintian(deb):
    if shutil.which("lintian") is None:
        print("skipped lintian: not installed")
        return
    status, text = run("lintian", "--display-info", "--tag-display-limit", "0", deb)
    print(text.strip())
    findings = [line for line in text.splitlines() if line.startswith(("E:", "W:"))]
    check(status == 0 and not findings, "lintian finds neither errors nor warnings")
    # Its hardening tags are only informational. tallyvon-eval calls memcpy
    # and read on buffers of sizes known only at run time, which
    # _FORTIFY_SOURCE leaves alone: lintian then finds no fortified function
    # in it although it is built with the flag, and says so.
    hardening = [line for line in text.splitlines() if " hardening-" in line
                 and line != "I: tallyvon: hardening-no-fortify-functions [usr/bin/tallyvon-eval]"]
    check(not hardening, "the programs are built with Debian's hardening flags")


def check_manual_pages(root):
    """Each program's page, as `man` shows it once the package is
    installed: its name and what the page must tell."""
    env = dict(os.environ, MANPATH=os.path.join(root, "usr/share/man"), MANWIDTH="80",
               LC_ALL="C.UTF-8")
    sections = {"tallyvon": ("SYNOPSIS", "FILES", "~/.config/tallyvon/tallyvon.ini",
                             "EXIT STATUS", "tallyvon-eval(1)"),
                "tallyvon-eval": ("SYNOPSIS", "--decimal-separator", "JSON FIELDS", "outcome",
                                  "EXIT STATUS", "tallyvon(1)")}
    for program in PROGRAMS:
        done = subprocess.run(["man", "--warnings", program], capture_output=True, text=True,
                              env=env, check=False)
        page = done.stdout
        check(done.returncode == 0 and not done.stderr.strip(),
              f"man {program} shows the page without a warning {done.stderr.strip()}")
        check(re.search(rf"^NAME\n\s+{re.escape(program)}\s+-\s", page, re.MULTILINE) is not None,
              f"man {program} names the program")
        missing = [text for text in sections[program] if text not in page]
        check(not missing, f"man {program} tells of {sections[program]} (misses {missing})")


def check_program(root, work):
    """Starts the unpacked program as an ordinary user with a new home
    folder, closes it, and finds the settings file in ~/.config."""
    home = os.path.join(work, "home")
    os.makedirs(home)
    for folder in (work, root):
        os.chmod(folder, 0o755)
    if os.geteuid() == 0:
        os.chown(home, UNPRIVILEGED, UNPRIVILEGED)
        as_user = ["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}",
                   "--clear-groups", "--"]
    else:
        as_user = []
    program = os.path.join(root, "usr/bin/tallyvon")
    env = clean_environment(HOME=home, LC_ALL="C.UTF-8")
    code = run_and_close(as_user + [program], env, 30, os.path.join(work, "program.log"))
    check(code == 0, f"the program ends with 0 after Alt+F4 (ends with {code})")
    settings = os.path.join(home, ".config/tallyvon/tallyvon.ini")
    check(os.path.isfile(settings), f"closing saved {settings}")
    if os.path.isfile(settings):
        with open(settings, encoding="utf-8") as file:
            text = file.read()
        check(text.startswith("[Window]\nLeft=") and "memory3=" in text,
              "the file holds the window's values")
        check(os.stat(settings).st_uid == os.stat(home).st_uid, "the file is the user's")
    check(os.stat(os.path.join(home, ".config")).st_mode & 0o777 == 0o700,
          "~/.config was made private to the user")
    beside = [name for name in os.listdir(os.path.join(root, "usr/bin")) if name.endswith(".ini")]
    check(not beside, f"no settings file beside the program {beside}")


def main():
    build = sys.argv[1]
    version = project_version(build)
    debs = glob.glob(os.path.join(build, f"tallyvon_{version}_*.deb"))
    if len(debs) != 1:
        raise CheckFailed(f"not one package tallyvon_{version}_*.deb in {build}: {debs}")
    deb = debs[0]
    print(f"{deb}: {os.path.getsize(deb)} bytes")
    check_control(deb, version)
    check_contents(deb)
    check_lintian(deb)
    work = tempfile.mkdtemp(prefix="tallyvon-deb-")
    try:
        root = os.path.join(work, "root")
        status, text = run("dpkg", "-x", deb, root)
        check(status == 0, f"dpkg -x unpacks the package {text}")
        check_metadata(root, version)
        check_manual_pages(root)
        check_program(root, work)
    except CheckFailed as failure:
        check(False, str(failure))
    finally:
        if failures:
            print(f"kept {work} for a look")
        else:
            shutil.rmtree(work, ignore_errors=True)
    print(f"{'FAILED' if failures else 'passed'}: the Debian package, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    finish(main)
