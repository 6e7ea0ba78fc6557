"""The bot's verdict checks, which the real stations will switch on: for
each field made wrong, the judging line the customer's check must name."""

import unittest

from bot.delivery import Verdict
from bot.order import Order, Plan
from bot.player import check_verdict

FULL = Order("Classic", "circle", True, ("ham",), ("mozzarella",), ("basil",), "light")
BARE = Order("Corn", "heart", False, (), (), (), "hard")


class ExpectedLines(unittest.TestCase):
    def test_each_field_names_its_check(self):
        cases = [
            (FULL, "dough", "Ne valja testo"),
            (FULL, "shape", "Ne valja okvir tj oblik"),
            (FULL, "sauce", "Ne valja sauce"),
            (FULL, "toppings", "Ne valja topping 1"),   # an ordered kind left out
            (BARE, "toppings", "Ne valja topping 2"),   # one put on where none was ordered
            (FULL, "cheeses", "Ne valja cheeses 1"),
            (BARE, "cheeses", "Ne valja cheeses 2"),
            (FULL, "seasoning", "Ne valja seasoning 1"),
            (BARE, "seasoning", "Ne valja seasoning 2"),
            (FULL, "bake", None),                       # the bake check logs nothing
            (FULL, None, None),
        ]
        for order, wrong, line in cases:
            with self.subTest(order=order.dough, wrong=wrong):
                self.assertEqual(Plan(order, wrong).expected_check_line(), line)


class Verdicts(unittest.TestCase):
    def test_a_verdict_holds_or_names_what_is_off(self):
        judged_right = ["Valja testo", "Dobar okvir", "valja toping", "valja sir", "valja seasoning", "valja sauce"]
        cases = [
            # plan's wrong field, happy, judging lines, problems expected
            (None, True, judged_right, 0),
            (None, False, [], 1),                                    # never baked
            (None, False, ["Valja testo", "Ne valja okvir tj oblik"], 1),
            ("dough", False, ["Ne valja testo"], 0),
            ("dough", False, ["Valja testo", "Ne valja okvir tj oblik"], 1),  # another check failed
            ("dough", True, judged_right, 2),                        # happy, and no failing line
            ("sauce", False, judged_right[:-1] + ["Ne valja sauce"], 0),
            ("toppings", False, ["Valja testo", "Dobar okvir", "Ne valja topping 1"], 0),
            ("bake", False, [], 0),
            ("bake", False, ["Ne valja testo"], 1),                  # failed later than the bake
        ]
        for wrong, happy, lines, problems in cases:
            with self.subTest(wrong=wrong, happy=happy, lines=lines):
                got = check_verdict(Plan(FULL, wrong), Verdict(happy=happy, checks=lines))
                self.assertEqual(len(got), problems, got)


if __name__ == "__main__":
    unittest.main()
