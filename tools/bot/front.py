"""The restaurant front: the title's play button (first visit only), the
ringing phone, the customer's order in the speech cloud, taking it."""

from .game import GameError, component, interactable, settled, usable
from .order import Order
from .pictures import read_order

SCENE = "MainScene"


def take_order(game, pictures=None):
    """Answers the phone and takes the order; returns it as read. Given the
    catalogue of pictures, the order is read from the cloud's pictures, and
    `print state` only checks afterwards that they told it right."""
    game.wait_until("the main scene", lambda: game.state().get("controllerType") == "MainSceneController", 40)
    state = game.state()
    if not state["controller"].get("playClicked"):
        play = game.look("@playBtn")
        if play and play.get("activeInHierarchy"):
            game.wait_until("the play button", lambda: interactable(game.look("@playBtn")), 20)
            settled(game, "@playBtn")
            game.tap("@playBtn")
    game.wait_until("the phone to ring", lambda: usable(game, "@phonepart1"), 20)
    game.tap("@phonepart1")

    # The customer and the cloud slide in; the order is read once they stand.
    settled(game, "@orderDialogCloud")
    take = game.wait_until("the take-order button",
                           lambda: usable(game, "@orderDialogCloud/2"), 10)
    order = Order.from_printed(game.state()["controller"]["pizza"])
    if pictures is not None:
        seen = read_order(game, pictures)
        if seen != order:
            raise GameError("the cloud's pictures show %r, the order is %r" % (seen, order))
        order = seen
    text = (component(game.look("@orderDialogCloud/1"), "Text") or {}).get("text", "")
    shown = [order.dough] + list(order.toppings + order.cheeses + order.seasoning)
    missing = [n for n in shown if n not in text]
    if missing:
        raise GameError("the speech cloud does not show %s: %r" % (", ".join(missing), text))
    game.tap(take["path"])
    return order
