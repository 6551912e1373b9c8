// starhold: takes no command-line options; Escape, logout, shutdown or Ctrl+C
// saves and leaves.
#include "ui/screens.h"

int main() {
    startup(FramePacing::display_refresh);
    while (main_pass()) {
    }
    shutdown_game();
    return 0;
}
