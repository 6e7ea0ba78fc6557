#!/usr/bin/env python3
"""The page played by touch in headless Chromium.

Serves the build folder on 127.0.0.1, opens the page at a phone's size with
touch emulation, and plays as a child would: start, play, answer the phone,
take the order, and then the whole order with the order bot's own station
drivers (tools/bot/) on a game in the page (page_game.py): dough, sauce,
painting, cheese and toppings, bake and seasoning, the delivery to a happy
customer. Touches are
real DevTools touch events at the places the game says its controls are
(pizza_where: a target as the game's scripts write it); waits are on the
game's own clock or on log lines read from the console, each with a
generous limit. Then the page is opened again to see that the progress was
kept in the browser's storage. Screenshots go to SCREENS/web_*.png.

Usage: browser_test.py BUILD_WEB [--screens DIR]
"""
import argparse
import json
import os
import random
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing compiled is left beside the sources

import devtools  # noqa: E402
import serve  # noqa: E402
from page_game import PageGame  # noqa: E402
from bot import bake, cheese_toppings, delivery, dough, paint, sauce  # noqa: E402
from bot.game import GameError  # noqa: E402
from bot.order import Order, Plan  # noqa: E402
from bot.player import check_verdict  # noqa: E402

# A phone held upright, in CSS pixels.
WIDTH, HEIGHT = 432, 768
FINGER = 1


class Step(Exception):
    pass


class Play:
    def __init__(self, browser, screens):
        self.b = browser
        self.screens = screens
        self.finger_at = None
        self.closed_screens = []
        self.step = "opening the page"

    # What the game answers.
    def ask(self, function, *args):
        types = ",".join("'string'" for _ in args)
        values = ",".join(repr(a) for a in args)
        return self.b.evaluate(f"Module.ccall('{function}', 'string', [{types}], [{values}])")

    def game_time(self):
        return self.b.evaluate("typeof Module !== 'undefined' && Module.calledRun ? "
                               "Module.ccall('pizza_time', 'number', [], []) : -1")

    def scene(self):
        return self.ask("pizza_scene")

    def where(self, target, timeout=20):
        last = {}

        def found():
            answer = self.ask("pizza_where", target)
            last["answer"] = answer
            if answer.startswith("error:"):
                return None
            x, y = (float(v) for v in answer.split())
            return (x, y)
        try:
            return self.b.wait_for(f"{target} on screen", found, timeout)
        except devtools.BrowserError:
            raise Step(f"{target} is not on screen: {last.get('answer')}")

    # Waiting.
    def wait_game(self, seconds):
        start = self.game_time()
        # Slow software drawing makes game time slower than real time, never faster.
        self.b.wait_for(f"{seconds} s of game time", lambda: self.game_time() >= start + seconds,
                        60 + 20 * seconds)

    def wait_log(self, text, timeout=60, since=0):
        try:
            self.b.wait_for(f"the log line '{text}'",
                            lambda: any(text in line for line in self.b.console[since:]), timeout)
        except devtools.BrowserError:
            raise Step(f"no log line '{text}' within {timeout} s; the last lines:\n  " +
                       "\n  ".join(self.b.console[-15:]))

    def wait_scene(self, name, timeout=60):
        try:
            self.b.wait_for(f"the scene {name}", lambda: self.scene() == name, timeout)
        except devtools.BrowserError:
            raise Step(f"the scene {name} did not open within {timeout} s (open: {self.scene()})")

    # Touching.
    def frame_step(self):
        self.wait_game(1 / 30)

    def close_host_screen(self):
        """An interstitial or another host screen in front: a child closes it first."""
        for _ in range(3):
            answer = self.b.evaluate("Module.ccall('pizza_host_choice', 'string', ['number'], [0])")
            if not answer:
                return
            place, text = answer.split("\t", 1)
            x, y = (float(v) for v in place.split())
            self.closed_screens.append(text)
            self.b.touch("touchStart", [(x, y, FINGER)])
            self.frame_step()
            self.b.touch("touchEnd", [])
            self.wait_game(0.5)
        raise Step("the host's screen did not close")

    def press(self, at):
        self.close_host_screen()
        self.b.touch("touchStart", [(at[0], at[1], FINGER)])
        self.finger_at = at
        self.frame_step()

    def move(self, at):
        self.b.touch("touchMove", [(at[0], at[1], FINGER)])
        self.finger_at = at
        self.frame_step()

    def lift(self):
        self.b.touch("touchEnd", [])
        self.finger_at = None
        self.frame_step()

    def tap(self, target):
        at = self.where(target)
        self.press(at)
        self.lift()

    def shot(self, name):
        if self.screens:
            self.b.screenshot(os.path.join(self.screens, name))

    def run(self, steps):
        for title, action in steps:
            self.step = title
            action()


