"""Plays orders one after another and checks each: the order read, each
station made what the plan says, the judging done; and, when the verdict
is checked, a happy customer for a right pizza, an unhappy one naming the
failing check for a wrong one."""

import random
from dataclasses import dataclass, field

from . import front, stations
from .delivery import Verdict
from .game import GameError
from .order import FIELDS, Plan


@dataclass
class Result:
    number: int
    plan: Plan
    verdict: Verdict = None
    checked: bool = False  # whether the verdict was held to the plan
    problems: list = field(default_factory=list)
    game_seconds: float = 0.0

    def line(self):
        o = self.plan.order
        parts = ["order %d: %s %s %s toppings=%s cheeses=%s seasoning=%s bake=%s" %
                 (self.number, o.dough, o.shape, "sauce" if o.sauce else "no sauce", list(o.toppings),
                  list(o.cheeses), list(o.seasoning), o.bake)]
        if self.plan.wrong:
            made = self.plan.wrong in self.plan.made
            parts.append("wrong: " + self.plan.wrong + ("" if made else " (not made: its station is a placeholder)"))
        parts.append("made " + ", ".join("%s=%s" % kv for kv in self.plan.made.items()))
        if self.plan.skipped:
            parts.append("placeholders passed: " + ", ".join(self.plan.skipped))
        if self.verdict:
            parts.append("%s (%s)%s" % ("happy" if self.verdict.happy else "unhappy",
                                        self.verdict.failing_check() or "no failing check line",
                                        "" if self.checked else ", verdict not checked"))
        parts += self.plan.notes
        parts += ["PROBLEM: " + p for p in self.problems]
        return " | ".join(parts)


def check_verdict(plan, verdict):
    """What is wrong with the verdict for this plan (empty: all holds)."""
    if plan.wrong is None:
        if not verdict.happy:
            return ["the customer is unhappy with a pizza made as ordered (%s)" %
                    (verdict.failing_check() or "failed at the bake")]
        return []
    problems = []
    if verdict.happy:
        problems.append("the customer is happy although the %s was wrong" % plan.wrong)
    want = plan.expected_check_line()
    got = verdict.failing_check()
    if want != got:
        problems.append("the failing check is %r, not %r" % (got, want))
    return problems


class Player:
    def __init__(self, game, mode="right", fields=FIELDS, verdict="auto", seed=0, log=print, pictures=None,
                 young_off=False):
        self.game = game
        self.pictures = pictures  # a pictures.Catalogue: read the order from the cloud's pictures
        self.young_off = young_off  # the youngest players' switch is off for the run
        self.mode = mode
        self.fields = tuple(fields)
        self.verdict = verdict
        self.rng = random.Random(seed)
        self.log = log
        self.played = 0
        self.tried_again = None  # the order the last one was tried again for

    def play_one(self):
        n = self.played
        self.played += 1
        game = self.game
        start = game.seconds
        game.mark()
        order = front.take_order(game, self.pictures)
        wrong = self.fields[n % len(self.fields)] if self.mode == "wrong" else None
        plan = Plan(order, wrong, pictures=self.pictures is not None, young_off=self.young_off)
        result = Result(n + 1, plan)
        if self.tried_again is not None and order != self.tried_again:
            result.problems.append("tried again, but the order is %r, not %r" % (order, self.tried_again))
        self.tried_again = None
        for station in stations.MAKING:
            station.play(game, plan, self.rng)
        if wrong and stations.FIELD_OWNER[wrong].SCENE in plan.skipped and self.verdict == "on":
            result.problems.append("the %s could not be made wrong: its station is a placeholder" % wrong)
        for name, made in plan.made.items():
            ordered = getattr(order, name)
            if name == wrong and made == ordered:
                result.problems.append("the %s was to be wrong, but is %r as ordered" % (name, made))
            elif name != wrong and made != ordered:
                result.problems.append("%s made %r, ordered %r" % (name, made, ordered))
        result.verdict = stations.DELIVERY.play(game, plan, self.rng)
        result.checked = self.verdict == "on" or (self.verdict == "auto" and not plan.skipped)
        if result.checked:
            result.problems += check_verdict(plan, result.verdict)
        if plan.pictures and not result.verdict.happy:
            self.tried_again = order
            if result.checked and plan.wrong and result.verdict.what_went_wrong != plan.wrong:
                result.problems.append("the cloud shows the %s went wrong, not the %s" %
                                       (result.verdict.what_went_wrong, plan.wrong))
        result.game_seconds = game.seconds - start
        return result
