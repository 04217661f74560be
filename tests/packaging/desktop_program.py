"""Starting an installed calculator on the test display and closing it as a
user would, for the package tests: the window is found by its caption,
closed with Alt+F4 (the window manager's close, which the program takes as
any close request), and the test waits for the program to end. Every wait
polls for the state it needs; none sleeps a fixed time."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run_cases import poll  # noqa: E402,F401  (the packages' tests wait as the runner does)

MAIN_CAPTION = "Tallyvon"


class CheckFailed(Exception):
    pass


failures = []


def check(condition, message):
    """Says how a check came out; a failed one is kept for the end."""
    print(("ok      " if condition else "FAILED  ") + message)
    if not condition:
        failures.append(message)


def run(*command):
    """Runs a command; its exit code and its whole output."""
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout + done.stderr


def finish(main):
    """Runs a test's main(); a CheckFailed ends it as a failure."""
    try:
        sys.exit(main())
    except CheckFailed as failure:
        print(f"FAILED  {failure}")
        sys.exit(1)


def output(*command, env=None):
    done = subprocess.run(command, capture_output=True, text=True, env=env, check=False)
    return done.stdout if done.returncode == 0 else ""


def main_windows():
    """The shown windows captioned exactly "Tallyvon" (xdotool matches
    without regard to case, and the error box is captioned "tallyvon")."""
    ids = output("xdotool", "search", "--onlyvisible", "--name", f"^{MAIN_CAPTION}$").split()
    return [w for w in ids if output("xdotool", "getwindowname", w).rstrip("\n") == MAIN_CAPTION]


def active(window):
    return output("xdotool", "getactivewindow").strip() == window


def start(command, env, start_timeout, log_path):
    """Starts `command` and waits for its main window, which the window
    manager has made active; returns the process and the window."""
    # A window that an earlier test closed may take a moment to go.
    if not poll(lambda: not main_windows(), 20):
        raise CheckFailed("a window captioned Tallyvon is already on the display")
    log = open(log_path, "wb")
    process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, cwd="/")
    log.close()
    try:
        found = poll(main_windows, start_timeout)
        if not found:
            raise CheckFailed(f"no window {MAIN_CAPTION!r} after {start_timeout} s "
                              f"(exit code {process.poll()}); see {log_path}")
        window = found[0]
        # Keys go to the active window, once the manager has made it so.
        if not poll(lambda: active(window), 20):
            raise CheckFailed("the window never became active")
        return process, window
    except BaseException:
        stop(process)
        raise


def close(process, window, log_path):
    """Closes a window that start() found with Alt+F4 and waits for the
    process to end; returns its exit code."""
    try:
        if not active(window):
            subprocess.run(["xdotool", "windowactivate", window], check=False)
            if not poll(lambda: active(window), 20):
                raise CheckFailed("the window never became active again")
        subprocess.run(["xdotool", "key", "alt+F4"], check=True)
        try:
            return process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"the program did not end after Alt+F4; see {log_path}")
    finally:
        stop(process)


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


def run_and_close(command, env, start_timeout, log_path):
    """Starts `command`, waits for its main window, closes it with Alt+F4
    and waits for the process to end; returns its exit code."""
    process, window = start(command, env, start_timeout, log_path)
    return close(process, window, log_path)


def clean_environment(**values):
    """The environment of a desktop session: this one's display and a few
    basics, and `values`."""
    env = {name: os.environ[name] for name in ("DISPLAY", "PATH", "LANG") if name in os.environ}
    env.update(values)
    return env
