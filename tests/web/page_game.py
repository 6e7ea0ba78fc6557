"""The game in the page, as the order bot's station drivers see a game.

The same interface as tools/bot/game.py's Game, played in the browser: a
touch is a DevTools touch event at the place the game reports for a target
(pizza_where), a wait is on the game's own clock, `print` and `print state`
are answered by the game in the page (pizza_print), and the log is the
page's console. `play` is the test's Play (touches, waits, host screens).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from bot.game import Game, GameError  # noqa: E402

# The headless runner's screen width: the drivers' radii are in its pixels.
HEADLESS_WIDTH = 1080


class PageGame:
    FRAME = 1 / 30.0  # a touch in the page takes a frame of the page's steps

    def __init__(self, play, before_tap=None):
        self.p = play
        self.seconds = 0.0
        self.lines = []
        self._read = len(play.b.console)
        self._held = False
        self._before_tap = before_tap  # called with the target before each tap
        width = play.b.evaluate("Module.canvas.width") or HEADLESS_WIDTH
        self.scale = width / HEADLESS_WIDTH

    # --- what the game answers ---------------------------------------------

    def _print(self, what):
        answer = self.p.ask("pizza_print", what)
        if answer.startswith("error:"):
            return None, answer[len("error:"):].strip()
        return [json.loads(l) for l in answer.splitlines() if l.startswith("{")], None

    def state(self):
        printed, failed = self._print("state")
        if failed:
            raise GameError("print state: " + failed)
        return printed[0]

    def look(self, target):
        printed, failed = self._print(target)
        return None if failed or not printed else printed[0]

    def tree(self, target):
        printed, failed = self._print("tree " + target)
        return [] if failed else printed

    # --- touches and waits --------------------------------------------------

    def _at(self, target):
        answer = self.p.ask("pizza_where", target)
        if answer.startswith("error:"):
            raise GameError("%s is not on screen: %s" % (target, answer))
        x, y = (float(v) for v in answer.split())
        return (x, y)

    def wait(self, seconds):
        self.seconds += seconds
        if seconds > 0:
            self.p.wait_game(seconds)

    def _glide(self, to, seconds):
        start = self.p.finger_at or to
        n = max(1, round(seconds / self.FRAME))
        for i in range(1, n + 1):
            t = i / n
            self.p.move((start[0] + (to[0] - start[0]) * t, start[1] + (to[1] - start[1]) * t))
        self.seconds += n * self.FRAME

    def tap(self, target):
        if self._before_tap:
            self._before_tap(target)
        at = self._at(target)
        self.p.press(at)
        self.p.lift()
        self.seconds += 2 * self.FRAME

    def drag(self, source, goal, seconds=0.8):
        self.p.press(self._at(source))
        # The end is found once pressed: pressing may move things.
        self._glide(self._at(goal), seconds)
        self.p.lift()
        self.seconds += 2 * self.FRAME

    def hold(self, target):
        self.p.press(self._at(target))
        self._held = True
        self.seconds += self.FRAME

    def move(self, target, seconds=0.2):
        self._glide(self._at(target), seconds)

    def release(self):
        self.p.lift()
        self._held = False
        self.seconds += self.FRAME

    def circle(self, target, radius, turns, seconds):
        c = self._at(target)
        r = radius * self.scale
        at = lambda k: (c[0] + r * math.cos(2 * math.pi * turns * k), c[1] + r * math.sin(2 * math.pi * turns * k))
        pressed_here = not self._held
        if pressed_here:
            self.p.press(at(0))
        n = max(1, round(seconds / self.FRAME))
        for i in range(1, n + 1):
            self.p.move(at(i / n))
        self.seconds += seconds
        if pressed_here:
            self.p.lift()

    def host(self, answer):
        raise GameError("the page's host answers for itself (asked to send %s)" % answer)

    def watch_video(self, timeout=5.0):
        """The page's host draws its own video screen: a child watches it
        to the end by its first button."""
        def shown():
            answer = self.p.b.evaluate("Module.ccall('pizza_host_choice', 'string', ['number'], [0])")
            return answer or None
        answer = self.wait_until("the host's video screen", shown, max(timeout, 10), 0.1)
        self.p.shot("web_video.png")
        place, text = answer.split("\t", 1)
        x, y = (float(v) for v in place.split())
        self.p.closed_screens.append(text)
        self.p.b.touch("touchStart", [(x, y, 1)])
        self.p.frame_step()
        self.p.b.touch("touchEnd", [])
        self.wait_until("the video screen to close", lambda: not shown(), 10, 0.1)
        return []

    wait_until = Game.wait_until

    # --- the log ------------------------------------------------------------

    def new_log_lines(self):
        console = self.p.b.console
        new = console[self._read:]
        self._read += len(new)
        self.lines += new
        return new

    def mark(self):
        self.new_log_lines()
        self.lines = []
