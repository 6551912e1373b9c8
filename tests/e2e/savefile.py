#!/usr/bin/env python3
"""Reads game.sav for the end-to-end scripts and answers their questions.

The file is raw little-endian tables: 200 stars of 40 bytes, 10000 fleets of
32 bytes, 13 empires of 120 bytes, 200 standing orders of 20 bytes, then eight
32-bit words. Star picking and reach are worked out here the way the game does
it, so the scripts can click on stars they know the game will accept.

Usage: savefile.py SAVE COMMAND [ARGS]
  word NAME               one of the words after the tables (see WORDS)
  set NAME VALUE          changes that word in the file
  stars                   "index x y owner ships" per star
  fleets                  "slot owner target_star ships" per fleet in use
  order STAR              "target_star target_owner if_over send bump" of STAR's order
  capital EMPIRE          the empire's home star
  point STAR W H          a pointer position "x y" on a WxH display that picks STAR
  dispatch_target W H     a star other than the capital that a left click may
                          send the capital's ships to: "index x y"
  lowest_dispatch_target W H
                          the same, the one lowest on the display
  order_target W H        a computer empire's star to give the capital an
                          order towards: "index x y"
  check W H               problems of a save written on a WxH display, if any
"""
import math
import struct
import sys

SAVE_SIZE = 333592
STAR_COUNT = 200
STAR_SIZE = 40
FLEETS_AT = 8000
FLEET_SIZE = 32
EMPIRES_AT = 328000
EMPIRE_SIZE = 120
EMPIRE_SLOTS = 13
ORDERS_AT = 329560
ORDER_SIZE = 20
WORDS = {name: 333560 + 4 * i for i, name in enumerate((
    "launch_count", "fleet_high", "travel_range", "instant_box", "instant_bar",
    "game_speed", "tick", "reserved_value"))}
PICK_HALF_SIDE = 20  # a star is hit within 20 px of its centre on each axis


class Save:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()

    def word(self, offset):
        return struct.unpack_from("<i", self.data, offset)[0]

    def star(self, i):
        """(name, x, y, owner, ships) of star i."""
        at = STAR_SIZE * i
        name = self.data[at:at + 12].split(b"\0")[0].decode("latin-1")
        x, y, owner = struct.unpack_from("<ffi", self.data, at + 12)
        ships = self.word(at + 36)
        return name, x, y, owner, ships

    def stars(self):
        return [self.star(i) for i in range(STAR_COUNT)]

    def fleets(self):
        """(slot, owner, target_star, ships) of every fleet in use."""
        result = []
        for slot in range(self.word(WORDS["fleet_high"]) + 1):
            at = FLEETS_AT + FLEET_SIZE * slot
            owner = self.word(at)
            if owner != 0:
                result.append((slot, owner, self.word(at + 20), self.word(at + 24)))
        return result

    def order(self, star):
        return struct.unpack_from("<5i", self.data, ORDERS_AT + ORDER_SIZE * star)

    def capital(self, empire):
        return self.word(EMPIRES_AT + EMPIRE_SIZE * empire)


def distance(a, b):
    dx = math.trunc(a[1] - b[1])
    dy = math.trunc(a[2] - b[2])
    return math.trunc(math.sqrt(dx * dx + dy * dy))


def star_under(stars, x, y):
    for i, s in enumerate(stars):
        if abs(math.trunc(x - s[1])) < PICK_HALF_SIDE and abs(math.trunc(y - s[2])) < PICK_HALF_SIDE:
            return i
    return len(stars)


def in_range(stars, travel_range, star):
    player_star = stars[star][3] == 1
    for other in stars:
        if distance(stars[star], other) <= travel_range:
            if (other[3] > 1) if player_star else (other[3] == 1):
                return True
    return False


