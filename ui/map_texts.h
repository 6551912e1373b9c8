// The map's texts: each star's ship count, its name once the zoom gives it
// room, and the speed figure. No two of them overlap: where they would, the
// less important waits for more zoom. The speed figure always shows, then the
// player's counts, the computer empires', the neutral stars', and last the
// names, which also keep off the stars' bodies. A display of the desktop's
// size at the whole galaxy shows every count, as always.
#pragma once

#include "game/state.h"
#include "ui/screen_box.h"

inline constexpr int MOST_MAP_TEXTS = 2 * STAR_COUNT + 1; // a count and a name a star, the speed

enum class MapTextKind { speed, count, name };

struct MapText {
    MapTextKind kind;
    int star; // NO_STAR for the speed figure
    ScreenBox box;
};

// Chooses the texts of the frame about to be drawn, from the world and the map view.
void lay_out_map_texts();
bool count_shown(int star);
bool name_shown(int star);
// The texts chosen, in the order of their importance: where each lies on the
// screen, for the drawing and for tests.
int map_text_count();
const MapText &map_text(int k);
const char *map_text_kind_name(MapTextKind kind);
