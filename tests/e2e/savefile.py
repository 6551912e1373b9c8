#!/usr/bin/env python3
"""Reads game.sav for the end-to-end scripts and answers their questions.

Everything comes from the simulator: the save's fields from
`starhold-sim --dump`, and the rules (which star a pointer picks, which stars a
dispatch may reach, distances) from `starhold-sim --query`, so neither the
file's layout nor a rule is written again here. The simulator is the one in
$STARHOLD_SIM, which the test runner sets to its build's and the scripts to the
one they build; by hand, name any native build's (STARHOLD_SIM=build/starhold-sim).

Usage: savefile.py constant NAME    a number the game uses (starhold-sim --query constant)
       savefile.py SAVE COMMAND [ARGS]
  word NAME               one of the words after the tables (see starhold-sim --dump)
  set NAME VALUE          changes that word in the file
  stars                   "index x y owner ships" per star
  name STAR               STAR's name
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
import json
import os
import subprocess
import sys

SIM = os.environ.get("STARHOLD_SIM")


class SimError(Exception):
    def __init__(self, message, status):
        super().__init__(message)
        self.status = status


def sim(*args):
    """The simulator's standard output for ARGS; SimError when it fails."""
    if not SIM:
        sys.exit("no simulator: set STARHOLD_SIM to a native build's starhold-sim")
    try:
        done = subprocess.run([SIM] + [str(a) for a in args], capture_output=True, text=True)
    except OSError as error:
        sys.exit("cannot run the simulator %s (set STARHOLD_SIM): %s" % (SIM, error))
    if done.returncode != 0:
        raise SimError(done.stderr.strip(), done.returncode)
    return done.stdout


def query(*args):
    return sim("--query", *args).split("\n")[:-1]


class Save:
    def __init__(self, path):
        self.path = path
        self.fields = json.loads(sim("--dump", path))

    def word(self, name):
        value = self.fields[name]
        if not isinstance(value, int):
            sys.exit("%s is not a saved word" % name)
        return value

    def stars(self):
        """(name, x, y, owner, ships) of every star."""
        return [(s["name"], s["x"], s["y"], s["owner"], s["ships"]) for s in self.fields["stars"]]

    def fleets(self):
        """(slot, owner, target_star, ships) of every fleet in use."""
        high = self.word("fleet_high")
        return [(f["slot"], f["owner"], f["target_star"], f["ships"])
                for f in self.fields["fleets"] if f["slot"] <= high and f["owner"] != 0]

    def order(self, star):
        o = self.fields["standing_orders"][star]
        return o["target_star"], o["target_owner"], o["if_over"], o["send"], o["bump"]

    def capital(self, empire):
        return self.fields["empires"][empire]["home_star"]

    def pick_point(self, star, width, height):
        """The pointer position nearest the star's centre at which the game picks it."""
        try:
            x, y = query("pick-point", self.path, star, width, height)[0].split()
        except SimError as error:
            if error.status != 1:
                raise
            return None
        return int(x), int(y)


def first_pickable(save, candidates, width, height, view=None):
    for star in candidates:
        point = save.pick_point(star, width, height)
        if point and (view is None or shows(view, point, width, height)):
            return "%d %d %d" % (star, point[0], point[1])
    sys.exit("no suitable star can be picked")


def dispatch_targets(save):
    """Stars other than the player's that a left click may send the capital's ships to."""
    stars = save.stars()
    capital = save.capital(1)
    return [i for i in map(int, query("in-range", save.path)) if i != capital and stars[i][3] != 1]


def dispatch_target(save, width, height, view=None):
    """The capital's neighbours nearest first; the nearest always lies in range.
    With a view (left, top, zoom) of the map, the first one that view shows."""
    distance = {int(i): int(d) for i, d in
                (line.split() for line in query("distances", save.path, save.capital(1)))}
    candidates = sorted(dispatch_targets(save), key=lambda i: (distance[i], i))
    return first_pickable(save, candidates, width, height, view)


def neutral_in_reach(save):
    """The neutral star nearest the capital among those in its reach, as "index name"."""
    stars = save.stars()
    distance = {int(i): int(d) for i, d in
                (line.split() for line in query("distances", save.path, save.capital(1)))}
    neutral = [i for i in dispatch_targets(save) if stars[i][3] == 0]
    if not neutral:
        sys.exit("no neutral star lies in reach of the capital")
    star = min(neutral, key=lambda i: (distance[i], i))
    return "%d %s" % (star, stars[star][0])


def shows(view, point, width, height):
    """Whether the map view (left, top, zoom) shows the whole-galaxy point."""
    left, top, zoom = view
    x, y = zoom * point[0] + left, zoom * point[1] + top
    return 0 <= x < width and 0 <= y < height


def lowest_dispatch_target(save, width, height):
    stars = save.stars()
    candidates = sorted(dispatch_targets(save), key=lambda i: (-stars[i][2], i))
    return first_pickable(save, candidates, width, height)


def order_target(save, width, height):
    stars = save.stars()
    return first_pickable(save, [i for i, s in enumerate(stars) if s[3] > 1], width, height)


def check(path, width, height):
    try:
        save = Save(path)
    except SimError as error:
        return [error.args[0].split("rejected: ", 1)[-1]]
    problems = []
    stars = save.stars()
    empire_slots = len(save.fields["empires"])
    for i, (name, x, y, owner, _) in enumerate(stars):
        if not (0 <= x < width and 0 <= y < height):
            problems.append("star %d (%s) at %g,%g lies outside %dx%d" % (i, name, x, y, width, height))
        if not 0 <= owner < empire_slots:
            problems.append("star %d owner %d" % (i, owner))
    for empire in range(1, empire_slots):
        home = save.capital(empire)
        if not (0 <= home < len(stars) and stars[home][3] == empire):
            problems.append("empire %d does not hold its capital %d" % (empire, home))
    if stars[save.capital(1)][0] != "Sol":
        problems.append("the player's capital is not Sol")
    return problems


def run(argv):
    if argv[1] == "constant":
        print(query("constant", argv[2])[0])
        return 0
    command = argv[2]
    if command == "set":
        sim("--set", argv[1], argv[3], int(argv[4]))
        return 0
    if command == "check":
        problems = check(argv[1], int(argv[3]), int(argv[4]))
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    save = Save(argv[1])
    if command == "word":
        print(save.word(argv[3]))
        return 0
    args = [int(a) for a in argv[3:]]
    if command == "stars":
        for i, (_, x, y, owner, ships) in enumerate(save.stars()):
            print("%d %g %g %d %d" % (i, x, y, owner, ships))
    elif command == "name":
        print(save.stars()[args[0]][0])
    elif command == "fleets":
        for fleet in save.fleets():
            print("%d %d %d %d" % fleet)
    elif command == "order":
        print("%d %d %d %d %d" % save.order(args[0]))
    elif command == "capital":
        print(save.capital(args[0]))
    elif command == "point":
        point = save.pick_point(args[0], args[1], args[2])
        if not point:
            sys.exit("star %d cannot be picked" % args[0])
        print("%d %d" % point)
    elif command == "dispatch_target":
        print(dispatch_target(save, args[0], args[1], args[2:5] or None))
    elif command == "lowest_dispatch_target":
        print(lowest_dispatch_target(save, args[0], args[1]))
    elif command == "neutral_in_reach":
        print(neutral_in_reach(save))
    elif command == "order_target":
        print(order_target(save, args[0], args[1]))
    else:
        sys.exit("unknown command " + command)
    return 0


def main(argv):
    try:
        return run(argv)
    except SimError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
