// starhold-texts: prints every text the interface can draw, one per line; the
// page's typeface is cut down to their glyphs, and a test checks it holds them.
#include <cstdio>

#include "ui/labels.h"

int main() {
    for_each_drawn_text([](const char *text) { std::puts(text); });
    return 0;
}
