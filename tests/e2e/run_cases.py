#!/usr/bin/env python3
"""Runs the end-to-end cases (cases.txt) against a real calculator window.

Each case starts the program afresh in a folder of its own (the program is
linked or copied there, so that its settings file lands beside it),
optionally with a settings file written first, then drives the window
through the X server with xdotool: keys, typed text, clicks on controls by
name. It reads the result field through the clipboard and the memory texts
and views through the settings file written on close.

Run it on an X display with a window manager, for instance:

  tests/e2e/with-desktop --wm -- tests/e2e/run_cases.py \\
      --program build/window/tallyvon \\
      --geometry build/tests/e2e/tallyvon_form_geometry

The same table runs against any window that follows the form description:
--launch gives the command that starts the program, "{exe}" standing for
the program's copy, e.g. --launch "wine64 {exe}" for a Windows program.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import time

MAIN_CAPTION = "Tallyvon"
POLL_SECONDS = 0.02


class CaseError(Exception):
    """A step that did not come out as the table says."""


class TableError(Exception):
    """A line of the table that the runner does not understand."""


# ---------------------------------------------------------------- the table


class Step:
    def __init__(self, line, verb, argument):
        self.line = line
        self.verb = verb
        self.argument = argument
        self.text = []  # the "|" lines below the step

    def describe(self):
        return f"line {self.line}: {self.verb} {self.argument}".rstrip()


class Case:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.steps = []


ACTIONS = {"settings", "history-file", "type", "key", "click", "rightclick", "popup", "views",
           "resize", "drag", "maximize", "start"}
CHECKS = {"result", "error-box", "no-error-box", "exit", "file", "first-run-file", "setting",
          "height", "width", "on-top", "on-screen", "saved-on-screen", "clipboard"}
# The steps that write files before the program starts; they come first.
BEFORE_START = {"settings", "history-file"}


def parse_table(path):
    cases = []
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, start=1):
            line = raw.rstrip("\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if stripped.startswith("|"):
                if not cases or not cases[-1].steps:
                    raise TableError(f"{path}:{number}: a text line outside a step")
                text = stripped[1:]
                cases[-1].steps[-1].text.append(text[1:] if text.startswith(" ") else text)
                continue
            verb, _, argument = stripped.partition(" ")
            if verb == "case":
                if not argument or any(c.name == argument for c in cases):
                    raise TableError(f"{path}:{number}: missing or repeated case name")
                cases.append(Case(argument, number))
                continue
            if not cases:
                raise TableError(f"{path}:{number}: a step before the first case")
            if verb == "expect":
                verb, _, argument = argument.partition(" ")
                if verb not in CHECKS:
                    raise TableError(f"{path}:{number}: unknown check {verb!r}")
            elif verb not in ACTIONS:
                raise TableError(f"{path}:{number}: unknown step {verb!r}")
            if verb in BEFORE_START and any(s.verb not in BEFORE_START for s in cases[-1].steps):
                raise TableError(f"{path}:{number}: {verb} must come before the other steps "
                                 "of a case")
            cases[-1].steps.append(Step(number, verb, argument))
    return cases


# --------------------------------------------------------------- the desktop


def run(*args, check=True):
    done = subprocess.run(args, capture_output=True, text=True, check=False)
    if check and done.returncode != 0:
        raise CaseError(f"{' '.join(args)} failed: {done.stderr.strip()}")
    return done.stdout


def poll(condition, timeout):
    """Calls condition() until it returns something true; returns that, or
    None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(POLL_SECONDS)


def visible_windows_named(name):
    """The shown windows that the window manager manages, captioned `name`
    exactly. An open popup menu bypasses the manager and may bear the
    program's name too; it is left out."""
    # xdotool matches names without regard to case; the main window
    # ("Tallyvon") and the error box ("tallyvon") differ only in case.
    ids = run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(name)}$",
              check=False).split()
    return [w for w in ids
            if run("xdotool", "getwindowname", w, check=False).rstrip("\n") == name
            and "Override Redirect State: no" in run("xwininfo", "-id", w, check=False)]


