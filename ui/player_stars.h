// The player's own stars, told apart from every other empire's whatever the
// palette and the display's pixel ratio: a ring around each of their discs and
// a crown over their capital, in a light tint of their colour, drawn in galaxy
// pixels like the discs they mark.
#pragma once

// How far the marks of a player's star of this production reach from its
// centre, in galaxy pixels: the ring on every side, and the crown above.
float player_ring_reach(int production);
float capital_crown_reach(int production);
// The player holds this star and it is their capital.
bool is_player_capital(int star);
// Within a batch of star bodies, after them: the marks of the player's stars
// among stars [first, end).
void draw_player_star_marks(int first, int end);
