#include <allegro5/allegro.h>
#include <gtest/gtest.h>

// Allegro's file routines need the library initialised; no display is opened.
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!al_init()) return 1;
    return RUN_ALL_TESTS();
}
