"""The sauce painting station: when the order wants sauce, the bowl is
taken and moved over the base in a zig-zag, so the sauce pours over it;
when it wants none, the base is left bare. Then the forward button."""

from .game import GameError, scene_open, usable

SCENE = "PaintWithSauce"
CONTROLLER = "PaintSauceSceneController"


def _base(game, state):
    """The pizza base on screen: the one shape of the scene that shows."""
    for path in state["controller"].get("shapes") or []:
        shape = game.look(path)
        if shape and shape.get("activeInHierarchy") and shape.get("screenRect"):
            return shape
    raise GameError("no pizza base on screen")


def _paint(game, base, rng):
    box = base["screenRect"]
    left, top, width, height = box["left"], box["top"], box["width"], box["height"]
    at = lambda fx, fy: "%g,%g" % (left + fx * width, top + fy * height)
    game.hold("Canvas/SauceBowl")
    try:
        game.move(at(0.5, 0.4), 0)  # the first movement takes the bowl up
        game.move(at(0.3, 0.3), 0.2)
        rows = 7
        for row in range(rows):
            fy = 0.3 + 0.4 * row / (rows - 1)
            fx = 0.7 if row % 2 == 0 else 0.3
            game.move(at(fx + rng.uniform(-0.03, 0.03), fy), 0.3)
    finally:
        game.release()


def play(game, plan, rng):
    state = scene_open(game, SCENE, CONTROLLER)
    base = _base(game, state)
    if plan.made.get("shape") and base["name"] != plan.made["shape"]:
        raise GameError("the base shows %s, the dough was rolled %s" % (base["name"], plan.made["shape"]))
    sauce = plan.order.sauce != plan.is_wrong("sauce")
    if sauce:
        _paint(game, base, rng)
        game.new_log_lines()
        if not any("Stavljen sos" in l for l in game.lines):
            raise GameError("the stroke was not recorded")
    made = bool(game.state()["pizza"].get("putSauceOnPizza"))
    if made != sauce:
        raise GameError("the pizza's sauce is %s, the bot meant %s" % (made, sauce))
    plan.made["sauce"] = sauce
    game.wait(1.5)  # the bowl goes home
    forward = game.wait_until("the forward button", lambda: usable(game, "Canvas/ForwardBtn"), 5)
    game.tap(forward["path"])
