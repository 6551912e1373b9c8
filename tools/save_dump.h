// The simulator's view of a save file for tests and people: every saved field
// by name, and a way to change one saved word.
#pragma once

// Reads a whole save of the right size into image (SAVE_FILE_SIZE bytes);
// otherwise prints "PATH: rejected: why" and returns false. The contents are
// not checked, so a damaged save can still be looked at.
bool read_save_file(const char *path, unsigned char *image);

// Prints the save as one JSON object: a member per block, in file order.
// Fleets lists the slots holding any non-zero byte, each with its "slot";
// the rest are all zeros. Returns the exit status.
int dump_save(const char *path);

// Writes VALUE (a signed 32-bit number) into the saved word NAME in place,
// checking nothing else. Returns the exit status.
int set_save_word(const char *path, const char *name, const char *value);
