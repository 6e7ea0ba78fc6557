"""Passing a station that is still a placeholder, the way a player can
today: its forward button. Once the real station replaces it, the
placeholder's controller is gone and the driver says so."""

from .game import GameError, scene_open, usable

PLACEHOLDER = "PlaceholderScene"


def pass_by(game, plan, scene):
    state = scene_open(game, scene)
    if state.get("controllerType") != PLACEHOLDER:
        raise GameError("%s is a real station now (%s): its driver in tools/bot/ must make the order"
                        % (scene, state.get("controllerType")))
    forward = game.wait_until("the forward button", lambda: usable(game, "Canvas/ForwardBtn"), 5)
    plan.skipped.append(scene)
    game.tap(forward["path"])
