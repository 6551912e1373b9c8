// Writing a file so that a crash, a kill or a full disk never leaves it
// damaged: the save, the story and the replay are all written this way.
#pragma once

struct ALLEGRO_FILE;

// The file at path as write writes it (false when a write failed), written
// aside, synced and renamed over it; false after printing why it was not written.
bool replace_file(const char *path, bool (*write)(ALLEGRO_FILE *file));
