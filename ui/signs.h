// Signs: a few lines of text on a backdrop of the panels' colour, drawn over
// the map. The pause sign, the first start's hint, the fall notices and the
// notice stand where they cover no star; the fleet label stands beside its
// fleet, as a tooltip does. A frame's signs are kept until the next, so that
// a sign covers none placed before it, and for the stated state.
#pragma once

#include <allegro5/allegro.h>

#include "ui/screen_box.h"

inline constexpr int SIGN_MOST_LINES = 12;
inline constexpr int SIGN_TEXT_SIZE = 640; // a sign's lines as kept for the stated state

struct SignLine {
    const char *text;
    ALLEGRO_COLOR ink;
    int swatch; // an empire whose colour (and mark, when shown) leads the line; 0 for none
};

struct Sign {
    SignLine lines[SIGN_MOST_LINES];
    int count = 0;
    void add(const char *text, ALLEGRO_COLOR ink, int swatch = 0) {
        if (count < SIGN_MOST_LINES) lines[count++] = SignLine{text, ink, swatch};
    }
};

// The signs' inks: the notices' white, and the amber of what the player should do.
ALLEGRO_COLOR sign_white();
ALLEGRO_COLOR sign_amber();

// As a frame's drawing begins: forgets the last frame's signs and takes the
// stars' places as the map shows them now.
void begin_signs();
// Something else drawn over the map that signs must leave uncovered.
void keep_clear(ScreenBox box);
// Draws the sign where it covers no star and nothing kept clear, as near as it
// finds to its top centre at (centre_x, top): in the medium font where that
// finds room as near as the small one does, else in the small one; where
// neither finds room, where it covers fewest.
void put_sign(const Sign &sign, float centre_x, float top);
// Draws the sign with a corner near (x, y): below and right of it, or on the
// other side where the display ends.
void put_sign_beside(const Sign &sign, float x, float y);
// The signs the last frame drew, in the order drawn: each one's lines
// joined by '\n', and its box.
int drawn_sign_count();
const char *drawn_sign_text(int sign);
ScreenBox drawn_sign_box(int sign);
