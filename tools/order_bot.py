#!/usr/bin/env python3
"""Plays whole orders through the headless runner as a child would.

  tools/order_bot.py [--orders N] [--seed S] [--mode right|wrong]
                     [--fields dough,shape,...] [--verdict auto|on|off]
                     [--pizza build/pizza] [--data DIR] [--memory] [--trace]
                     [--pictures] [--young-players on|off]

It answers the phone, reads the order from `print state`, makes it at each
station by taps and drags (tools/bot/, one driver per station), delivers it
and reads the verdict. In the wrong mode each order has one field made
wrong, the fields taken in turn, and the customer must be unhappy with the
judging line of that check. The verdict is held to the plan with --verdict
on; auto holds it only for orders whose every station was real (today
three stations are placeholders, so the bot checks what they allow: the
order read, dough, shape and sauce made as planned, the judging done).
Game time is stepped, not waited for: an order takes about a second.
With --pictures the game runs for the youngest players and the bot reads
each order from the pictures in the speech cloud only (matched to the
catalogues' pictures); the order's record just checks them afterwards.

Exit code 0 when every order passed its checks, 1 otherwise.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing compiled is left beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bot.game import Game, GameError  # noqa: E402
from bot.order import FIELDS  # noqa: E402
from bot.pictures import Catalogue  # noqa: E402
from bot.player import Player  # noqa: E402


def main(argv=None):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description="Plays whole orders through the headless runner.")
    ap.add_argument("--orders", type=int, default=3, help="orders to play in a row (default 3)")
    ap.add_argument("--seed", type=int, default=1, help="the bot's own choices (default 1)")
    ap.add_argument("--mode", choices=("right", "wrong"), default="right",
                    help="make every order right, or one field wrong per order")
    ap.add_argument("--fields", default=",".join(FIELDS),
                    help="the wrong mode's fields, taken in turn (default all: %s)" % ",".join(FIELDS))
    ap.add_argument("--verdict", choices=("auto", "on", "off"), default="auto",
                    help="hold the customer's verdict to the plan: on, off, or auto (only when no "
                         "station was a placeholder)")
    ap.add_argument("--pizza", default=os.path.join(root, "build", "pizza"), help="the game program")
    ap.add_argument("--data", help="another data folder")
    ap.add_argument("--memory", action="store_true", help="report the game's memory after each order")
    ap.add_argument("--trace", action="store_true", help="print every line sent to the game")
    ap.add_argument("--expect-distinct", type=int, default=0, metavar="N",
                    help="fail unless at least N different orders were played")
    ap.add_argument("--pictures", action="store_true",
                    help="play for the youngest players, reading each order from the cloud's pictures")
    ap.add_argument("--young-players", choices=("on", "off"),
                    help="the youngest players' switch for the run (default: as the data says; on with "
                         "--pictures); off, the bot checks that nothing of theirs shows at the delivery")
    args = ap.parse_args(argv)
    if args.pictures and args.young_players == "off":
        ap.error("--pictures plays for the youngest players: their switch must be on")

    fields = [f for f in args.fields.split(",") if f]
    unknown = [f for f in fields if f not in FIELDS]
    if unknown or not fields:
        ap.error("unknown fields: %s (fields: %s)" % (", ".join(unknown) or "none given", ", ".join(FIELDS)))

    trace = (lambda line: print("  > " + line, file=sys.stderr)) if args.trace else None
    try:
        young = "on" if args.pictures else args.young_players
        extra = ("--young-players", young) if young else ()
        game = Game(args.pizza, data=args.data, extra_args=extra, trace=trace)
    except (OSError, GameError) as e:
        print("the game did not start: %s" % e)
        return 1
    pictures = Catalogue(args.data or os.path.join(root, "data")) if args.pictures else None
    player = Player(game, mode=args.mode, fields=fields, verdict=args.verdict, seed=args.seed, pictures=pictures,
                    young_off=args.young_players == "off")
    started = time.monotonic()
    failed, happy, unhappy, checked, orders, memory = 0, 0, 0, 0, set(), []
    try:
        for _ in range(args.orders):
            result = player.play_one()
            orders.add(result.plan.order.key())
            happy += result.verdict.happy
            unhappy += not result.verdict.happy
            checked += result.checked
            failed += bool(result.problems)
            line = result.line()
            if args.memory:
                memory.append(game.memory_kb())
                line += " | game memory %s kB" % memory[-1]
            print(line, flush=True)
    except GameError as e:
        print("order %d: STOPPED: %s" % (player.played, e), flush=True)
        failed += 1
    finally:
        for problem in game.close():
            print("PROBLEM: " + problem, flush=True)
            failed += 1
    wall = time.monotonic() - started
    print("%d orders (%d distinct), %d happy, %d unhappy, %d verdicts checked, %d failed; "
          "%.0f s of game time in %.1f s" % (player.played, len(orders), happy, unhappy, checked, failed,
                                            game.seconds, wall))
    if len(memory) >= 20 and all(memory):
        # The highest of the second tenth (the game has warmed up) against
        # the highest of the last: one sample moves with the scene it is in.
        tenth = len(memory) // 10
        early, late = max(memory[tenth:2 * tenth]), max(memory[-tenth:])
        print("game memory: at most %d kB over orders %d-%d, at most %d kB over orders %d-%d (%+.1f %%)" %
              (early, tenth + 1, 2 * tenth, late, len(memory) - tenth + 1, len(memory),
               100.0 * (late - early) / early))
    if len(orders) < args.expect_distinct:
        print("PROBLEM: %d different orders played, %d expected" % (len(orders), args.expect_distinct))
        failed += 1
    return 0 if failed == 0 and player.played == args.orders else 1


if __name__ == "__main__":
    sys.exit(main())
