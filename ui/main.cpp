// starhold: takes no command-line options; Escape saves and leaves.
#include "ui/screens.h"

int main() {
    startup();
    while (main_pass()) {
    }
    shutdown_game();
    return 0;
}
