// The desktop's scale settings: the environment and the X server's resources.
#include <X11/Xlib.h>
#include <allegro5/allegro.h>

#include <cstdlib>
#include <string>

#include "desktop/scale_choice.h"

// The RESOURCE_MANAGER property of the root window, as the X server holds it
// (what xrdb sets); empty without an X server. Allegro connects first: an X
// server whose last client leaves resets itself (Xvfb does), and Allegro's
// own connection must not arrive during that.
static std::string x_resources() {
    if (!al_init()) return std::string();
    Display *server = XOpenDisplay(nullptr);
    if (server == nullptr) return std::string();
    const char *text = XResourceManagerString(server);
    std::string resources = text ? text : "";
    XCloseDisplay(server);
    return resources;
}

float desktop_scale(const char *option) {
    const std::string resources = x_resources();
    return choose_scale(ScaleSources{option, std::getenv("STARHOLD_SCALE"),
                                     std::getenv("GDK_SCALE"), resources.c_str()});
}
