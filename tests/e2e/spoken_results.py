#!/usr/bin/python3
"""What a screen reader is told of results, and the look that the desktop
portal asks for, on the Qt window, read as Orca reads them.

Announcements: the program announces a result by a change of the focused
control's description, which Orca speaks; this listens for that event on
the accessibility bus. Each Enter gives one event with the result field's
text, also when the result is the same; the keys typed give none, and with
Announce=0 nothing is announced.

Look: a fake desktop portal (org.freedesktop.portal.Settings) on the same
session bus answers color-scheme, and changes it while the program runs;
the window's background, read from a screenshot of it, follows both ways.

Needs a display with a window manager and a session bus of its own:
    dbus-run-session -- tests/e2e/with-desktop --wm -- spoken_results.py \
        --program build/window/tallyvon
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbus
import dbus.service
import dbus.mainloop.glib
import pyatspi

from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from spoken_names import accessible_application  # noqa: E402

PORTAL = "org.freedesktop.portal.Desktop"
SETTINGS = "org.freedesktop.portal.Settings"

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)


class FakePortal(dbus.service.Object):
    """The portal's Settings interface with one setting, color-scheme."""

    def __init__(self, bus, scheme):
        self.scheme = scheme
        self.name = dbus.service.BusName(PORTAL, bus)
        super().__init__(bus, "/org/freedesktop/portal/desktop")

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        if (namespace, key) != ("org.freedesktop.appearance", "color-scheme"):
            raise dbus.exceptions.DBusException("no such setting",
                                                name="org.freedesktop.portal.Error.NotFound")
        return dbus.UInt32(self.scheme, variant_level=1)

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    def change(self, scheme):
        self.scheme = scheme
        self.SettingChanged("org.freedesktop.appearance", "color-scheme",
                            dbus.UInt32(scheme, variant_level=1))


def pump(seconds):
    """Runs the main loop for the events of that long."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        pump(0.1)
    return condition()


def window_id(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def background(window):
    """The colour of the window's client area at its bottom left corner,
    between the panels, as (r, g, b)."""
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "-crop", "1x1+2+0", "-gravity",
                           "SouthWest", "txt:-"], capture_output=True, text=True).stdout
    for line in shot.splitlines():
        if line.startswith("0,0:"):
            values = line.split("(")[1].split(")")[0].split(",")
            return tuple(int(float(v)) for v in values[:3])
    return None


def is_dark(colour):
    return colour is not None and sum(colour) < 3 * 128


class Program:
    def __init__(self, program, settings, timeout):
        self.folder = tempfile.mkdtemp(prefix="tallyvon-results-")
        self.path = os.path.join(self.folder, os.path.basename(program))
        shutil.copy(program, self.path)
        with open(self.path + ".ini", "w", encoding="utf-8") as file:
            file.write(settings)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb")
        self.process = subprocess.Popen([self.path], env=env, cwd=self.folder,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.app = None
        if not wait_for(lambda: self.found(), timeout):
            raise RuntimeError("the program did not appear on the accessibility bus")
        self.window = None
        wait_for(lambda: window_id(self.process.pid) is not None, timeout)
        self.window = window_id(self.process.pid)
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], check=False)

    def found(self):
        self.app = accessible_application(self.process.pid)
        return self.app is not None

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--window", self.window, *keys], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--window", self.window, "--delay", "20", text],
                       check=True)

    def close(self):
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def result_text(app):
    """The result field's text, found by its role: the only read-only
    single-line text."""
    stack = [app]
    while stack:
        node = stack.pop()
        try:
            states = node.getState()
            if (node.getRole() == pyatspi.ROLE_TEXT and states.contains(pyatspi.STATE_READ_ONLY)):
                text = node.queryText()
                return text.getText(0, -1)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:
            continue
    return None


def check_announcements(options, failures):
    heard = []

    def listener(event):
        heard.append(event.any_data if isinstance(event.any_data, str) else event.source.description)

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    try:
        program = Program(options.program, "[Window]\nOnKey=1\nOnMem=1\n", options.timeout)
        try:
            pump(0.5)
            heard.clear()
            program.type("1+2*3")
            pump(1.0)
            if heard:
                failures.append(f"keystrokes were announced: {heard!r}")
            heard.clear()
            for enter in range(2):
                program.keys("Return")
                wait_for(lambda: len(heard) > enter, 5)
                pump(0.5)
            result = result_text(program.app)
            if heard != [result, result]:
                failures.append(f"two Enters with the result {result!r} announced {heard!r}")
        finally:
            program.close()

        heard.clear()
        program = Program(options.program, "[Window]\nAnnounce=0\n", options.timeout)
        try:
            pump(0.5)
            heard.clear()
            program.type("2+2")
            program.keys("Return")
            pump(1.5)
            if heard:
                failures.append(f"Announce=0 still announced {heard!r}")
        finally:
            program.close()
    finally:
        pyatspi.Registry.deregisterEventListener(listener,
                                                 "object:property-change:accessible-description")
    print(f"announcements: {len(failures)} failures")


def check_look(options, failures):
    bus = dbus.SessionBus()
    portal = FakePortal(bus, 1)
    program = Program(options.program, "", options.timeout)
    try:
        pump(0.5)
        steps = [("at the start, dark", True)]
        if not is_dark(background(program.window)):
            failures.append(f"a dark desktop at the start: the window is {background(program.window)}")
        for scheme, dark in ((2, False), (1, True), (0, False)):
            portal.change(scheme)
            if not wait_for(lambda: is_dark(background(program.window)) == dark, 5):
                failures.append(f"color-scheme {scheme}: the window stayed "
                                f"{background(program.window)}")
            steps.append((scheme, dark))
    finally:
        program.close()
    print(f"look: followed {len(steps)} steps")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--timeout", type=float, default=30)
    options = parser.parse_args()
    failures = []
    check_announcements(options, failures)
    check_look(options, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
