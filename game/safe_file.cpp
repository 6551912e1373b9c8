// The file is written beside its place and renamed over it only once it is
// whole on the disk, so the old file stands until the new one does.
#include "game/safe_file.h"

#include <allegro5/allegro.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

static void report_save_failure(const char *path, int error) {
    std::fprintf(stderr, "%s: cannot save: %s\n", path, std::strerror(error));
}

static std::string folder_of(const std::string &path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool replace_file(const char *path, bool (*write)(ALLEGRO_FILE *file)) {
    const std::string temporary = std::string(path) + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        report_save_failure(path, errno);
        return false;
    }
    ALLEGRO_FILE *file = al_fopen_fd(fd, "wb");
    if (!file) {
        const int error = errno ? errno : EIO;
        close(fd);
        unlink(temporary.c_str());
        report_save_failure(path, error);
        return false;
    }
    int error = 0;
    if (!write(file)) error = errno ? errno : EIO;
    if (!error && !al_fflush(file)) error = errno ? errno : EIO;
    if (!error && fsync(fd) != 0) error = errno;
    if (!al_fclose(file) && !error) error = errno ? errno : EIO;
    if (!error && std::rename(temporary.c_str(), path) != 0) error = errno;
    if (error) {
        unlink(temporary.c_str());
        report_save_failure(path, error);
        return false;
    }
    // The rename itself must reach the disk, or a crash could bring back the old file.
    const int folder = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
