#!/usr/bin/env python3
"""The Windows installer under Wine, as a user and winget use it, in a Wine
prefix of its own on the display of the Windows stage:
- a silent install (/S) puts the programs under
  %LOCALAPPDATA%\\Programs\\Tallyvon, a Start-menu shortcut and the uninstall
  entry under HKCU with the version, size, icon and publisher;
- the installed tallyvon.exe starts, and its close writes tallyvon.ini
  beside it;
- the installer of the next version, run silently over it, updates the
  install in place and keeps the settings file as it was;
- while the installed program runs, the silent installer and the silent
  uninstaller change nothing and end with EXIT_PROGRAM_RUNNING (the
  uninstaller run from its entry hands over to a copy of itself, which
  refuses as well);
- the silent uninstall removes the programs, the shortcut and the entry,
  and leaves tallyvon.ini alone in the folder.
Earlier runs' traces in the prefix are removed first.
  windows_installer_test.py WINE PREFIX PACKAGES_FOLDER VERSION
(PACKAGES_FOLDER as windows_packages_test.py left it.)
"""

import getpass
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_program import (  # noqa: E402,F401
    CheckFailed, check, close, failures, finish, poll, run_and_close, start)
from windows_packages_test import next_version  # noqa: E402

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyvon"
PROGRAM_FILES = {"tallyvon.exe", "tallyvon-eval.exe", "README.txt", "Uninstall.exe"}
EXIT_PROGRAM_RUNNING = 2  # packaging/windows/NSIS.template.in

class Wine:
    def __init__(self, wine, prefix):
        self.wine = wine
        self.prefix = os.path.abspath(prefix)
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", LC_ALL="C.UTF-8",
                        # No menu entries of the host made from the shortcut.
                        WINEDLLOVERRIDES="winemenubuilder.exe=d")
        profile = os.path.join(prefix, "drive_c/users", getpass.getuser())
        self.folder = os.path.join(profile, "AppData/Local/Programs/Tallyvon")
        self.shortcut = os.path.join(
            profile, "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tallyvon.lnk")

    def run(self, *arguments):
        # Into a file, not a pipe: a program's first start in a prefix
        # starts Wine's own services, which keep a pipe open after it ends.
        with tempfile.TemporaryFile() as output:
            done = subprocess.run([self.wine, *arguments], env=self.env, stdout=output,
                                  stderr=subprocess.STDOUT, check=False)
            output.seek(0)
            return done.returncode, output.read().decode(errors="replace")

    def timed(self, *arguments):
        started = time.monotonic()
        status, text = self.run(*arguments)
        return status, text, time.monotonic() - started

    def entry(self):
        """The uninstall entry's values, or {} when there is none."""
        status, text = self.run("reg", "query", UNINSTALL_KEY)
        if status != 0:
            return {}
        values = {}
        for line in text.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values

    def uninstaller_copies(self):
        """The processes of this prefix that run an uninstaller's copy of
        itself: NSIS copies it into a folder ~nsu*.tmp of the temporary
        folder and starts it with _?= (under Wine a process's command line
        is its Windows one)."""
        mark = b"\0WINEPREFIX=" + self.prefix.encode() + b"\0"
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    command = file.read()
                with open(f"/proc/{pid}/environ", "rb") as file:
                    environment = b"\0" + file.read()
            except OSError:
                continue
            if b"\\~nsu" in command.lower() and b" _?=" in command and mark in environment:
                found.append(int(pid))
        return found

    def starts_programs(self):
        """Whether Wine runs a program in this prefix: cmd's own exit code
        comes back."""
        status, text = self.run("cmd", "/c", "exit", "7")
        if status != 7:
            print(f"a program in the prefix ended with {status}: {text.strip()}")
        return status == 7

    def installed(self):
        return set(os.listdir(self.folder)) if os.path.isdir(self.folder) else set()


def check_installed(wine, version):
    check(PROGRAM_FILES <= wine.installed(), f"the programs are installed {sorted(wine.installed())}")
    check(os.path.isfile(wine.shortcut), "the Start-menu shortcut exists")
    entry = wine.entry()
    check(entry.get("DisplayName") == "Tallyvon", f"the entry's name ({entry})")
    check(entry.get("DisplayVersion") == version, f"the entry's version is {version}")
    check(entry.get("Publisher") == "Tallyvon", "the entry's publisher")
    check(entry.get("DisplayIcon", "").lower().endswith(r"\programs\tallyvon\tallyvon.exe,0"),
          "the entry's icon is the program's")
    check(int(entry.get("EstimatedSize", "0"), 0) > 0, "the entry's size")
    check(entry.get("QuietUninstallString", "").endswith(r'\Uninstall.exe" /S'),
          "the entry's silent uninstall")


