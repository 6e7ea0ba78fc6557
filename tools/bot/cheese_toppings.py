"""The cheese and topping station: each ordered topping is found by opening
the categories one after another and looking at their menus, chosen and
tapped onto the pizza; then forward to the cheeses, each ordered cheese
chosen (a locked one unlocked by watching the video) and tapped on; then
forward to the oven.

In the wrong mode the first ordered kind is left out, or, when the order
names none, one kind is put on."""

from . import video
from .game import GameError, component, interactable, point, scene_open, settled

SCENE = "CheesesAndToppings"
CONTROLLER = "CheeseToppingSceneController"
FORWARD = "Canvas/ForwardBtn"


def _pizza_box(game, state):
    for path in state["controller"].get("shapes") or []:
        shape = game.look(path)
        if shape and shape.get("activeInHierarchy") and shape.get("screenRect"):
            return shape["screenRect"]
    raise GameError("no pizza on screen")


def _spot(box, rng):
    """A point well inside the pizza, where a child would tap."""
    fx, fy = rng.uniform(0.32, 0.68), rng.uniform(0.32, 0.68)
    return "%g,%g" % (box["left"] + fx * box["width"], box["top"] + fy * box["height"])


def _menu_buttons(game, state):
    """The topping buttons of the menu that shows now, by topping name."""
    found = {}
    for key in ("scrollMeat", "scrollVege", "scrollSea"):
        for o in game.tree(state["controller"][key]):
            btn = component(o, "ToppingChooseFromMenuBtn")
            if btn and o.get("activeInHierarchy") and btn.get("topping"):
                found[btn["topping"]] = o
    return found


def _categories(game, state):
    return [o for o in game.tree(state["controller"]["categoryBtnsToppings"])
            if component(o, "ToppingCategoryBtn") and o.get("activeInHierarchy")]


def _find_topping(game, state, name, seen):
    """Opens categories until the topping's button shows; returns it."""
    if name in seen:
        game.tap(seen[name][0])
        game.wait(0.5)
    else:
        for cat in _categories(game, state):
            game.tap(cat["path"])
            game.wait(0.5)
            for topping in _menu_buttons(game, state):
                seen.setdefault(topping, (cat["path"],))
            if name in seen:
                break
    buttons = _menu_buttons(game, state)
    if name not in buttons:
        raise GameError("no menu offers the topping %r" % name)
    return _scroll_into_view(game, state, name, buttons[name])


def _scroll_into_view(game, state, name, button):
    """Drags the menu sideways, as a child scrolls it, until the topping's
    button lies wholly inside the menu's window."""
    view = None
    for key in ("scrollMeat", "scrollVege", "scrollSea"):
        o = game.look(state["controller"][key].rsplit("/", 1)[0])
        if o and o.get("activeInHierarchy"):
            view = o["screenRect"]
    if not view:
        raise GameError("no topping menu shows")
    y = view["top"] + view["height"] / 2
    for _ in range(12):
        box = button["screenRect"]
        left, right = view["left"], view["left"] + view["width"]
        if box["left"] >= left and box["left"] + box["width"] <= right:
            return button
        shift = (left + right) / 2 - (box["left"] + box["width"] / 2)
        shift = max(-500.0, min(500.0, shift))
        start = (left + right) / 2 - shift / 2
        game.drag("%g,%g" % (start, y), "%g,%g" % (start + shift, y), 0.5)
        game.wait(0.8)  # the menu comes to rest
        button = _menu_buttons(game, state).get(name)
        if not button:
            raise GameError("the topping %r left its menu while scrolling" % name)
    raise GameError("the topping %r never scrolled into view" % name)


def _onto_pizza(game, box, rng, button_target):
    game.tap(button_target)
    game.wait(0.3)
    game.tap(_spot(box, rng))
    game.wait(0.3)


def _put_toppings(game, state, plan, box, rng):
    wanted = list(dict.fromkeys(plan.order.toppings))
    seen = {}
    if plan.is_wrong("toppings"):
        if wanted:
            wanted = wanted[1:]
        else:
            for cat in _categories(game, state)[:1]:
                game.tap(cat["path"])
                game.wait(0.5)
            wanted = sorted(_menu_buttons(game, state))[:1]
    for name in wanted:
        button = _find_topping(game, state, name, seen)
        # A button taken at once may still carry its lock; a child waits a moment.
        game.wait(0.2)
        _onto_pizza(game, box, rng, "#ToppingChooseFromMenuBtn[topping=%s]" % name)
    plan.made["toppings"] = tuple(_on_pizza(game, "toppings"))


def _cheese_buttons(game, state):
    found = {}
    for path in state["controller"].get("cheesesOnTable") or []:
        o = game.look(path)
        c = component(o, "CheeseController")
        if o and o.get("activeInHierarchy") and c and c.get("cheese"):
            found[c["cheese"]] = o
    return found


def _popup_open(game, state):
    popup = game.look(state["controller"]["PopUpVideo"])
    return bool(popup and popup.get("activeInHierarchy"))


def _choose_cheese(game, state, name, button):
    game.tap(point(button))
    game.wait(0.6)
    if not _popup_open(game, state):
        return
    watch = game.wait_until("the watch button", lambda: _watch_button(game, state), 5)
    game.tap(watch["path"])
    video.watch(game)
    game.wait_until("the pop-up to close", lambda: not _popup_open(game, state), 5)
    game.wait(0.3)
    game.tap(point(button))
    game.wait(0.3)


def _watch_button(game, state):
    for o in game.tree(state["controller"]["PopUpVideo"]):
        if o.get("name") == "WatchBtn" and interactable(o):
            return o
    return None


def _put_cheeses(game, state, plan, box, rng):
    buttons = _cheese_buttons(game, state)
    wanted = list(dict.fromkeys(plan.order.cheeses))
    if plan.is_wrong("cheeses"):
        wanted = wanted[1:] if wanted else sorted(buttons)[:1]
    for name in wanted:
        if name not in buttons:
            raise GameError("no cheese button for %r (buttons: %s)" % (name, ", ".join(buttons)))
        _choose_cheese(game, state, name, buttons[name])
        game.tap(_spot(box, rng))
        game.wait(0.3)
    plan.made["cheeses"] = tuple(_on_pizza(game, "cheeses"))


def _on_pizza(game, field):
    """The kinds on the pizza record, in the order first put on."""
    return dict.fromkeys(i["name"] for i in game.state()["pizza"].get(field) or ()).keys()


def _forward(game):
    forward = game.wait_until("the forward button", lambda: settled(game, FORWARD) and
                              interactable(game.look(FORWARD)), 5)
    game.tap(FORWARD)


def play(game, plan, rng):
    state = scene_open(game, SCENE, CONTROLLER)
    box = _pizza_box(game, state)
    _put_toppings(game, state, plan, box, rng)
    _forward(game)
    game.wait(0.8)
    state = game.state()
    _put_cheeses(game, state, plan, box, rng)
    _forward(game)
