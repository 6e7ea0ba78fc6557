"""The bake and seasoning station: the clock knob turned until its time
gives the ordered bake (six steps light, nine hard), the start button
pressed and the oven watched until the pizza is baked and the way on
shows; then each ordered seasoning taken from the shelf (a locked one
unlocked by watching the video) and sprinkled on the pizza, and forward
to the delivery.

In the wrong mode "bake" bakes the other option; "seasoning" leaves the
first ordered kind out, or puts one on when the order names none."""

from . import video
from .game import GameError, component, interactable, point, scene_open

SCENE = "BakeAndSeasonings"
CONTROLLER = "Baking_Seasoning_SceneController"
CLOCK_STEPS = {"light": 6, "hard": 9}
OTHER = {"light": "hard", "hard": "light"}


def _bake(game, state, plan):
    want = plan.order.bake
    if plan.is_wrong("bake"):
        want = OTHER.get(want, "light")
    if want not in CLOCK_STEPS:
        raise GameError("no clock setting bakes %r" % want)
    for _ in range(CLOCK_STEPS[want]):
        game.tap("Canvas/PanelBaking/clock")
    game.tap("Canvas/PanelBaking/StartBtn")
    forward = state["controller"]["forwardBtnBakePanel"]
    game.wait_until("the pizza to bake", lambda: interactable(game.look(forward)), 20, step=0.5)
    made = game.state()["pizza"].get("bakedOption")
    if made != want:
        raise GameError("the oven baked %r, the bot meant %r" % (made, want))
    plan.made["bake"] = made
    game.tap(forward)
    game.wait(1)


def _pizza_box(game, state):
    for o in game.tree(state["controller"]["panelSeasoning"]):
        if component(o, "puttingToppingsOrCheesesOnPizza") and o.get("activeInHierarchy") and o.get("screenRect"):
            return o["screenRect"]
    raise GameError("no pizza on the seasoning panel")


def _jars(game, state):
    found = {}
    for o in game.tree("Canvas/PanelSeasoning/SeasoningContent"):
        c = component(o, "SeasoningsController")
        if c and o.get("activeInHierarchy") and c.get("seasoning"):
            found[c["seasoning"]] = o
    return found


def _popup_open(game, state):
    popup = game.look(state["controller"]["popUpVideo"])
    return bool(popup and popup.get("activeInHierarchy"))


def _take(game, state, jar):
    game.tap(point(jar))
    game.wait(0.6)
    if not _popup_open(game, state):
        return
    game.tap(state["controller"]["popUpVideo"] + "/AnimationHolder/Body/OkBtn")
    video.watch(game)
    game.wait_until("the pop-up to close", lambda: not _popup_open(game, state), 5)
    game.wait(0.3)
    game.tap(point(jar))
    game.wait(0.3)


def _season(game, state, plan, rng):
    box = _pizza_box(game, state)
    jars = _jars(game, state)
    wanted = list(dict.fromkeys(plan.order.seasoning))
    if plan.is_wrong("seasoning"):
        wanted = wanted[1:] if wanted else sorted(jars)[:1]
    for name in wanted:
        if name not in jars:
            raise GameError("no jar for %r (jars: %s)" % (name, ", ".join(jars)))
        _take(game, state, jars[name])
        for _ in range(3):
            fx, fy = rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7)
            game.tap("%g,%g" % (box["left"] + fx * box["width"], box["top"] + fy * box["height"]))
            game.wait(0.2)
    on = game.state()["pizza"].get("seasoning") or ()
    plan.made["seasoning"] = tuple(dict.fromkeys(s["name"] for s in on))


def play(game, plan, rng):
    state = scene_open(game, SCENE, CONTROLLER)
    # The oven's hint shows the clock knob first, the knob locked meanwhile.
    game.wait_until("the clock knob", lambda: interactable(game.look("Canvas/PanelBaking/clock")), 8, step=0.2)
    game.wait(0.3)
    _bake(game, state, plan)
    state = game.state()
    _season(game, state, plan, rng)
    forward = "Canvas/PanelSeasoning/ForwardBtn"
    game.wait_until("the forward button", lambda: interactable(game.look(forward)), 5)
    game.tap(forward)
