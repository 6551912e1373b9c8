// Allegro's file streams over the C library's; in a page or under node those
// live in Emscripten's file system.
#include <allegro5/allegro.h>

#include <cstdio>

// A stream is the C library's FILE itself.
static FILE *stream(ALLEGRO_FILE *file) {
    return reinterpret_cast<FILE *>(file);
}

bool al_init() {
    return true; // nothing to bring up: the page is ready before main runs
}

ALLEGRO_FILE *al_fopen(const char *path, const char *mode) {
    return reinterpret_cast<ALLEGRO_FILE *>(std::fopen(path, mode));
}

ALLEGRO_FILE *al_fopen_fd(int fd, const char *mode) {
    return reinterpret_cast<ALLEGRO_FILE *>(fdopen(fd, mode));
}

size_t al_fread(ALLEGRO_FILE *file, void *ptr, size_t size) {
    return std::fread(ptr, 1, size, stream(file));
}

size_t al_fwrite(ALLEGRO_FILE *file, const void *ptr, size_t size) {
    return std::fwrite(ptr, 1, size, stream(file));
}

bool al_fflush(ALLEGRO_FILE *file) {
    return std::fflush(stream(file)) == 0;
}

int al_ferror(ALLEGRO_FILE *file) {
    return std::ferror(stream(file));
}

bool al_fclose(ALLEGRO_FILE *file) {
    return file == nullptr || std::fclose(stream(file)) == 0;
}