def play_first_visit(p):
    b = p.b
    return [
        ("the first frame", lambda: p.wait_log("first frame drawn", 120)),
        ("the start-up scene", lambda: (p.wait_log("===awake=="), p.wait_scene("Intro"), p.wait_game(2),
                                        p.shot("web_intro.png"))),
        ("the splash", lambda: (p.wait_scene("Splash"), p.wait_game(5), p.shot("web_splash.png"))),
        ("the main scene", lambda: (p.wait_log("appStartedNumber 0", 60), p.wait_scene("MainScene"),
                                    p.wait_game(1.5), p.shot("web_main.png"))),
        # The main scene's buttons come in first; play answers once they are all there.
        ("play", lambda: (p.wait_game(5), p.tap("@playBtn"), p.wait_game(2.2))),
        ("the phone", lambda: (p.tap("@phonepart1"), p.wait_game(2.5), p.shot("web_order.png"))),
        ("the order", lambda: (p.tap("@orderDialogCloud/2"), p.wait_log("WaitAndLOadNExT", 30), p.wait_scene("MakeDough"), p.wait_game(1.5),
                               p.shot("web_station.png"))),
        *play_order(p),
        ("the progress in the browser's storage",
         lambda: check(any(k.endswith("prefs.json") for k in b.evaluate("Object.keys(localStorage)")),
                       "no saved progress in localStorage: " + str(b.evaluate("Object.keys(localStorage)")))),
    ]


# Screenshots taken just before a station's way on is tapped: the station done
# (the delivery's: the customer's answer).
DONE_SHOTS = {"MakeDough": ["web_dough_mixed.png", "web_dough.png"], "MakeSauce": ["web_sauce_made.png"], "PaintWithSauce": ["web_paint.png"],
              "CheesesAndToppings": ["web_toppings.png", "web_cheeses.png"],
              "BakeAndSeasonings": ["web_bake.png", "web_seasoning.png"],
              "checkOrderAndDeliverPizza": ["web_delivery.png"]}


