// A memory canvas larger than the display it stands for, so that anything
// drawn past the display's edges can be seen, with pixel questions on it.
#pragma once

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class OversizedCanvas {
  public:
    // The display is width x height at the canvas's top-left; margin pixels beyond it.
    OversizedCanvas(int width, int height, int margin) : width_(width), height_(height) {
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        bitmap_ = al_create_bitmap(width + margin, height + margin);
        al_set_target_bitmap(bitmap_);
    }
    ~OversizedCanvas() {
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(bitmap_);
    }
    OversizedCanvas(const OversizedCanvas &) = delete;
    OversizedCanvas &operator=(const OversizedCanvas &) = delete;

    bool ready() const { return bitmap_ != nullptr; }

    // Pixels drawn (not black) outside the display.
    long drawn_outside() const {
        const int w = al_get_bitmap_width(bitmap_), h = al_get_bitmap_height(bitmap_);
        return count(width_, 0, w, h, NOT_BLACK) + count(0, height_, width_, h, NOT_BLACK);
    }

    // Pixels of colour rgb (0xRRGGBB) in [x0, x1) x [y0, y1).
    long count_colour(uint32_t rgb, int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1, rgb);
    }

    // Every pixel as 0xRRGGBB, a row after another, rows as wide as the canvas.
    std::vector<uint32_t> pixels() const {
        const int w = al_get_bitmap_width(bitmap_), h = al_get_bitmap_height(bitmap_);
        std::vector<uint32_t> out((size_t)w * (size_t)h);
        ALLEGRO_LOCKED_REGION *region =
            al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        EXPECT_NE(region, nullptr);
        if (!region) return out;
        for (int y = 0; y < h; y++) {
            const uint8_t *line = (const uint8_t *)region->data + (ptrdiff_t)y * region->pitch;
            for (int x = 0; x < w; x++)
                out[(size_t)y * (size_t)w + (size_t)x] =
                    (uint32_t)line[4 * x] << 16 | (uint32_t)line[4 * x + 1] << 8 | line[4 * x + 2];
        }
        al_unlock_bitmap(bitmap_);
        return out;
    }
    int canvas_width() const { return al_get_bitmap_width(bitmap_); }

  private:
    static constexpr uint32_t NOT_BLACK = 0xFFFFFFFF; // no 0xRRGGBB colour

    long count(int x0, int y0, int x1, int y1, uint32_t colour) const {
        ALLEGRO_LOCKED_REGION *region =
            al_lock_bitmap(bitmap_, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        EXPECT_NE(region, nullptr);
        if (!region) return -1;
        long n = 0;
        for (int y = y0; y < y1; y++) {
            const uint8_t *line = (const uint8_t *)region->data + (ptrdiff_t)y * region->pitch;
            for (int x = x0; x < x1; x++) {
                const uint8_t *p = line + 4 * x; // red, green, blue, alpha
                const uint32_t rgb = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
                n += colour == NOT_BLACK ? rgb != 0 : rgb == colour;
            }
        }
        al_unlock_bitmap(bitmap_);
        return n;
    }

    int width_, height_;
    ALLEGRO_BITMAP *bitmap_;
};