def window_geometry(window):
    """The absolute place and size of an X window: x, y, width, height."""
    info = run("xwininfo", "-id", window)
    fields = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
        match = re.search(rf"{key}:\s+(-?\d+)", info)
        if not match:
            raise CaseError(f"xwininfo gave no {key} for {window}")
        fields[key] = int(match.group(1))
    return (fields["Absolute upper-left X"], fields["Absolute upper-left Y"],
            fields["Width"], fields["Height"])


def client_area(window, offset):
    """The window's client area on the screen: x, y, width, height.

    The X window that bears the caption is taken to be the client area, as
    it is under a reparenting window manager (openbox) both for a Qt window
    and for a Windows program under Wine, which leaves the frame and the
    title bar to the manager: the manager's frame is another X window.
    A program whose X window holds more than the
    client area (a frame or title bar drawn by the program itself) gives
    the client area's offset inside it with --client-offset LEFT,TOP,RIGHT,BOTTOM.
    """
    x, y, width, height = window_geometry(window)
    left, top, right, bottom = offset
    return x + left, y + top, width - left - right, height - top - bottom


def active_window():
    return run("xdotool", "getactivewindow", check=False).strip()


def focused_window():
    """The top-level window that holds the keyboard focus, as xdotool finds
    it from the focused X window upwards."""
    return run("xdotool", "getwindowfocus", check=False).strip()


def viewable_top_levels():
    """The viewable children of the root window: the managers' frames and
    the windows that bypass the manager, such as open popup menus."""
    return set(run("xdotool", "search", "--maxdepth", "1", "--onlyvisible", "--name", "",
                   check=False).split())


def frame_extents(window):
    """The window manager's frame around the X window: left, right, top,
    bottom (_NET_FRAME_EXTENTS; none where the manager sets none)."""
    values = re.findall(r"\d+", run("xprop", "-id", window, "_NET_FRAME_EXTENTS",
                                    check=False).partition("=")[2])
    return tuple(int(v) for v in values) if len(values) == 4 else (0, 0, 0, 0)


def work_area():
    """The desktop's work area (the first of _NET_WORKAREA, else the whole
    screen): left, top, right, bottom."""
    values = re.findall(r"\d+", run("xprop", "-root", "_NET_WORKAREA",
                                    check=False).partition("=")[2])
    if len(values) >= 4:
        x, y, width, height = (int(v) for v in values[:4])
    else:
        x, y = 0, 0
        width, height = (int(v) for v in re.findall(
            r"(?:Width|Height):\s+(\d+)", run("xwininfo", "-root")))
    return x, y, x + width, y + height


def lies_within(rect, area):
    left, top, right, bottom = rect
    return area[0] <= left and area[1] <= top and right <= area[2] and bottom <= area[3]


def stays_on_top(window):
    state = run("xprop", "-id", window, "_NET_WM_STATE", check=False)
    return "_NET_WM_STATE_ABOVE" in state


class Clipboard:
    """Reads the clipboard after a copy. A sentinel text is put there first,
    so that a copy that never happened shows as the sentinel, not as an
    old value that happens to match."""

    SENTINEL = "<nothing was copied>"

    def __init__(self):
        self.owner = None

    def read(self):
        # Wine may hand over a Windows text with its terminating NUL and
        # what follows it in the block; the text ends at the first NUL.
        return run("xclip", "-o", "-selection", "clipboard", check=False).split("\0", 1)[0]

    def clear(self, timeout):
        self.release()
        # -quiet keeps xclip in the foreground, serving the sentinel until
        # another program takes the clipboard.
        self.owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(self.SENTINEL.encode())
        self.owner.stdin.close()
        if not poll(lambda: self.read() == self.SENTINEL, timeout):
            raise CaseError("could not put the sentinel text into the clipboard")

    def release(self):
        if self.owner is not None:
            if self.owner.poll() is None:
                self.owner.terminate()
            self.owner.wait()
            self.owner = None


