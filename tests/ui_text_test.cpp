// Text at a screen scale: fonts loaded at the scaled size measure, in logical
// pixels, about what the fonts of scale 1 measure, so the layout holds. (Small
// sizes round each glyph's advance up to whole pixels: a few percent wider.)
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include "ui/interface.h"
#include "ui/screen_scale.h"
#include "ui/text.h"

namespace {

TEST(ScaledText, MeasuresInLogicalPixels) {
    const char TEXT[] = "Production 1234567890";
    const float width_at_1 = text_width(font_small, TEXT);
    const float line_at_1 = line_height(font_small);
    for (float scale : {1.25f, 1.5f, 2.0f, 3.0f, 4.0f}) {
        screen_scale.scale = scale;
        ALLEGRO_FONT *font = al_load_font("DejaVuSans.ttf", font_pixels(15), 0);
        ASSERT_NE(font, nullptr);
        EXPECT_NEAR(text_width(font, TEXT), width_at_1, 0.05f * width_at_1) << "scale " << scale;
        EXPECT_NEAR(line_height(font), line_at_1, 1.0f) << "scale " << scale;
        al_destroy_font(font);
    }
    reset_interface();
}

} // namespace
