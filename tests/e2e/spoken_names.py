#!/usr/bin/python3
"""What a screen reader hears of the calculator window on Linux, read
through AT-SPI as Orca reads it: the window and every control must say the
name and the description that the form description gives them.

Runs the program with both views shown in a folder of its own, with Qt's
accessibility bridge on, waits for it on the accessibility bus and walks its
tree. Needs a display and a session bus:
    dbus-run-session -- tests/e2e/with-desktop -- spoken_names.py \
        --program build/window/tallyvon --geometry build/tests/e2e/tallyvon_form_geometry
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi


def expected_names(geometry):
    """(control, spoken name, description) of the form and every control."""
    lines = subprocess.run([geometry, "--spoken"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    return [tuple(line.split("\t")) for line in lines if line]


def accessible_application(pid):
    """The program's accessible application if it is on the bus now, else None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def application(pid, timeout):
    """The program's accessible application, once it is on the bus."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        app = accessible_application(pid)
        if app is not None:
            return app
        time.sleep(0.2)
    return None


def spoken(root):
    """Every (name, description) in the tree below `root`, with `root`'s."""
    seen = set()
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            seen.add((node.name, node.description))
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--geometry", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    options = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="tallyvon-spoken-")
    program = os.path.join(folder, os.path.basename(options.program))
    shutil.copy(options.program, program)
    with open(program + ".ini", "w", encoding="utf-8") as settings:
        settings.write("[Window]\nOnKey=1\nOnMem=1\nOnHist=1\n")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=env, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        app = application(process.pid, options.timeout)
        if app is None:
            print("the program did not appear on the accessibility bus", file=sys.stderr)
            return 1
        heard = spoken(app)
        missing = [(control, name, description)
                   for control, name, description in expected_names(options.geometry)
                   if (name, description) not in heard]
        for control, name, description in missing:
            print(f"{control}: not heard as {name!r} / {description!r}", file=sys.stderr)
        if missing:
            print("heard:", sorted(heard), file=sys.stderr)
            return 1
        print(f"{len(heard)} accessible objects; every control says its name and description")
        return 0
    finally:
        process.kill()
        process.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