# --------------------------------------------------------------- the runner


def application_title(file_name):
    """The error box's caption: the program's file name up to its first
    point, every character after the first in lower case."""
    stem = file_name.split(".", 1)[0]
    return stem[:1] + stem[1:].lower()


def settings_file_name(file_name):
    """The settings file beside the program: its name with the extension
    (from the last point on) replaced by ".ini"."""
    stem, dot, _ = file_name.rpartition(".")
    return (stem if dot else file_name) + ".ini"


def parse_place(argument):
    """"bb7" or "pAns@2,3" (a point from the control's top left corner)."""
    name, at, point = argument.partition("@")
    if not at:
        return name, None
    match = re.fullmatch(r"(\d+),(\d+)", point)
    if not match:
        raise TableError(f"bad point {point!r}")
    return name, (int(match.group(1)), int(match.group(2)))


VIEWS = {"none": (False, False), "keypad": (True, False), "memory": (False, True),
         "keypad+memory": (True, True)}


def parse_views(argument):
    """"keypad+memory+history" -> (keypad, memory, history)."""
    history = argument.endswith("+history")
    base = argument[:-len("+history")] if history else argument
    if base not in VIEWS:
        raise TableError(f"views is one of {', '.join(VIEWS)}, each with +history or without")
    return VIEWS[base] + (history,)


def clipboard_lines(text):
    """The clipboard's text as the table's lines: line breaks "\r\n" or "\n",
    one at the end or none."""
    text = text.replace("\r\n", "\n")
    return text[:-1] if text.endswith("\n") else text


