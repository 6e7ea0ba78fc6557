"""The game as the bot sees it: `pizza --script -` driven line by line.

Every command is one line; the runner answers with its `print` lines (JSON
objects) and then one sync line, "ok N" or "fail N: why". The game's log
goes to a file of its own that the bot reads up to the sync line, so each
command's log lines are known when its answer comes.
"""

import json
import os
import subprocess
import tempfile


class GameError(RuntimeError):
    """The game refused a line, or ended while the bot was playing."""


class Game:
    def __init__(self, pizza, data=None, extra_args=(), trace=None):
        self._dir = tempfile.TemporaryDirectory(prefix="order-bot-")
        self.log_path = os.path.join(self._dir.name, "game.log")
        args = [pizza, "--script", "-", "--no-log", "--log", self.log_path]
        if data:
            args += ["--data", data]
        args += list(extra_args)
        # Its standard error holds the lines the runner refused and any
        # sanitizer report; read at the end.
        self._errors = open(os.path.join(self._dir.name, "stderr.txt"), "w+", encoding="utf-8")
        self._proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=self._errors, text=True, encoding="utf-8", bufsize=1)
        self._sent = 0
        self._log = None
        self.lines = []
        self._trace = trace
        self.seconds = 0.0  # game time stepped (a press or release is a frame)
        self.do("wait 0")  # the game has started and its log file is open

    # --- the runner's commands -------------------------------------------

    def send(self, line):
        """Runs one line; returns (printed objects, failure text or None)."""
        if self._trace:
            self._trace(line)
        self._proc.stdin.write(line + "\n")
        self._proc.stdin.flush()
        self._sent += 1
        printed = []
        while True:
            answer = self._proc.stdout.readline()
            if not answer:
                raise GameError("the game ended at: " + line)
            answer = answer.rstrip("\n")
            if answer.startswith("{"):
                printed.append(json.loads(answer))
                continue
            if answer == "ok %d" % self._sent:
                return printed, None
            prefix = "fail %d: " % self._sent
            if answer.startswith(prefix):
                return printed, answer[len(prefix):]
            raise GameError("out of step: sent line %d, got %r" % (self._sent, answer))

    def do(self, line):
        """Runs one line that must pass; returns what it printed."""
        printed, failed = self.send(line)
        if failed:
            raise GameError(line + ": " + failed)
        return printed

    def wait(self, seconds):
        self.seconds += seconds
        self.do("wait %g" % seconds)

    def state(self):
        return self.do("print state")[0]

    def look(self, target):
        """The object at a target, as `print` shows it; None when not there."""
        printed, failed = self.send("print " + target)
        return None if failed else printed[0]

    def tree(self, target):
        printed, failed = self.send("print tree " + target)
        return [] if failed else printed

    FRAME = 1 / 60.0

    def tap(self, target):
        self.seconds += 2 * self.FRAME
        self.do("tap " + target)

    def drag(self, source, goal, seconds=0.8):
        self.seconds += seconds + 2 * self.FRAME
        self.do("drag %s %s %g" % (source, goal, seconds))

    def hold(self, target):
        self.seconds += self.FRAME
        self.do("hold " + target)

    def move(self, target, seconds=0.2):
        self.seconds += max(seconds, self.FRAME)
        self.do("move %s %g" % (target, seconds))

    def release(self):
        self.seconds += self.FRAME
        self.do("release")

    def circle(self, target, radius, turns, seconds):
        self.seconds += seconds
        self.do("circle %s %g %g %g" % (target, radius, turns, seconds))

    def host(self, answer):
        self.seconds += self.FRAME
        self.do("host " + answer)

    def wait_until(self, what, test, timeout=30.0, step=0.25):
        """Waits in steps of game time until test() gives something true."""
        waited = 0.0
        while True:
            got = test()
            if got:
                return got
            if waited >= timeout:
                raise GameError("waited %g s for %s" % (timeout, what))
            self.wait(step)
            waited += step

    # --- the log -----------------------------------------------------------

    def new_log_lines(self):
        """The lines logged since the last call (all of them are written
        before the runner answers, so this is up to the last command).
        They are also kept in `lines` until the next `mark()`."""
        if self._log is None:
            self._log = open(self.log_path, encoding="utf-8", errors="replace")
        new = [l.rstrip("\n") for l in self._log.readlines()]
        self.lines += new
        return new

    def mark(self):
        """Starts `lines` afresh (an order's lines from here on)."""
        self.new_log_lines()
        self.lines = []

    # --- the end -----------------------------------------------------------

    def close(self):
        """Ends the game; returns what went wrong in it (a crash, a
        sanitizer report), empty when nothing did. Refused lines are not
        faults: the bot looks for things that may not be there."""
        if self._proc.poll() is None:
            try:
                self._proc.stdin.close()
                self._proc.wait(timeout=60)
            except (OSError, subprocess.TimeoutExpired):
                self._proc.kill()
                self._proc.wait()
        problems = []
        if self._proc.returncode not in (0, 1):
            problems.append("the game ended with exit code %s" % self._proc.returncode)
        self._errors.seek(0)
        for line in self._errors:
            if "Sanitizer" in line or "runtime error:" in line:
                problems.append("the game's stderr: " + line.strip())
                break
        self._errors.close()
        if self._log:
            self._log.close()
        self._dir.cleanup()
        return problems

    def memory_kb(self):
        """The game's resident memory now (Linux), for the long run's figure."""
        try:
            with open("/proc/%d/status" % self._proc.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None


def component(printed, kind):
    """The component of a type on a printed object, or None."""
    for c in (printed or {}).get("components", []):
        if c.get("type") == kind:
            return c
    return None


def interactable(printed):
    button = component(printed, "Button")
    return bool(printed and printed.get("activeInHierarchy") and button and button.get("interactable"))


def point(printed):
    """The printed object's screen point as a target."""
    x, y = printed["screen"]
    return "%g,%g" % (x, y)


def settled(game, target, timeout=10.0):
    """Waits until the object at a target is on screen and has stopped
    moving (it may be sliding in); returns it as printed."""
    last = [None]

    def still():
        now = game.look(target)
        if not now or not now.get("activeInHierarchy") or not now.get("screen"):
            last[0] = None
            return None
        was, last[0] = last[0], now["screen"]
        return now if was == now["screen"] else None

    return game.wait_until(target + " to come to rest", still, timeout, step=0.1)


def scene_open(game, scene, controller=None, timeout=30.0):
    """Waits until a scene is loaded and its curtain has had time to open;
    returns the state."""
    def opened():
        s = game.state()
        if s.get("scene") != scene:
            return None
        if controller and s.get("controllerType") != controller:
            return None
        return s

    s = game.wait_until("the scene " + scene, opened, timeout)
    game.wait(1.5)  # the curtain opens over the scene
    return s


def usable(game, target):
    """The object at a target when it can be pressed now, else None."""
    printed = game.look(target)
    return printed if interactable(printed) else None
