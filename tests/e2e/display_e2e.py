#!/usr/bin/python3
"""End-to-end test of the built calculator where its display is missing or goes away.

  1. Started with no display set, and with DISPLAY naming a display where no X server listens,
     the program prints one line of its own that names the display (or says that none is set)
     and what to do, and ends with status 1: no abort, none of Qt's words.
  2. Started on an Xvfb that the test then ends (as a lost X forwarding or a logout does), with
     the splash up, with the main window up, and with a message box up, the program ends with
     status 1, not with a signal.
The last line counts the checks: "N passed, N failed".
"""

import argparse
import os
import resource
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import Failure  # noqa: E402

# Where the Compute picture lies in the main window, measured from the bottom of the window: the
# 550 x 500 content area is the window's lower part, below the menu bar.
COMPUTE_FROM_BOTTOM = (20 + 53, 500 - 442 - 19)
TODO = "; start Mobrigan from a desktop session."


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what, seen=""):
        if condition:
            self.passed += 1
            print(f"ok - {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL - {what}: {seen}", flush=True)


def describe(status):
    return f"killed by {signal.Signals(-status).name}" if status < 0 else f"status {status}"


def without_display(binary, **display):
    """The program's status and standard error, started with only the display variables given."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}
    env.update(display)
    # No core file, should it abort after all: the status says so already.
    out = subprocess.run([binary], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                         timeout=30, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    return out.returncode, out.stderr


def free_display():
    """A display number where no X server listens."""
    for n in range(97, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise Failure("no free display number")


def check_no_display(binary, checks):
    free = free_display()
    cases = [
        ("no display set", {},
         "Mobrigan: no display could be opened, as neither DISPLAY nor WAYLAND_DISPLAY is set" + TODO),
        (f"DISPLAY={free}, where no X server listens", {"DISPLAY": free},
         f'Mobrigan: no display could be opened: the X display "{free}" (DISPLAY) does not answer' + TODO),
    ]
    for what, display, line in cases:
        status, err = without_display(binary, **display)
        checks.check(status == 1, f"{what}: the program ends with status 1", describe(status))
        checks.check(err.splitlines() == [line], f"{what}: standard error holds the program's one line",
                     repr(err))


def main_window(desktop, splash):
    """A key on the splash; the main window's map event (550 wide; the menu bar adds height)."""
    mark = desktop.watcher.mark()
    desktop.xdotool("mousemove", str(splash.rest[0] + 20), str(splash.rest[1] + 20), "key", "space")
    return desktop.watcher.wait_map("the main window", mark, 15,
                                    lambda e: e.window != splash.window and e.rest[2] == 550)


def check_x_server_gone(binary, probe, checks):
    states = ["the splash", "the main window", "a message box"]
    for state in states:
        desktop = xsession.Desktop(probe, accessibility=False)
        proc = None
        try:
            w = desktop.watcher
            start = w.mark()
            proc = subprocess.Popen([binary], env=desktop.env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
            splash = w.wait_map("the splash", start, 15)
            if state != "the splash":
                main = main_window(desktop, splash)
                if state == "a message box":
                    x = main.rest[0] + COMPUTE_FROM_BOTTOM[0]
                    y = main.rest[1] + main.rest[3] - COMPUTE_FROM_BOTTOM[1]
                    mark = w.mark()
                    desktop.xdotool("mousemove", str(x), str(y), "click", "1")
                    w.wait_map("the message box", mark, 10, lambda e: e.window != main.window)
            time.sleep(0.3)  # let the program settle into its event loop with that window up
            desktop.end_x_server()
            try:
                status = proc.wait(15)
            except subprocess.TimeoutExpired:
                raise Failure("the program was still running 15 s after its X server had gone")
            output = proc.stdout.read()
            checks.check(status == 1, f"the X server going away with {state} up ends the program with status 1",
                         f"{describe(status)}; output: {output!r}")
        except Failure as error:
            checks.check(False, f"the X server going away with {state} up", error)
        finally:
            if proc is not None and proc.poll() is None:
                proc.kill()
                proc.wait()
            desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--probe", required=True)
    args = parser.parse_args()
    checks = Checks()
    check_no_display(args.program, checks)
    check_x_server_gone(args.program, args.probe, checks)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
