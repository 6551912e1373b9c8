// One program per save folder: two games saving to the same game.sav would each
// overwrite the other's progress. The lock is an flock on a file beside the
// save, held until the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "desktop/desktop.h"

static const char LOCK_FILE[] = "starhold.lock";

void lock_save_folder() {
    // A folder the lock file cannot be made in takes no save either, so there
    // is nothing to guard there; the game plays on.
    const int lock = open(LOCK_FILE, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return;
    // On success the descriptor stays open: closing it would let go of the lock.
    if (flock(lock, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) std::snprintf(folder, sizeof folder, "this folder");
    std::fprintf(stderr,
                 "another starhold is already playing in %s and saves its game there; "
                 "close that one first\n",
                 folder);
    std::exit(1);
}
