#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include "ui/interface.h"

// The interface tests draw into memory bitmaps, so no display is opened; the
// fonts come from the working directory (the build folder holds a copy).
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!al_init() || !al_init_font_addon() || !al_init_ttf_addon() || !al_init_primitives_addon())
        return 1;
    if (load_fonts() != 0) return 1;
    init_palette();
    const int status = RUN_ALL_TESTS();
    destroy_fonts();
    return status;
}
