// Which star a point of the screen picks. At the whole galaxy it is the first
// star whose square holds the point, as always. Closer, the stars lie farther
// apart on the screen than their squares and a star whose square earlier
// stars' squares cover would still never be picked: there, of the stars whose
// squares hold the point, the one nearest it wins, nearness measured as the
// galaxy spaces its stars (across against down).
#pragma once

#include "ui/screen_box.h"

int star_at_screen_point(float x, float y); // star index, or NO_STAR when none
// A box of the screen where every point picks the star, as large as the
// nearest other star leaves it, in the map view as it is now.
ScreenBox star_pick_spot(int star);
// The picked source star in words, its name and its owner's, as
// "Picked: NAME, OWNER"; "" while none is picked.
void describe_picked_star(char *out, int size);
