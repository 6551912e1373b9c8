// The window says whose it is, so that a dock groups it with its launcher and
// shows the game's icon: the class of the desktop entry (its StartupWMClass)
// and the icon the package installs, which the launcher places beside the
// font. Without the icon the game plays on.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_x.h>

#include "desktop/desktop.h"
#include "ui/interface.h"

// Allegro names the window's class after the program's file when it creates
// the window (and again whenever the title changes, which the game never
// does); the class is set once more on a connection of our own.
static void set_window_class(const char *name) {
    Display *server = XOpenDisplay(nullptr);
    if (!server) return;
    XClassHint hint{const_cast<char *>(name), const_cast<char *>(name)};
    XSetClassHint(server, al_get_x_window_id(display), &hint);
    XCloseDisplay(server);
}

void identify_window() {
    set_window_class(STARHOLD_APP_ID);
    if (!al_init_image_addon()) return;
    ALLEGRO_BITMAP *icon = al_load_bitmap(STARHOLD_WINDOW_ICON);
    if (!icon) return;
    al_set_display_icon(display, icon); // the window keeps a copy
    al_destroy_bitmap(icon);
}
