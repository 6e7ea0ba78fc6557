"""The delivery: the pizza is handed over and judged, the customer answers,
and the button for the next order comes; the bot reads the verdict and the
judging lines, then presses the button."""

from dataclasses import dataclass, field

from .game import GameError, scene_open, usable

SCENE = "checkOrderAndDeliverPizza"
CONTROLLER = "DeliverSceneController"

HAPPY = "Zadovoljni smo picom"
UNHAPPY = "Nismo zadovoljni picom"
# The lines judging writes, in the order of its checks.
CHECK_LINES = ("Valja testo", "Ne valja testo", "Dobar okvir", "Ne valja okvir tj oblik", "valja toping",
               "Ne valja topping", "valja sir", "Ne valja cheeses", "valja seasoning", "Ne valja seasoning",
               "valja sauce", "Ne valja sauce")


@dataclass
class Verdict:
    happy: bool
    checks: list = field(default_factory=list)  # the judging lines, in order
    answer: str = ""                              # the customer's words in the cloud
    what_went_wrong: str = None                   # the part the cloud's picture shows (young players)

    def failing_check(self):
        return next((l for l in self.checks if l.startswith("Ne valja")), None)


def _judged(game):
    game.new_log_lines()
    return any(HAPPY in l or UNHAPPY in l for l in game.lines)


def play(game, plan, rng):
    scene_open(game, SCENE, CONTROLLER)
    game.wait_until("the judging", lambda: _judged(game), 15)
    lines = game.lines
    verdict_at = next(i for i, l in enumerate(lines) if HAPPY in l or UNHAPPY in l)
    checks = [l.strip() for l in lines[:verdict_at] if l.strip().startswith(CHECK_LINES)]
    happy = HAPPY in lines[verdict_at]
    shown = game.state()["controller"].get("happyWithPizza")
    if bool(shown) != happy:
        raise GameError("the log says %s, the scene says happyWithPizza=%s" % (lines[verdict_at], shown))

    # The customer walks up and answers in the cloud.
    def answered():
        cloud = game.look("@dialogCloud/1")
        if not cloud or not cloud.get("activeInHierarchy"):
            return None
        return next((c.get("text") for c in cloud["components"] if c.get("type") == "Text"), None)

    answer = game.wait_until("the customer's answer", answered, 15)
    button = game.wait_until("the next-order button", lambda: usable(game, "@TakeAnotherOrderBtn"), 20)
    verdict = Verdict(happy=happy, checks=checks, answer=answer)
    if plan.pictures and not happy:
        # For the youngest players the cloud shows what went wrong, and the
        # same order can be made again.
        wrong = game.tree("@dialogCloud/WhatWentWrong")
        verdict.what_went_wrong = wrong[1]["name"] if len(wrong) > 1 else None
        again = usable(game, "Canvas/TryAgainBtn")
        if not again:
            raise GameError("no try-again button after an unhappy delivery")
        game.tap(again["path"])
        return verdict
    if plan.young_off and (game.look("Canvas/TryAgainBtn") or game.look("@dialogCloud/WhatWentWrong")):
        raise GameError("the try-again button or the what-went-wrong cloud shows with the switch off")
    game.tap(button["path"])
    return verdict
