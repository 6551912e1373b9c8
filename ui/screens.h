// The screen-state machine, star picking and the two command panels.
#pragma once

// screens.cpp: the screen-state machine and star picking.
void screen_update();
int star_under_mouse(); // star index, or NO_STAR when none

// dispatch_panel.cpp
void draw_dispatch_panel();
void dispatch_panel_input();

// order_panel.cpp
void draw_order_panel();
void order_panel_input();
