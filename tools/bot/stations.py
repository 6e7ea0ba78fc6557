"""The chain of an order, one driver per scene: each driver module has
SCENE (the scene it plays) and play(game, plan, rng). A station is added
by writing its module and putting it here, in the order of the chain."""

from . import bake, cheese_toppings, delivery, dough, paint, sauce

MAKING = (dough, sauce, paint, cheese_toppings, bake)
DELIVERY = delivery

# The field of the order each station makes, for the wrong mode.
FIELD_OWNER = {"dough": dough, "shape": dough, "sauce": paint, "toppings": cheese_toppings,
               "cheeses": cheese_toppings, "seasoning": bake, "bake": bake}
