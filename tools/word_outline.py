#!/usr/bin/env python3
"""Prints a word as SVG path data in the game's font, fitted into a box.

Pictures carry no <text>: the converter would draw it with whatever fonts the
machine has. A word on a picture (the dough name plates) is drawn as the
outlines of the font the game writes its own labels with, so the name on the
plate has the same letters as the order book.

    tools/word_outline.py Corn --box 120 20 300 110 --max-em 90

The word is centred in the box; its size is the largest em (at most --max-em)
at which it fits the box's width, and its baseline sits so that capitals are
centred in the box's height; that em goes to standard error. Needs fontTools (Debian: python3-fonttools).
"""
import argparse
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

DEFAULT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def outline(word, box, max_em, font_file):
    font = TTFont(font_file, fontNumber=0)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    units = font["head"].unitsPerEm
    cap = getattr(font["OS/2"], "sCapHeight", 0) or units * 0.7
    names = []
    for ch in word:
        if ord(ch) not in cmap:
            sys.exit("the font has no glyph for %r" % ch)
        names.append(cmap[ord(ch)])
    advance = sum(font["hmtx"][n][0] for n in names)
    x, y, w, h = box
    em = min(max_em, w * units / advance)
    k = em / units
    left = x + (w - advance * k) / 2
    baseline = y + h / 2 + cap * k / 2
    pen = SVGPathPen(glyphs, ntos=lambda v: ("%.1f" % v).rstrip("0").rstrip("."))
    pen_x = 0
    for n in names:
        # font units are y up; the picture's are y down
        glyphs[n].draw(TransformPen(pen, (k, 0, 0, -k, left + pen_x * k, baseline)))
        pen_x += font["hmtx"][n][0]
    return pen.getCommands(), em


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("word")
    p.add_argument("--box", nargs=4, type=float, required=True, metavar=("X", "Y", "W", "H"))
    p.add_argument("--max-em", type=float, default=100)
    p.add_argument("--font", default=DEFAULT_FONT)
    a = p.parse_args()
    path, em = outline(a.word, a.box, a.max_em, a.font)
    print(path)
    print("em %.1f" % em, file=sys.stderr)


if __name__ == "__main__":
    main()
