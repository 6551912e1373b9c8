// Allegro's TrueType addon as Starhold uses it, for the page build.
#pragma once

#include <allegro5/allegro_font.h>

bool al_init_ttf_addon();
// The file must be one the page loaded before the program started (web/page.js);
// size is the em size in pixels. Null when the page could not load the file.
ALLEGRO_FONT *al_load_font(const char *filename, int size, int flags);
