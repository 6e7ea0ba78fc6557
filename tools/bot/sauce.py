"""The sauce station: the recipe's ingredients taken from the table in turn.
One that must be cut is tapped, and the knife pulled down each cut line of
each piece on the board; one that is shaken (salt, pepper) is tapped and
its mill circled round its ring of stars; the rest are dragged into the
bowl. Then the ladle stirs until the sauce is done, and forward.

The sauce writes nothing into the pizza, so nothing of the order is made
here and no field is made wrong here."""

from .game import GameError, component, interactable, scene_open, settled

SCENE = "MakeSauce"
CONTROLLER = "SauceSceneCotroller"
BOARD = "Canvas/PanelCut"


def _logged(game, text):
    game.new_log_lines()
    return any(text in l for l in game.lines)


def _piece_on_board(game, done):
    """The piece waiting on the board (its cut lines' ends, in order), or None."""
    for o in game.tree(BOARD):
        if o["path"].count("/") != 2 or o["path"] in done or not o.get("activeInHierarchy"):
            continue
        if not component(o, "ObjForCutting"):
            continue
        ends = sorted(c for c in o.get("children", []) if c.startswith("Line") and c.endswith("End"))
        if ends:
            return o["path"], ends
    return None


def _cut(game, slot):
    game.tap(slot)
    game.wait(2.3)
    done = set()
    gone_before = _count(game, "GOBACK")
    finished_before = _count(game, "Cutting finished")
    finished = lambda: _count(game, "Cutting finished") > finished_before
    for _ in range(4):
        found = game.wait_until("a piece on the board",
                                lambda: finished() or _piece_on_board(game, done), 8, 0.2)
        if found is True:
            break
        piece, ends = found
        settled(game, piece)  # it slides onto the board first
        game.wait(0.5)
        for end in ends:
            game.drag("@knife", piece + "/" + end, 0.5)
            game.wait(1.2)
        done.add(piece)
        # The piece is taken away and the knife goes home before the next.
        if game.wait_until("the piece to be taken away", lambda: finished()
                           or _count(game, "GOBACK") >= gone_before + len(done), 4, 0.2):
            if finished():
                break
            game.wait(3.2)
    game.wait_until("the cutting to finish", finished, 8, 0.2)
    game.wait(0.5)
    game.drag(slot, "@fillPoint", 0.8)
    game.wait(6)


def _shake(game, slot, before):
    game.tap(slot)
    game.wait(1.3)
    for _ in range(4):
        game.circle(slot, 150, 2.1, 2.1)
        game.wait(1)
        if _finished_shakers(game) > before:
            break
    else:
        raise GameError("the mill at %s never finished" % slot)
    game.wait(1.5)


def _count(game, text):
    game.new_log_lines()
    return sum(text in l for l in game.lines)


def _finished_shakers(game):
    game.new_log_lines()
    return sum("salt_pepper_finished" in l for l in game.lines)


def play(game, plan, rng):
    state = scene_open(game, SCENE, CONTROLLER)
    recipe = state["controller"]["choosenSauce"]["ingridients"]
    for i, ingredient in enumerate(recipe):
        slot = "@ingridientsOnTable[%d]" % i
        drag = component(game.look(slot), "IngridientDragController") or {}
        if ingredient.get("intCuttingTimes", 0) > 0:
            _cut(game, slot)
        elif drag.get("salt_or_pepper"):
            _shake(game, slot, _finished_shakers(game))
        else:
            game.drag(slot, "@fillPoint", 0.8)
            game.wait(6)
    game.wait_until("the sauce to be made", lambda: _logged(game, "Napravljen sos"), 8, 0.25)
    forward = "@forwardBtnFinishedSauce"
    game.hold("@ladle")
    try:
        for _ in range(20):
            game.circle("@fillPoint", 60, 1, 0.5)
            if interactable(game.look(forward)):
                break
        else:
            raise GameError("stirring never finished the sauce")
    finally:
        game.release()
    game.wait(1)
    game.tap(forward)
