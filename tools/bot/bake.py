"""The bake and seasoning station ("BakeAndSeasonings").

Today a placeholder: the bot passes it by its forward button, so the pizza
is never baked and judging fails at its first check (the bake) with no
line of its own. The real station will need: each ordered seasoning found
on the shelf by its label, a locked one unlocked with video.watch(), and
dragged onto the pizza; the clock knob turned to the time that gives the
ordered bake (light or hard; read the knob's text after each turn), the
start button pressed, the end chime waited for, and the forward control.
In the wrong mode: "seasoning" as for toppings (leave one out, or add one
when none is ordered); "bake": bake the other option. Record what was
made in plan.made.
"""

from . import placeholder

SCENE = "BakeAndSeasonings"


def play(game, plan, rng):
    placeholder.pass_by(game, plan, SCENE, "bake")
