"""The cheese and topping station ("CheesesAndToppings").

Today a placeholder: the bot passes it by its forward button, so the
pizza keeps no cheese and no topping. The real station will need: for
each ordered topping, its category opened and the topping's menu button
found by name (`print tree` of the menu), a locked one (its first child,
the lock badge, active) unlocked with video.watch() after tapping it and
the pop-up's watch button, then pieces dragged from the button onto the
pizza (`drag` to points inside the pizza's screen box); the same for each
ordered cheese from the cheese menu. In the wrong mode (plan.is_wrong
"toppings" or "cheeses"): leave out the first ordered kind, or, when the
order names none, put one kind on. Record what was put in plan.made.
"""

from . import placeholder

SCENE = "CheesesAndToppings"


def play(game, plan, rng):
    placeholder.pass_by(game, plan, SCENE, "cheese_toppings")
