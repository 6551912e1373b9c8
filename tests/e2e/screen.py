#!/usr/bin/env python3
"""Reads a screenshot of the game for the end-to-end scripts.

The shot is raw 8-bit RGB, as `import -window root -depth 8 rgb:FILE` writes it.
The colours looked for are the game's own, asked of the simulator.

Usage: screen.py SHOT W H COMMAND [ARGS]
  box L T R B           "left top right bottom" (inclusive) of the pixels in the
                        colour of the tooltip and the panels within columns L..R
                        and lines T..B (where the game states its box lies)
  view_scale SAVE       the scale at which the map shows the save's galaxy: the
                        middle of the range of scales k (0.2 to 4) for which every
                        capital's disc colour lies at k times its centre
  colour X Y            "r g b" of the pixel at X Y
  extent RRGGBB L T R B "left top right bottom" (inclusive) of the pixels of that
                        colour within columns L..R and lines T..B
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from savefile import Save, SimError, query  # noqa: E402


def rgb(line):
    return bytes(int(v) for v in line.split())


class Shot:
    def __init__(self, path, width, height):
        with open(path, "rb") as f:
            self.data = f.read()
        self.width, self.height = width, height
        if len(self.data) != 3 * width * height:
            sys.exit("the shot holds %d bytes, not %dx%dx3" % (len(self.data), width, height))

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        at = 3 * (y * self.width + x)
        return self.data[at:at + 3]

    def columns_of(self, colour, y):
        row = self.data[3 * y * self.width:3 * (y + 1) * self.width]
        at = row.find(colour)
        while at >= 0:
            if at % 3 == 0:
                yield at // 3
            at = row.find(colour, at + 1)


def extent(shot, colour, area_left, area_top, area_right, area_bottom):
    """Bounds of the pixels of colour in the area, or None when there are none."""
    left = top = right = bottom = None
    for y in range(max(0, area_top), min(shot.height, area_bottom + 1)):
        columns = [x for x in shot.columns_of(colour, y) if area_left <= x <= area_right]
        if not columns:
            continue
        top = y if top is None else top
        bottom = y
        left = min(columns) if left is None else min(left, min(columns))
        right = max(columns) if right is None else max(right, max(columns))
    return None if top is None else (left, top, right, bottom)


def box(shot, left, top, right, bottom):
    panel = rgb(query("panel-colour")[0])
    found = extent(shot, panel, left, top, right, bottom)
    if found is None:
        sys.exit("no tooltip or panel there")
    return found


def view_scale(shot, save):
    stars = save.stars()
    palette = [rgb(line.split(None, 1)[1]) for line in query("palette")]
    capitals = [(stars[save.capital(e)], palette[e]) for e in range(1, len(palette))]
    fitting = [k / 10000 for k in range(2000, 40001)
               if all(shot.pixel(int(k / 10000 * star[1]), int(k / 10000 * star[2])) == colour
                      for star, colour in capitals)]
    if not fitting:
        sys.exit("no one scale shows every capital's disc colour at its centre")
    return (fitting[0] + fitting[-1]) / 2


def main(argv):
    shot = Shot(argv[1], int(argv[2]), int(argv[3]))
    command = argv[4]
    if command == "box":
        print("%d %d %d %d" % box(shot, *(int(a) for a in argv[5:9])))
    elif command == "view_scale":
        print("%.4f" % view_scale(shot, Save(argv[5])))
    elif command == "colour":
        print("%d %d %d" % tuple(shot.pixel(int(argv[5]), int(argv[6]))))
    elif command == "extent":
        found = extent(shot, bytes.fromhex(argv[5]), *(int(a) for a in argv[6:10]))
        if found is None:
            sys.exit("no pixel of colour %s there" % argv[5])
        print("%d %d %d %d" % found)
    else:
        sys.exit("unknown command " + command)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except SimError as error:
        sys.exit(str(error))
