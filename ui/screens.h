// The screen-state machine, star picking and the two command panels.
#pragma once

// screens.cpp: the screen-state machine and star picking.
void screen_update();
int star_under_mouse(); // star index, or NO_STAR when none
// While a target is picked: what a release of that button on that star (or
// NO_STAR, empty space) does, as a click there; keyboard play's way in.
void pick_target(int target, float button);

// dispatch_panel.cpp
void draw_dispatch_panel();
void dispatch_panel_input();

// order_panel.cpp
void draw_order_panel();
void order_panel_input();
