// A small world for the panel tests: the player's source star, a computer
// empire's target star, a panel open above the paused map, and a memory canvas
// with pixel probes for the drawing tests.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>

#include "game/rules.h"
#include "game/state.h"
#include "ui/interface.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"

constexpr int SOURCE = 3;
constexpr int TARGET = 7;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Rgb &c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgb(ALLEGRO_COLOR colour) {
    unsigned char r, g, b;
    al_unmap_rgb(colour, &r, &g, &b);
    return {r, g, b};
}

const Rgb BLACK{0, 0, 0};
const Rgb WHITE{255, 255, 255};

class PanelTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_init_font_addon());
        ASSERT_TRUE(al_init_ttf_addon());
        ASSERT_TRUE(al_init_primitives_addon());
        if (!font_small) {
            ASSERT_EQ(load_fonts(), 0) << "DejaVuSans.ttf in the working directory";
        }
    }

    void SetUp() override {
        reset_program_state();
        reset_screen();
        set_display_metrics(1920, 1080);
        star_count = STAR_COUNT;
        launch_cap = 6000;
        fleet_high = 0;
        make_star(SOURCE, "Sol", 300, 300, 1, 57);
        make_star(TARGET, "Vega", 700, 400, 2, 100);
        screen.selected_source = SOURCE;
        screen.selected_target = TARGET;
        screen.stack[1] = SCREEN_PAUSED;
        screen.top = 1;
        // Where the drawing of the previous frame put a panel beside TARGET.
        screen.panel_x = 720;
        screen.panel_y = 400;
    }

    void TearDown() override {
        if (canvas_) {
            al_set_target_bitmap(nullptr);
            al_destroy_bitmap(canvas_);
        }
    }

    static void make_star(int index, const char *name, float x, float y, int owner, int ships) {
        Star &star = stars[index];
        std::strncpy(star.name, name, STAR_NAME_SIZE - 1);
        star.x = x;
        star.y = y;
        star.owner = owner;
        star.ships = ships;
        star.production = star.base_production = 5;
    }

    // The open panel's input handling, which press_key and release drive.
    inline static void (*panel_input)() = nullptr;

    static void open_panel(int state) {
        screen_push(state);
        panel_input = state == SCREEN_DISPATCH ? dispatch_panel_input : order_panel_input;
    }

    static void press_key(int key) {
        screen.key_code = key;
        panel_input();
        screen.key_code = 0;
    }
    static bool panel_open(int state) { return screen.top == 2 && screen.stack[2] == state; }
    static bool panel_closed() {
        return screen.top == 1 && screen.stack[1] == SCREEN_PAUSED && screen.stack[2] == 0;
    }

    // A release of a button at a position relative to the panel's corner.
    static void release_at(float x, float y, float button = 1) {
        screen.mouse_held = 0;
        screen.mouse_released = button;
        screen.release_x = (float)screen.panel_x + x;
        screen.release_y = (float)screen.panel_y + y;
    }

    static void release(float x, float y, float button = 1) {
        release_at(x, y, button);
        panel_input();
    }

    // A left release just inside a control's top-left corner.
    static void release_on(const PanelArea &control) { release(control.left + 1, control.top + 1); }

    // A white full-HD memory canvas to draw into; no display is needed.
    void make_canvas() {
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        canvas_ = al_create_bitmap(1920, 1080);
        ASSERT_NE(canvas_, nullptr);
        al_set_target_bitmap(canvas_);
        al_clear_to_color(al_map_rgb(255, 255, 255));
    }

    // Colour of a pixel relative to the panel's corner.
    static Rgb at(int x, int y) {
        return rgb(al_get_pixel(al_get_target_bitmap(), screen.panel_x + x, screen.panel_y + y));
    }

    // Pixels of exactly this colour in [x0, x1) x [y0, y1), relative to the panel.
    static int count(Rgb colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += at(x, y) == colour;
        return n;
    }

    ALLEGRO_BITMAP *canvas_ = nullptr;
};
