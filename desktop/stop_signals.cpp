// A logout or shutdown (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C
// (SIGINT) ends the game the way Escape does, so nothing since the last save
// is lost. The handler only raises a flag; the main loop reads it after each pass.
#include <csignal>
#include <initializer_list>

#include "desktop/desktop.h"

static volatile std::sig_atomic_t stop_signalled = 0;

static void on_stop_signal(int) {
    stop_signalled = 1;
}

// A signal that whoever started the game chose to ignore (nohup ignores the
// hangup) stays ignored.
void catch_stop_signals() {
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        if (std::signal(signal, on_stop_signal) == SIG_IGN) std::signal(signal, SIG_IGN);
}

bool stop_signal_received() {
    return stop_signalled != 0;
}