def play_order(p):
    """From the dough station on, the bot's drivers play each station on the page."""
    taken = {}

    def before_tap(target):
        if "forward" in target.lower() or "TakeAnotherOrder" in target:
            scene = p.scene()
            names = DONE_SHOTS.get(scene, [])
            n = taken.get(scene, 0)
            if n < len(names):
                taken[scene] = n + 1
                p.close_host_screen()  # the tap would close it first; the shot shows the station
                p.shot(names[n])

    game = {}
    rng = random.Random(1)

    def read_order():
        g = game["g"] = PageGame(p, before_tap)
        state = g.state()
        plan = game["plan"] = Plan(Order.from_printed(state["ordered"]))
        print(f"the order: {plan.order}", flush=True)

    def station(driver):
        return lambda: driver.play(game["g"], game["plan"], rng)

    def delivered():
        plan = game["plan"]
        verdict = delivery.play(game["g"], plan, rng)
        made_wrong = [f"{k} made {v!r}, ordered {getattr(plan.order, k)!r}"
                      for k, v in plan.made.items() if v != getattr(plan.order, k)]
        check(not made_wrong, "the pizza was not made as ordered: " + "; ".join(made_wrong))
        problems = check_verdict(plan, verdict)
        check(not problems, "; ".join(problems) + f" (judging: {verdict.checks})")
        check(any(l.startswith("Valja testo") for l in verdict.checks),
              f"the judging's lines are missing: {verdict.checks}")
        p.wait_log("Napravljen sos", 1)
        p.wait_scene("MainScene", 60)
        p.wait_game(1.5)
        p.shot("web_next_order.png")

    return [
        ("reading the order", read_order),
        ("the dough station", station(dough)),
        ("the dough made", lambda: p.wait_log("Napravljeno testo", 1)),
        ("forward to the sauce", lambda: (p.wait_log("-----------------", 30), p.wait_scene("MakeSauce"),
                                          p.wait_game(1.5), p.shot("web_sauce.png"))),
        ("the sauce station", station(sauce)),
        ("the painting station", station(paint)),
        ("the cheese and topping station", station(cheese_toppings)),
        ("the bake and seasoning station", station(bake)),
        ("the delivery to a happy customer", delivered),
    ]


def saved_progress(browser):
    """The saved progress as the page's storage holds it, read as JSON."""
    text = browser.evaluate("(function () { for (var i = 0; i < localStorage.length; ++i) {"
                            " var k = localStorage.key(i); if (/prefs\\.json$/.test(k)) return localStorage.getItem(k); }"
                            " return null; })()")
    if text is None:
        raise Step("no saved progress in the page's storage")
    return json.loads(text)


def check(ok, why):
    if not ok:
        raise Step(why)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--screens", default=None)
    args = parser.parse_args()
    for f in ("index.html", "pizza.js", "pizza.wasm", "pizza.data"):
        if not os.path.isfile(os.path.join(args.build, f)):
            print(f"browser test: {args.build}/{f} is missing; run make web first", file=sys.stderr)
            return 1
    if args.screens:
        os.makedirs(args.screens, exist_ok=True)
    server = serve.make_server(args.build)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = devtools.Browser(WIDTH, HEIGHT)
    p = Play(browser, args.screens)
    started = time.monotonic()
    try:
        browser.open(url)
        p.run(play_first_visit(p))
        # Opened again: the game starts from what it kept, which it reads
        # back whole (a store it could not read would be set aside).
        p.step = "the page opened again"
        kept = saved_progress(browser)
        seen = len(browser.console)
        browser.call("Page.reload", {"ignoreCache": True})
        p.wait_log("first frame drawn", 120, since=seen)
        p.wait_log("appStartedNumber", 60, since=seen)
        keys = browser.evaluate("Object.keys(localStorage)")
        check(not any(".damaged-" in k for k in keys), f"the kept progress was set aside as damaged: {keys}")
        check(kept.keys() <= saved_progress(browser).keys(),
              "the kept progress changed on opening the page again")
        errors = [l for l in browser.console if l.startswith("page exception") or l.startswith("page error")]
        check(not errors, "the page reported errors:\n  " + "\n  ".join(errors))
    except (Step, GameError, devtools.BrowserError) as e:
        print(f"browser test FAILED at '{p.step}': {e}", file=sys.stderr)
        failed = os.path.join(tempfile.gettempdir(), "pizza-web-failed.png")
        try:
            browser.screenshot(failed)
            print(f"the page as it was: {failed}", file=sys.stderr)
        except devtools.BrowserError:
            pass
        print("the page's last lines:\n  " + "\n  ".join(browser.console[-25:]), file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.shutdown()
    first = next((l for l in browser.console if "first frame drawn" in l), "")
    print(f"browser test passed in {time.monotonic() - started:.0f} s ({first}); "
          f"host screens closed on the way: {p.closed_screens or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
