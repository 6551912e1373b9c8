// A real 1920x1080 display for the tests that need one, shared by a suite:
// fonts loaded after it keep their glyphs in video bitmaps, as in the game.
// Skipped without an X display; tests/e2e/ui_on_display.sh runs the suites
// named *OnDisplay* under Xvfb.
#pragma once

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/interface.h"
#include "ui/round_shapes.h"

template <typename Base> class OnDisplay : public Base {
  protected:
    static inline ALLEGRO_DISPLAY *screen = nullptr;

    static void SetUpTestSuite() {
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        screen = al_create_display(1920, 1080);
        if (!screen) return;
        destroy_fonts();
        ASSERT_EQ(load_fonts(), 0);
    }

    static void TearDownTestSuite() {
        if (!screen) return;
        destroy_fonts();
        destroy_round_shapes();
        al_destroy_display(screen);
        screen = nullptr;
        ASSERT_EQ(load_fonts(), 0);
    }

    void SetUp() override {
        if (!screen) GTEST_SKIP() << "no display";
    }
};

// Every pixel of the bitmap, as ABGR words; empty if it cannot be read.
inline std::vector<uint32_t> read_pixels(ALLEGRO_BITMAP *bitmap) {
    const int w = al_get_bitmap_width(bitmap), h = al_get_bitmap_height(bitmap);
    std::vector<uint32_t> pixels((size_t)w * h);
    ALLEGRO_LOCKED_REGION *region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!region) return {};
    for (int y = 0; y < h; y++)
        std::memcpy(&pixels[(size_t)y * w],
                    (const char *)region->data + (ptrdiff_t)y * region->pitch, (size_t)w * 4);
    al_unlock_bitmap(bitmap);
    return pixels;
}
