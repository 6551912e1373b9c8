// The map, drawn from the world, never changing it.
#pragma once

#include <allegro5/allegro_primitives.h>

#include "ui/screen_box.h"

void draw_frame(); // draws everything, then flips the display
void draw_world(); // everything draw_frame draws, into the current target, without the flip
// The screen shows what the pointer points at: the map, paused or not, and
// while a target is picked.
bool map_shows_pointing();
// The star whose tooltip the map shows, NO_STAR for none: the star under the
// pointer on the map, paused or not, and while picking a target.
int star_with_tooltip();
// What star i takes on the screen, as signs keep clear of it: its body, the
// player's marks, and its count.
ScreenBox star_screen_box(int star);
// Where star i's body and, for the player's stars, their ring and crown lie
// on the screen.
ScreenBox star_body_box(int star);
// Where the top of star i's count lies on the screen.
float star_count_top(int star);
// What the speed figure and its unit take in the map's top left corner.
ScreenBox speed_figure_box();
// The six vertices of a line as two triangles of a list into out; returns how
// many were written (none for a line of no length, which draws nothing).
int add_line_vertices(ALLEGRO_VERTEX *out, float x1, float y1, float x2, float y2,
                      ALLEGRO_COLOR colour, float thickness);
