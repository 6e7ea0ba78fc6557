"""The dough station: the dough of the order chosen by its plate, each
ingredient dragged into the bowl when the table offers it, the ladle
stirred round the bowl, the dough rolled out and the ordered shape chosen."""

from .game import GameError, component, interactable, point, scene_open
from .order import SHAPES

SCENE = "MakeDough"
CONTROLLER = "DoughSceneController"


def _choose_dough(game, plan, rng):
    buttons = [o for o in game.tree("Canvas/DoughType") if component(o, "DoughChooseBtn")]
    names = {component(b, "DoughChooseBtn")["dough"]["name"]: b for b in buttons if b["activeInHierarchy"]}
    if plan.order.dough not in names:
        raise GameError("no dough plate for %r (plates: %s)" % (plan.order.dough, ", ".join(names)))
    want = plan.order.dough
    if plan.is_wrong("dough"):
        want = rng.choice(sorted(n for n in names if n != plan.order.dough))
    game.tap(point(names[want]))
    return want


def _next_ingredient(game):
    """The ingredient the table offers now (the one that can be taken)."""
    for o in game.tree("Canvas/DoughMaking/Table"):
        drag = component(o, "IngridientDragController")
        if drag and o["activeInHierarchy"] and drag.get("enabledForDrag") and not drag.get("learping"):
            return o
    return None


def _dough_made(game):
    game.new_log_lines()
    return any("Napravljeno testo" in l for l in game.lines)


def _fill_bowl(game):
    """Drags in whatever the table offers until the dough is made."""
    for _ in range(12):
        item = game.wait_until("an ingredient on the table", lambda: _dough_made(game) or _next_ingredient(game), 15)
        if item is True:
            return
        game.drag(item["path"], "@fillPoint", 0.8)
    raise GameError("the bowl never filled")


def _stir(game):
    game.hold("@ladle")
    try:
        for _ in range(20):
            game.circle("@fillPoint", 60, 1, 0.5)
            if interactable(game.look("@forwardBtn")):
                return
        raise GameError("stirring never made the dough")
    finally:
        game.release()


def _roll(game):
    game.hold("#StretchDought.rollingPin")
    try:
        for _ in range(20):
            game.circle("#StretchDought.DoughBeforeStretch", 100, 1, 0.5)
            shapes = [o for o in game.tree("Canvas/DoughStretching") if component(o, "ShapeChooseBtn")]
            if shapes and all(interactable(s) for s in shapes):
                return shapes
        raise GameError("rolling never offered the shapes")
    finally:
        game.release()


def play(game, plan, rng):
    scene_open(game, SCENE, CONTROLLER)
    dough = _choose_dough(game, plan, rng)
    _fill_bowl(game)
    _stir(game)
    game.wait(1)
    game.tap("@forwardBtn")
    game.wait(1)
    shapes = _roll(game)
    game.wait(1.5)
    want = plan.order.shape
    if plan.is_wrong("shape"):
        want = rng.choice(sorted(s for s in SHAPES if s != plan.order.shape))
    button = [s for s in shapes if component(s, "ShapeChooseBtn")["shape"] in (SHAPES.get(want), want)]
    if not button:
        raise GameError("no shape button for %r" % want)
    game.tap(point(button[0]))
    game.wait(0.5)

    made = game.state()["pizza"]
    if (made.get("dough") or {}).get("name") != dough or made.get("shape") != want:
        raise GameError("the station made %s %s, the bot chose %s %s" %
                        ((made.get("dough") or {}).get("name"), made.get("shape"), dough, want))
    plan.made["dough"], plan.made["shape"] = dough, want
    game.tap("@forwardBtnStretch")
