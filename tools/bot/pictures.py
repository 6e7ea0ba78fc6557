"""The order read from its pictures, as a child who cannot read would: the
speech cloud's rows of pictures (one row per line of the order text, named
after the line) are matched to the catalogues' own pictures, so the bot
knows what to make without the order's text or `print state`."""

import json
import os
import re

from .game import GameError, component
from .order import Order

# The rows the cloud shows, in the order text's line order.
ROWS = ("dough", "shape", "sauce", "toppings", "cheeses", "bake", "seasoning")


class Catalogue:
    """Picture name -> what it stands for, from the shipped catalogues."""

    def __init__(self, data_dir):
        def read(name):
            with open(os.path.join(data_dir, "catalogues", name + ".json"), encoding="utf-8") as f:
                return json.load(f)

        self.doughs = {d["DoughPicture"]: d["name"] for d in read("Doughs")["testa"]}
        self.toppings = {t["MenuSprite"]: t["name"]
                         for c in read("Toppings")["toppingsCatgegories"] for t in c["toppings"]}
        self.cheeses = {c["MenuSprite"]: c["name"] for c in read("Cheeses")["cheeses"]}
        self.seasoning = {s["tableSprite"]: s["name"] for s in read("Seasonings")["seasonings"]}

    def item(self, row, picture):
        """The item a picture of a row stands for; GameError if none."""
        if row in ("dough", "toppings", "cheeses", "seasoning"):
            table = {"dough": self.doughs, "toppings": self.toppings, "cheeses": self.cheeses,
                     "seasoning": self.seasoning}[row]
            if picture in table:
                return table[picture]
        elif row == "shape":
            m = re.fullmatch(r"shape_(\w+?)_icon", picture)
            if m:
                return m.group(1)
        elif row == "sauce":
            if picture in ("sauce_bowl", "order_no_sauce"):
                return picture == "sauce_bowl"
        elif row == "bake":
            m = re.fullmatch(r"shape_\w+?_(well_)?baked", picture)
            if m:
                return "hard" if m.group(1) else "light"
        raise GameError("the cloud's %s row shows a picture the bot does not know: %r" % (row, picture))


def sprite_of(printed):
    image = component(printed, "Image") or {}
    sprite = image.get("sprite")
    return sprite.get("name") if isinstance(sprite, dict) else sprite


def read_order(game, catalogue, holder="@orderDialogCloud/OrderPictures"):
    """The order the cloud's pictures show."""
    found = {}
    for row in ROWS:
        pictures = []
        for printed in game.tree("%s/%s" % (holder, row))[1:]:
            name = sprite_of(printed)
            if name:
                pictures.append(catalogue.item(row, name))
        found[row] = pictures
    missing = [r for r in ("dough", "shape", "sauce", "bake") if len(found[r]) != 1]
    if missing:
        raise GameError("the cloud shows no single picture for: " + ", ".join(missing))
    return Order(dough=found["dough"][0], shape=found["shape"][0], sauce=found["sauce"][0],
                 toppings=tuple(found["toppings"]), cheeses=tuple(found["cheeses"]),
                 seasoning=tuple(found["seasoning"]), bake=found["bake"][0])
