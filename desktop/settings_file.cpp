// The desktop's settings file, $XDG_CONFIG_HOME/starhold/settings (by default
// ~/.config/starhold/settings), apart from the save in the game's own folder.
// Written aside and renamed, so a crash never leaves half a file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/desktop.h"
#include "ui/empire_marks.h"
#include "ui/settings.h"

static char folder[4096]; // empty: no home to keep them in
static char path[4096 + 16];
static Settings written;

// The XDG rules ignore a relative XDG_CONFIG_HOME.
static bool find_folder() {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    int n = -1;
    if (config && config[0] == '/')
        n = std::snprintf(folder, sizeof folder, "%s/starhold", config);
    else if (home && home[0] == '/')
        n = std::snprintf(folder, sizeof folder, "%s/.config/starhold", home);
    if (n < 0 || n >= (int)sizeof folder) {
        folder[0] = '\0';
        return false;
    }
    std::snprintf(path, sizeof path, "%s/settings", folder);
    return true;
}

void read_settings_file() {
    settings = DEFAULT_SETTINGS;
    written = settings;
    if (!find_folder()) {
        std::fprintf(stderr, "settings: no home folder to keep them in; the defaults\n");
        return;
    }
    std::FILE *file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "settings: %s: %s; the defaults\n", path, std::strerror(errno));
    } else {
        static char text[1024];
        const size_t length = std::fread(text, 1, sizeof text - 1, file);
        const bool whole = std::feof(file) != 0;
        std::fclose(file);
        text[length] = '\0';
        char why[120] = "too long";
        if (!whole || std::strlen(text) != length ||
            !parse_settings(text, &settings, why, sizeof why)) {
            settings = DEFAULT_SETTINGS;
            std::fprintf(stderr, "settings: %s: %s; the defaults\n", path, why);
        }
        written = settings;
    }
    follow_marks_setting();
}

void keep_settings_file() {
    if (folder[0] == '\0' || same_settings(settings, written)) return;
    written = settings; // one try a change: a folder that refuses is not asked every pass
    // The folder above may be missing too, on a fresh account.
    char parent[sizeof folder];
    std::strcpy(parent, folder);
    *std::strrchr(parent, '/') = '\0';
    mkdir(parent, 0700);
    mkdir(folder, 0700);
    char aside[sizeof path + 8];
    std::snprintf(aside, sizeof aside, "%s.new", path);
    char text[SETTINGS_TEXT_SIZE];
    format_settings(settings, text, sizeof text);
    std::FILE *file = std::fopen(aside, "w");
    const bool whole = file && std::fputs(text, file) >= 0;
    if ((file && std::fclose(file) != 0) || !whole || std::rename(aside, path) != 0)
        std::fprintf(stderr, "settings: %s could not be written: %s\n", path, std::strerror(errno));
}