def check_refused_while_running(wine, installer, packages):
    """Starts the installed program and runs the installer and the
    uninstaller silently: each must end with EXIT_PROGRAM_RUNNING and leave
    the install as it was. Closes the program at the end."""
    def state():
        files = {}
        for name in sorted(wine.installed()):
            with open(os.path.join(wine.folder, name), "rb") as file:
                files[name] = file.read()
        return files, wine.entry(), os.path.isfile(wine.shortcut)

    before = state()
    uninstaller = os.path.join(wine.folder, "Uninstall.exe")
    log = os.path.join(packages, "running-program.log")
    process, window = start([wine.wine, os.path.join(wine.folder, "tallyvon.exe")], wine.env,
                            60, log)
    try:
        status, text = wine.run(installer, "/S")
        check(status == EXIT_PROGRAM_RUNNING,
              f"the installer stops while the program runs (ends with {status}) {text}")
        check(state() == before, "the stopped installer changed nothing")
        # In place (_?=), as the installer runs it over an earlier install:
        # its own exit code.
        status, text = wine.run(uninstaller, "/S", "_?=" + before[1].get("InstallLocation", ""))
        check(status == EXIT_PROGRAM_RUNNING,
              f"the uninstaller stops while the program runs (ends with {status}) {text}")
        check(state() == before, "the stopped uninstaller changed nothing")
        # From its entry: the copy it hands over to stops.
        status, text = wine.run(uninstaller, "/S")
        check(status == 0, f"the silent uninstall starts {text}")
        check(poll(lambda: not wine.uninstaller_copies(), 60), "the uninstaller's copy ended")
        check(state() == before, "the uninstaller's copy changed nothing")
        check(process.poll() is None, "the program still runs")
    finally:
        code = close(process, window, log)
    check(code == 0, f"the program ends with 0 after Alt+F4 (ends with {code})")


def main():
    wine_command, prefix, packages, version = sys.argv[1:5]
    wine = Wine(wine_command, prefix)
    installer = os.path.join(packages, "current", f"tallyvon-{version}-windows-x86_64-setup.exe")
    newer = next_version(version)
    newer_installer = os.path.join(packages, "next", f"tallyvon-{newer}-windows-x86_64-setup.exe")

    # A prefix as fresh as a new one, as far as Tallyvon is concerned.
    wine.run("reg", "delete", UNINSTALL_KEY, "/f")
    shutil.rmtree(wine.folder, ignore_errors=True)
    if os.path.exists(wine.shortcut):
        os.remove(wine.shortcut)

    # A program that Wine cannot start at all ends at once with a status of
    # Wine's own (53): that is the prefix, not the installer.
    if not poll(wine.starts_programs, 60):
        free = shutil.disk_usage(wine.prefix).free
        raise CheckFailed(f"Wine runs no program in {wine.prefix} ({free // 2**20} MiB free)")
    status, text, seconds = wine.timed(installer, "/S")
    print(f"silent install: {seconds:.1f} s")
    check(status == 0, f"the silent install succeeds (ends with {status}) {text}")
    check_installed(wine, version)

    program = os.path.join(wine.folder, "tallyvon.exe")
    code = run_and_close([wine.wine, program], wine.env, 60,
                         os.path.join(packages, "installed-program.log"))
    check(code == 0, f"the installed program ends with 0 after Alt+F4 (ends with {code})")
    settings = os.path.join(wine.folder, "tallyvon.ini")
    check(os.path.isfile(settings), "closing wrote tallyvon.ini beside the program")
    if failures:
        return 1
    with open(settings, "rb") as file:
        saved = file.read()
    check(saved.startswith(b"[Window]"), "tallyvon.ini holds the window's values")

    status, text, seconds = wine.timed(newer_installer, "/S")
    print(f"silent install of {newer} over {version}: {seconds:.1f} s")
    check(status == 0, f"the newer install succeeds (ends with {status}) {text}")
    check_installed(wine, newer)
    with open(settings, "rb") as file:
        check(file.read() == saved, "the newer install kept tallyvon.ini as it was")

    check_refused_while_running(wine, newer_installer, packages)

    # The uninstaller copies itself away, starts the copy and ends at once:
    # the uninstall is done when its entry is gone.
    started = time.monotonic()
    status, text = wine.run(os.path.join(wine.folder, "Uninstall.exe"), "/S")
    check(status == 0, f"the silent uninstall starts {text}")
    gone = poll(lambda: not wine.entry() and "Uninstall.exe" not in wine.installed(), 60)
    print(f"silent uninstall: {time.monotonic() - started:.1f} s")
    check(gone, "the uninstall removed the entry and the uninstaller")
    check(wine.installed() == {"tallyvon.ini"},
          f"only tallyvon.ini stays in the folder {sorted(wine.installed())}")
    check(not os.path.exists(wine.shortcut), "the shortcut is gone")
    print(f"{'FAILED' if failures else 'passed'}: the Windows installer, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    finish(main)
