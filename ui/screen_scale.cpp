// The one scale between the logical display and the screen.
#include "ui/screen_scale.h"

#include <allegro5/allegro.h>

#include "ui/interface.h"

void draw_through_screen_scale() {
    if (screen_scale.scale == 1.0f) return;
    ALLEGRO_TRANSFORM scaled;
    al_identity_transform(&scaled);
    al_scale_transform(&scaled, screen_scale.scale, screen_scale.scale);
    al_use_transform(&scaled);
}
