// starhold: takes no command-line options; Escape, logout, shutdown or Ctrl+C
// saves and leaves.
#include "ui/desktop.h"
#include "ui/screens.h"

int main() {
    lock_save_folder();
    startup(FramePacing::display_refresh);
    start_steady_pace();
    while (main_pass())
        wait_for_next_pass();
    shutdown_game();
    return 0;
}
