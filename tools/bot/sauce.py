"""The sauce station ("MakeSauce").

Today a placeholder: the bot passes it by its forward button. The real
station will need: the recipe read from the table (the labels of the
ingredients, in order), each ingredient cut on the board with the knife
(`drag` across its cut lines until no cuts remain), poured into the bowl
(`drag` to the bowl's fill point), salt and pepper ground with the mill
(`hold` and `circle`), the ladle stirred until the sauce is done, and the
forward button. The sauce writes nothing into the pizza, so nothing of
the order is made here and no field is made wrong here.
"""

from . import placeholder

SCENE = "MakeSauce"


def play(game, plan, rng):
    placeholder.pass_by(game, plan, SCENE, "sauce")
