"""An order as the customer gave it, and the pizza the bot means to make.

The order is read from `print state` once the phone was answered (the
order the speech cloud shows); the plan is the order, or the order with
one field made wrong on purpose.
"""

from dataclasses import dataclass, field, replace

# The fields of an order, in the order the wrong mode takes them in turn.
FIELDS = ("dough", "shape", "sauce", "toppings", "cheeses", "seasoning", "bake")

SHAPES = {"circle": 1, "star": 2, "heart": 3, "heptagram": 4}
BAKES = {"light": 1, "hard": 2}


@dataclass(frozen=True)
class Order:
    dough: str
    shape: str  # by name: circle, star, heart, heptagram
    sauce: bool
    toppings: tuple = ()
    cheeses: tuple = ()
    seasoning: tuple = ()
    bake: str = ""  # light or hard

    @staticmethod
    def from_printed(pizza):
        names = lambda items: tuple(i["name"] for i in items or ())
        return Order(dough=(pizza.get("dough") or {}).get("name", ""), shape=str(pizza.get("shape", "")),
                     sauce=bool(pizza.get("putSauceOnPizza")), toppings=names(pizza.get("toppings")),
                     cheeses=names(pizza.get("cheeses")), seasoning=names(pizza.get("seasoning")),
                     bake=str(pizza.get("bakedOption", "")))

    def key(self):
        return (self.dough, self.shape, self.sauce, self.toppings, self.cheeses, self.seasoning, self.bake)


@dataclass
class Plan:
    """What the stations make. `wrong` names the field made wrong on
    purpose (None: the order exactly); the station that owns the field
    chooses how, from what it offers."""
    order: Order
    wrong: str = None
    made: dict = field(default_factory=dict)      # field -> what the station made
    skipped: list = field(default_factory=list)   # stations passed as placeholders
    notes: list = field(default_factory=list)     # what the report should say besides
    pictures: bool = False  # played for the youngest players: an unhappy order is tried again
    young_off: bool = False  # their switch off: nothing of theirs may show

    def is_wrong(self, name):
        return self.wrong == name

    def expected_check_line(self):
        """The judging line that names the failing check (None: no line,
        as for the bake); only meaningful in the wrong mode."""
        o = self.order
        if self.wrong is None or self.wrong == "bake":
            return None
        if self.wrong == "dough":
            return "Ne valja testo"
        if self.wrong == "shape":
            return "Ne valja okvir tj oblik"
        if self.wrong == "sauce":
            return "Ne valja sauce"
        label = {"toppings": "topping", "cheeses": "cheeses", "seasoning": "seasoning"}[self.wrong]
        return "Ne valja %s %d" % (label, 1 if getattr(o, self.wrong) else 2)
