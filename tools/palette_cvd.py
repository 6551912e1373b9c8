#!/usr/bin/env python3
"""The smallest CIEDE2000 difference between any two empires' colours, as seen
with normal vision and simulated deuteranopia, protanopia and tritanopia
(Machado, Oliveira and Fernandes 2009, severity 1), for the game's palette and
the colour-blind one. Reads both from ui/colours.h so they are stated once.

    tools/palette_cvd.py [ui/colours.h]
    tools/palette_cvd.py --search SECONDS [ui/colours.h]
    tools/palette_cvd.py --screenshot PICTURE.png

--screenshot writes PICTURE-deuteranopia.png and the others beside the picture,
simulated with the same matrices by ImageMagick, to look at the map as each
vision sees it.

--search looks for a colour-blind palette: from Okabe and Ito's and Paul Tol's
colours it climbs towards the largest smallest difference over all four
visions, keeping each empire within CIEDE2000 30 of the game's colour it is
named for and at L* 30 or more on the black sky, and prints the palette.
"""
import math
import re
import sys

# Machado et al. 2009, severity 1.0, applied to linear RGB.
SIMULATIONS = {
    "normal": None,
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def simulate(rgb, matrix):
    lin = [linear(c) for c in rgb]
    if matrix is None:
        return lin
    return [min(1, max(0, sum(m * v for m, v in zip(row, lin)))) for row in matrix]


def lab(lin):
    x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def ciede2000(a, b):
    L1, a1, b1 = a
    L2, a2, b2 = b
    C1, C2 = math.hypot(a1, b1), math.hypot(a2, b2)
    G = 0.5 * (1 - math.sqrt(((C1 + C2) / 2) ** 7 / (((C1 + C2) / 2) ** 7 + 25 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, C2p - C1p
    dhp = 0 if C1p * C2p == 0 else (h2p - h1p if abs(h2p - h1p) <= 180 else
                                    h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360)
    dHp = 2 * math.sqrt(C1p * C2p) * math.sin(math.radians(dhp / 2))
    Lbp, Cbp = (L1 + L2) / 2, (C1p + C2p) / 2
    if C1p * C2p == 0:
        hbp = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hbp = (h1p + h2p) / 2
    else:
        hbp = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hbp - 30)) + 0.24 * math.cos(math.radians(2 * hbp)) +
         0.32 * math.cos(math.radians(3 * hbp + 6)) - 0.20 * math.cos(math.radians(4 * hbp - 63)))
    dtheta = 30 * math.exp(-(((hbp - 275) / 25) ** 2))
    RC = 2 * math.sqrt(Cbp ** 7 / (Cbp ** 7 + 25 ** 7))
    SL = 1 + 0.015 * (Lbp - 50) ** 2 / math.sqrt(20 + (Lbp - 50) ** 2)
    SC, SH = 1 + 0.045 * Cbp, 1 + 0.015 * Cbp * T
    RT = -math.sin(math.radians(2 * dtheta)) * RC
    return math.sqrt((dLp / SL) ** 2 + (dCp / SC) ** 2 + (dHp / SH) ** 2 +
                     RT * (dCp / SC) * (dHp / SH))


def palette(source, name):
    body = re.search(name + r"\[PALETTE_SIZE\] = \{(.*?)\};", source, re.S).group(1)
    return [tuple(int(v) for v in m) for m in re.findall(r"\{(\d+), (\d+), (\d+)\}", body)]


def smallest(colours, matrix):
    labs = [lab(simulate(c, matrix)) for c in colours[1:]]  # the twelve empires
    return min((ciede2000(labs[i], labs[j]), i + 1, j + 1)
               for i in range(len(labs)) for j in range(i + 1, len(labs)))


def worst_of_all(colours, named):
    for k in range(1, 13):
        seen = lab(simulate(colours[k], None))
        if ciede2000(seen, named[k]) > 30 or seen[0] < 30:
            return -1
    return min(smallest(colours, matrix)[0] for matrix in SIMULATIONS.values())


def search(seconds, game_colours):
    import random
    import time
    random.seed(1)
    named = [lab(simulate(c, None)) for c in game_colours]
    current = [(0, 0, 0), (0, 114, 178), (136, 34, 85), (0, 158, 115), (204, 121, 167),
               (240, 228, 66), (230, 159, 0), (170, 51, 119), (86, 180, 233), (213, 94, 0),
               (187, 204, 51), (221, 204, 119), (120, 69, 19)]
    score = worst_of_all(current, named)
    end = time.time() + seconds
    while time.time() < end:
        k = random.randint(1, 12)
        tried = current[:]
        tried[k] = tuple(min(255, max(0, v + random.randint(-25, 25))) for v in current[k])
        tried_score = worst_of_all(tried, named)
        if tried_score >= score:
            current, score = tried, tried_score
    print(f"smallest CIEDE2000 {score:.1f}: {current}")


def simulate_screenshot(picture):
    import subprocess
    for vision, matrix in SIMULATIONS.items():
        if matrix is None:
            continue
        out = picture.rsplit(".", 1)[0] + f"-{vision}.png"
        values = " ".join(str(v) for row in matrix for v in row)
        subprocess.run(["convert", picture, "-colorspace", "RGB", "-color-matrix", values,
                        "-colorspace", "sRGB", out], check=True)
        print(out)


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--screenshot"]:
        simulate_screenshot(arguments[1])
        return
    seconds = None
    if arguments[:1] == ["--search"]:
        seconds = float(arguments[1])
        arguments = arguments[2:]
    source = open(arguments[0] if arguments else "ui/colours.h").read()
    if seconds is not None:
        search(seconds, palette(source, "PALETTE_RGB"))
        return
    for name in ("PALETTE_RGB", "MARKS_PALETTE_RGB"):
        colours = palette(source, name)
        for vision, matrix in SIMULATIONS.items():
            d, i, j = smallest(colours, matrix)
            print(f"{name:18} {vision:13} smallest CIEDE2000 {d:5.1f} (empires {i} and {j})")


if __name__ == "__main__":
    main()