def pick_point(stars, star, width, height):
    """The pointer position nearest the star's centre at which the game picks it."""
    cx, cy = math.trunc(stars[star][1]), math.trunc(stars[star][2])
    near = PICK_HALF_SIDE - 1
    offsets = sorted(((dx, dy) for dx in range(-near, near + 1) for dy in range(-near, near + 1)),
                     key=lambda o: abs(o[0]) + abs(o[1]))
    for dx, dy in offsets:
        x, y = cx + dx, cy + dy
        if 0 <= x < width and 0 <= y < height and star_under(stars, x, y) == star:
            return x, y
    return None


def first_pickable(save, candidates, width, height):
    stars = save.stars()
    for star in candidates:
        point = pick_point(stars, star, width, height)
        if point:
            return "%d %d %d" % (star, point[0], point[1])
    sys.exit("no suitable star can be picked")


def dispatch_targets(save):
    """Stars other than the player's that a left click may send the capital's ships to."""
    stars = save.stars()
    capital = save.capital(1)
    travel_range = save.word(WORDS["travel_range"])
    return [i for i in range(STAR_COUNT)
            if i != capital and stars[i][3] != 1 and in_range(stars, travel_range, i)]


def dispatch_target(save, width, height):
    """The capital's neighbours nearest first; the nearest always lies in range."""
    stars = save.stars()
    capital = save.capital(1)
    candidates = sorted(dispatch_targets(save),
                        key=lambda i: (distance(stars[capital], stars[i]), i))
    return first_pickable(save, candidates, width, height)


def lowest_dispatch_target(save, width, height):
    stars = save.stars()
    candidates = sorted(dispatch_targets(save), key=lambda i: (-stars[i][2], i))
    return first_pickable(save, candidates, width, height)


def order_target(save, width, height):
    stars = save.stars()
    return first_pickable(save, [i for i in range(STAR_COUNT) if stars[i][3] > 1], width, height)


def check(save, width, height):
    problems = []
    if len(save.data) != SAVE_SIZE:
        return ["size %d, not %d bytes" % (len(save.data), SAVE_SIZE)]
    stars = save.stars()
    for i, (name, x, y, owner, _) in enumerate(stars):
        if not (0 <= x < width and 0 <= y < height):
            problems.append("star %d (%s) at %g,%g lies outside %dx%d" % (i, name, x, y, width, height))
        if not 0 <= owner < EMPIRE_SLOTS:
            problems.append("star %d owner %d" % (i, owner))
    for empire in range(1, EMPIRE_SLOTS):
        home = save.capital(empire)
        if not (0 <= home < STAR_COUNT and stars[home][3] == empire):
            problems.append("empire %d does not hold its capital %d" % (empire, home))
    if stars[save.capital(1)][0] != "Sol":
        problems.append("the player's capital is not Sol")
    return problems


def set_word(path, name, value):
    with open(path, "r+b") as f:
        f.seek(WORDS[name])
        f.write(struct.pack("<i", value))


def main(argv):
    save = Save(argv[1])
    command = argv[2]
    if command in ("word", "set"):
        name, args = argv[3], [int(a) for a in argv[4:]]
    else:
        args = [int(a) for a in argv[3:]]
    if command == "word":
        print(save.word(WORDS[name]))
    elif command == "set":
        set_word(argv[1], name, args[0])
    elif command == "stars":
        for i, (_, x, y, owner, ships) in enumerate(save.stars()):
            print("%d %g %g %d %d" % (i, x, y, owner, ships))
    elif command == "fleets":
        for fleet in save.fleets():
            print("%d %d %d %d" % fleet)
    elif command == "order":
        print("%d %d %d %d %d" % save.order(args[0]))
    elif command == "capital":
        print(save.capital(args[0]))
    elif command == "point":
        point = pick_point(save.stars(), args[0], args[1], args[2])
        if not point:
            sys.exit("star %d cannot be picked" % args[0])
        print("%d %d" % point)
    elif command == "dispatch_target":
        print(dispatch_target(save, args[0], args[1]))
    elif command == "lowest_dispatch_target":
        print(lowest_dispatch_target(save, args[0], args[1]))
    elif command == "order_target":
        print(order_target(save, args[0], args[1]))
    elif command == "check":
        problems = check(save, args[0], args[1])
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    else:
        sys.exit("unknown command " + command)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