class Runner:
    def __init__(self, options):
        self.options = options
        self.timeout = options.timeout
        self.program_name = os.path.basename(options.program)
        self.error_title = application_title(self.program_name)
        self.clipboard = Clipboard()
        self.geometry_cache = {}
        self.process = self.log = None

    # The case's program ------------------------------------------------

    def start(self, folder, settings, history=None):
        os.makedirs(folder)
        self.exe = os.path.join(folder, self.program_name)
        try:
            os.link(self.options.program, self.exe)
        except OSError:
            shutil.copy2(self.options.program, self.exe)
        self.settings_path = os.path.join(folder, settings_file_name(self.program_name))
        self.memory_view = False
        self.history_view = False
        self.frame_size = None
        if settings is not None:
            with open(self.settings_path, "w", encoding="utf-8", newline="") as file:
                file.write("".join(line + "\n" for line in settings))
            text = "\n".join(settings)
            self.memory_view = bool(re.search(r"^OnMem=[1-9-]", text, re.M | re.I))
            self.history_view = bool(re.search(r"^OnHist=[1-9-]", text, re.M | re.I))
        if history is not None:
            path = run(self.options.geometry, "--history-file", self.settings_path).rstrip("\n")
            with open(path, "w", encoding="utf-8", newline="") as file:
                file.write("".join(line + "\n" for line in history))
        self.launch(folder)

    def launch(self, folder):
        """Starts the program in `folder` and waits for its window to be
        active with the keyboard focus; the clipboard then holds the
        sentinel."""
        command = [part.replace("{exe}", self.exe) for part in shlex.split(self.options.launch)]
        environment = dict(os.environ)
        environment.pop("QT_QPA_PLATFORM", None)  # the window must show on the display
        environment.update(self.options.env)
        self.log = open(os.path.join(folder, "program.log"), "ab")
        self.process = subprocess.Popen(command, cwd=folder, env=environment, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        found = poll(lambda: visible_windows_named(MAIN_CAPTION), self.options.start_timeout)
        if not found:
            raise CaseError(f"no visible window {MAIN_CAPTION!r} after "
                            f"{self.options.start_timeout}s (exit code {self.process.poll()})")
        self.window = found[0]
        # Keys go to the active window: wait until the manager has made it so,
        # and until the window holds the keyboard focus (Wine takes it only
        # when it has handled the manager's WM_TAKE_FOCUS, a moment later).
        if not poll(lambda: active_window() == self.window, self.timeout):
            raise CaseError(f"the window never became active (active: {active_window()!r})")
        if not poll(lambda: focused_window() == self.window, self.timeout):
            raise CaseError(f"the window never took the keyboard focus (focus: {focused_window()!r})")
        self.clipboard.clear(self.timeout)

    def start_again(self, folder):
        """The `start` step: the program again, in the same folder."""
        if self.process is None or self.process.poll() is None:
            raise CaseError("start: the program has not ended")
        self.log.close()
        self.clipboard.release()
        poll(lambda: not visible_windows_named(MAIN_CAPTION), self.timeout)
        self.launch(folder)

    def stop(self):
        self.clipboard.release()
        if self.process is not None:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            # The next case must not find this one's window.
            poll(lambda: not visible_windows_named(MAIN_CAPTION), self.timeout)
        if self.log is not None:
            self.log.close()
        self.process = self.log = None

    # Where things are --------------------------------------------------

    def client(self):
        return client_area(self.window, self.options.client_offset)

    def geometry(self, width, keypad, memory, history):
        """The form description's places of the controls for that client
        width and those views: name -> (left, top, width, height, shown)."""
        key = (width, keypad, memory, history)
        if key not in self.geometry_cache:
            lines = run(self.options.geometry, "--width", str(width), "--keypad", str(int(keypad)),
                        "--memory", str(int(memory)), "--history",
                        str(int(history))).splitlines()
            self.geometry_cache[key] = {
                parts[0]: tuple(int(v) for v in parts[1:]) for parts in map(str.split, lines)
            }
        return self.geometry_cache[key]

    def view_height(self, keypad, history):
        """The client height of the views, as the form description gives it."""
        key = ("height", keypad, history)
        if key not in self.geometry_cache:
            lines = run(self.options.geometry, "--keypad", str(int(keypad)), "--history",
                        str(int(history)))
            self.geometry_cache[key] = int(lines.split("\n", 1)[0].split()[4])
        return self.geometry_cache[key]

    def control_place(self, name):
        x, y, width, height = self.client()
        keypad = height >= self.view_height(True, self.history_view)
        controls = self.geometry(width, keypad, self.memory_view, self.history_view)
        if name not in controls:
            raise TableError(f"no control {name!r}")
        left, top, w, h, shown = controls[name]
        if not shown:
            raise CaseError(f"{name} cannot be seen (client {width}x{height}, keypad {keypad}, "
                            f"memory {self.memory_view}, history {self.history_view})")
        return x + left, y + top, w, h

    def point(self, argument):
        name, offset = parse_place(argument)
        left, top, width, height = self.control_place(name)
        if offset is None:
            return left + width // 2, top + height // 2
        return left + offset[0], top + offset[1]

    def click(self, argument, button):
        x, y = self.point(argument)
        run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    # Steps -------------------------------------------------------------

    def step(self, step):
        verb, argument = step.verb, step.argument
        if verb == "type":
            run("xdotool", "type", "--delay", "5", argument)
        elif verb == "key":
            run("xdotool", "key", "--delay", "5", *argument.split())
        elif verb == "click":
            self.click(argument, 1)
        elif verb == "rightclick":
            self.click(argument, 3)
        elif verb == "popup":
            before = viewable_top_levels()
            self.click(argument, 3)
            # A menu that has just closed may still hold the pointer for a
            # moment (the toolkit ungrabs it as the menu goes), and a press
            # then goes to the menu: a person clicks again, and so does this.
            if not poll(lambda: viewable_top_levels() - before, 1):
                self.click(argument, 3)
            if not poll(lambda: viewable_top_levels() - before, self.timeout):
                raise CaseError("no popup menu opened")
        elif verb == "resize":
            # Asks for a new client width, as dragging the frame does; the
            # height stays, since the window fixes it.
            width = int(argument)
            run("xdotool", "windowsize", self.window, str(width), str(self.client()[3]))
            if not poll(lambda: self.client()[2] == width, self.timeout):
                raise CaseError(f"client width {self.client()[2]} after resizing to {width}")
        elif verb == "drag":
            # A size that a window manager gives the frame, as a drag of it
            # does, whether the window's limits allow it or not; what the
            # window makes of it is for the checks that follow.
            width, height = (int(n) for n in argument.split())
            run("xdotool", "windowsize", self.window, str(width), str(height))
        elif verb == "maximize":
            # The window manager maximises the window, though it has no
            # maximise box (openbox offers it in its own menu).
            states = {"": "maximized_vert,maximized_horz", "across": "maximized_horz",
                      "down": "maximized_vert"}
            if argument not in states:
                raise TableError("maximize takes nothing, across or down")
            run("wmctrl", "-i", "-r", hex(int(self.window)), "-b", "add," + states[argument])
        elif verb == "views":
            keypad, self.memory_view, self.history_view = parse_views(argument)
            want = self.view_height(keypad, self.history_view)
            if not poll(lambda: self.client()[3] == want, self.timeout):
                raise CaseError(f"client height {self.client()[3]}, expected {want}")
        elif verb == "result":
            self.check_result(argument)
        elif verb == "error-box":
            boxes = poll(lambda: visible_windows_named(self.error_title), self.timeout)
            if not boxes:
                raise CaseError(f"no error box {self.error_title!r} appeared")
            # The keys that follow are for the box.
            if not poll(lambda: active_window() in boxes, self.timeout):
                raise CaseError("the error box did not get the focus")
        elif verb == "no-error-box":
            if not poll(lambda: not visible_windows_named(self.error_title), self.timeout):
                raise CaseError("the error box is still there")
            if not poll(lambda: active_window() == self.window, self.timeout):
                raise CaseError("the main window did not get the focus back")
        elif verb == "start":
            self.start_again(os.path.dirname(self.exe))
        elif verb == "clipboard":
            expected = "\n".join(step.text)
            if not poll(lambda: clipboard_lines(self.clipboard.read()) == expected, self.timeout):
                raise CaseError(f"expected {expected!r}, "
                                f"saw {clipboard_lines(self.clipboard.read())!r}")
            self.clipboard.clear(self.timeout)
        elif verb == "exit":
            self.check_exit(int(argument))
        elif verb == "file":
            self.check_file(step.text)
        elif verb == "first-run-file":
            self.check_file(run(self.options.geometry, "--first-run-file").splitlines())
        elif verb == "setting":
            self.check_setting(argument)
        elif verb in ("width", "height"):
            index = 2 if verb == "width" else 3
            want = int(argument)
            if not poll(lambda: self.client()[index] == want, self.timeout):
                raise CaseError(f"client {verb} {self.client()[index]}, expected {want}")
        elif verb == "on-screen":
            # The whole window, frame and title bar included, lies in the
            # work area; the manager may frame it a moment after it shows.
            area = work_area()
            if not poll(lambda: lies_within(self.frame(), area), self.timeout):
                raise CaseError(f"frame {self.frame()} is not within the work area {area}")
            frame = self.frame()
            self.frame_size = (frame[2] - frame[0], frame[3] - frame[1])
        elif verb == "saved-on-screen":
            # The saved place, with the frame as the last on-screen check
            # saw it.
            if self.frame_size is None:
                raise TableError("saved-on-screen needs an on-screen check before it")
            place = [self.setting("Window", key) for key in ("Left", "Top")]
            if not all(v is not None and re.fullmatch(r"-?\d+", v) for v in place):
                raise CaseError(f"no saved place: Left, Top = {place}")
            left, top = (int(v) for v in place)
            saved = (left, top, left + self.frame_size[0], top + self.frame_size[1])
            if not lies_within(saved, work_area()):
                raise CaseError(f"the saved frame {saved} is not within the work area {work_area()}")
        elif verb == "on-top":
            want = {"yes": True, "no": False}[argument]
            if not poll(lambda: stays_on_top(self.window) == want, self.timeout):
                raise CaseError(f"stay-on-top is {not want}")
        else:
            raise TableError(f"unknown step {verb}")

    def check_result(self, expected):
        """Clicks the result field and copies it: with nothing selected,
        Ctrl+C there copies the whole result. Leaves the focus in l1."""
        self.clipboard.clear(self.timeout)
        self.click("l1", 1)
        run("xdotool", "key", "ctrl+c")

        def copied():
            return (lambda text: text if text == expected else None)(self.clipboard.read())

        # Wine's clipboard manager takes the sentinel into the Windows
        # clipboard a moment after xclip offers it. A copy made meanwhile can
        # be overwritten by it, or leave the manager believing that it still
        # owns the Windows clipboard, so that it never offers the copy, nor
        # any later one, to X. A sentinel put in afresh sets the manager
        # right, and copying again changes nothing in the window; so while
        # the sentinel stays, both are done again.
        deadline = time.monotonic() + self.timeout
        seen = poll(copied, min(2, self.timeout))
        while (seen is None and self.clipboard.read() == Clipboard.SENTINEL
               and time.monotonic() < deadline):
            self.clipboard.clear(self.timeout)
            run("xdotool", "key", "ctrl+c")
            seen = poll(copied, min(2, max(0, deadline - time.monotonic())))
        if seen is None:
            raise CaseError(f"result field: expected {expected!r}, saw {self.clipboard.read()!r}")

    def check_exit(self, code):
        try:
            self.process.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            raise CaseError("the program is still running") from None
        if self.process.returncode != code:
            raise CaseError(f"exit code {self.process.returncode}, expected {code}")

    def settings_text(self):
        if self.process.poll() is None:
            raise TableError("the settings file is read after the program has ended")
        try:
            with open(self.settings_path, "rb") as file:
                return file.read().decode("utf-8", "replace")
        except FileNotFoundError:
            raise CaseError(f"no settings file {self.settings_path}") from None

    def check_file(self, lines):
        expected = "".join(line + "\n" for line in lines)
        seen = self.settings_text()
        if seen != expected:
            raise CaseError(f"settings file:\n--- expected\n{expected}--- seen\n{seen}---")

    def frame(self):
        """The window's outer frame on the screen: left, top, right, bottom."""
        x, y, width, height = window_geometry(self.window)
        left, right, top, bottom = frame_extents(self.window)
        return x - left, y - top, x + width + right, y + height + bottom

    def check_setting(self, argument):
        section, key, value = (argument.split(" ", 2) + [""])[:3]
        found = self.setting(section, key)
        if found != value:
            raise CaseError(f"[{section}] {key}: expected {value!r}, saw {found!r}")

    def setting(self, section, key):
        """The value of `key` in `section` of the settings file, or None."""
        current = None
        found = None
        for line in self.settings_text().splitlines():
            match = re.fullmatch(r"\[(.*)\]", line)
            if match:
                current = match.group(1)
            elif current is not None and current.lower() == section.lower() and "=" in line:
                name, _, text = line.partition("=")
                if name.lower() == key.lower():
                    found = text
        return found

    # A case ------------------------------------------------------------

    def run_case(self, case):
        folder = os.path.join(self.options.work, case.name)
        shutil.rmtree(folder, ignore_errors=True)
        steps = list(case.steps)
        settings = history = None
        while steps and steps[0].verb in BEFORE_START:
            step = steps.pop(0)
            if step.verb == "settings":
                settings = step.text
            else:
                history = step.text
        began = time.monotonic()
        current = None
        try:
            self.start(folder, settings, history)
            for current in steps:
                self.step(current)
            failure = None
        except (CaseError, TableError, OSError, subprocess.SubprocessError) as error:
            failure = f"{current.describe() if current else 'start'}: {error}"
            shot = os.path.join(folder, "failure.png")
            try:
                run("import", "-window", "root", shot, check=False)  # ImageMagick
                failure += f"\n    screenshot: {shot}"
            except OSError:
                failure += "\n    no screenshot: ImageMagick's import is missing"
            failure += f"\n    program output: {os.path.join(folder, 'program.log')}"
        finally:
            self.stop()
        seconds = time.monotonic() - began
        if failure is None and not self.options.keep:
            shutil.rmtree(folder, ignore_errors=True)
        return failure, seconds


def parse_arguments():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the program to test")
    parser.add_argument("--launch", default="{exe}",
                        help='command that starts the program; "{exe}" is its copy')
    parser.add_argument("--geometry", required=True, help="the tallyvon_form_geometry tool")
    parser.add_argument("--cases", default=os.path.join(here, "cases.txt"))
    parser.add_argument("--work", default=None, help="folder for the cases' folders")
    parser.add_argument("--filter", default="", help="run the cases whose name matches")
    parser.add_argument("--timeout", type=float, default=5, help="seconds a check may wait")
    parser.add_argument("--start-timeout", type=float, default=15,
                        help="seconds the window may take to appear")
    parser.add_argument("--client-offset", default="0,0,0,0",
                        help="LEFT,TOP,RIGHT,BOTTOM of the client area inside the X window")
    parser.add_argument("--env", action="append", default=["LC_ALL=C.UTF-8"],
                        help="NAME=VALUE for the program's environment (LC_ALL=C.UTF-8 first)")
    parser.add_argument("--finally", dest="finally_command", default=None,
                        help="command run after the last case, e.g. to stop a Wine server")
    parser.add_argument("--keep", action="store_true", help="keep the folders of passed cases")
    parser.add_argument("--list", action="store_true", help="list the cases and stop")
    options = parser.parse_args()
    options.program = os.path.abspath(options.program)
    options.geometry = os.path.abspath(options.geometry)
    options.client_offset = tuple(int(v) for v in options.client_offset.split(","))
    if len(options.client_offset) != 4:
        parser.error("--client-offset takes four numbers")
    options.env = dict(item.split("=", 1) for item in options.env)
    if options.work is None:
        options.work = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tallyvon-e2e-{os.getpid()}")
    options.work = os.path.abspath(options.work)
    return options


def main():
    options = parse_arguments()
    try:
        cases = parse_table(options.cases)
    except TableError as error:
        print(error, file=sys.stderr)
        return 2
    cases = [case for case in cases if re.search(options.filter, case.name)]
    if options.list:
        for case in cases:
            print(case.name)
        return 0
    if not os.environ.get("DISPLAY"):
        print("no DISPLAY: run under tests/e2e/with-desktop --wm", file=sys.stderr)
        return 2
    os.makedirs(options.work, exist_ok=True)
    runner = Runner(options)
    failed = []
    began = time.monotonic()
    width = max((len(case.name) for case in cases), default=0)
    for case in cases:
        failure, seconds = runner.run_case(case)
        status = "ok  " if failure is None else "FAIL"
        print(f"{status} {case.name:<{width}} {seconds:5.2f}s", flush=True)
        if failure is not None:
            failed.append(case.name)
            print("    " + failure.replace("\n", "\n    "), flush=True)
    total = time.monotonic() - began
    if options.finally_command:
        subprocess.run(shlex.split(options.finally_command), env={**os.environ, **options.env},
                       check=False)
    print(f"{len(cases) - len(failed)} of {len(cases)} cases passed in {total:.1f}s"
          + (f"; failed: {' '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
