"""Passing a station that is still a placeholder, the way a player can
today: its forward button. The station then made nothing of the order, so
the order's verdict is not held to the plan (see player.py).

When the real station has replaced the placeholder, its driver is still to
be written: the bot says so and passes it by its forward control if that
can be pressed at once, else stops there."""

from .game import GameError, scene_open, usable

PLACEHOLDER = "PlaceholderScene"
FORWARD = "Canvas/ForwardBtn"


def pass_by(game, plan, scene, driver):
    state = scene_open(game, scene)
    real = state.get("controllerType") != PLACEHOLDER
    try:
        forward = game.wait_until("the forward button", lambda: usable(game, FORWARD), 1 if real else 5)
    except GameError:
        if not real:
            raise
        raise GameError("%s is a real station now (%s) and cannot be passed by a button: write its driver "
                        "in tools/bot/%s.py (its note says what it needs)"
                        % (scene, state.get("controllerType"), driver))
    plan.skipped.append(scene)
    if real:
        plan.notes.append("%s is real, passed by its forward button: its driver is still to come" % scene)
    game.tap(forward["path"])
