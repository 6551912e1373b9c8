// What only the desktop program does around the shared start-up and main loop:
// it keeps its save folder to itself and its pace to 60 passes a second, ends
// on a stop signal as on Escape, and keeps its settings and, for the tests,
// its state in files. (The page has its own one-game rule, paces itself by
// the browser's frames and keeps its settings in the browser's storage.)
#pragma once

#include <cstdint>

// desktop_heap.cpp: before the display opens.
void keep_freed_heap();

// stop_signals.cpp: SIGTERM, SIGHUP and SIGINT end the loop as Escape does.
void catch_stop_signals();
bool stop_signal_received();

// save_folder_lock.cpp: before anything could save. A second program on the
// same folder prints which folder is taken and exits with status 1.
void lock_save_folder();

// window_identity.cpp: after the display opens. The window's class is the
// desktop entry's, and its icon the one beside the font, when there is one.
void identify_window();

// steady_pace.cpp: the world is balanced for 60 ticks a second, so the loop
// never runs faster, however fast the display flips: pass n waits for the
// timer's beat n.
void start_steady_pace(); // after startup
void wait_for_next_pass();
// Passes a busy machine delayed are made up by quicker ones, up to half a
// second's worth; a longer lag (the machine suspended, the program stopped) is
// not, as making it up would race through the world.
inline constexpr int64_t MOST_BEATS_MADE_UP = 30;
// The 60 Hz beat the next pass waits for, after the pass that waited for
// LAST_PASS_BEAT, with the clock at CLOCK_BEAT.
int64_t beat_of_next_pass(int64_t last_pass_beat, int64_t clock_beat);

// state_file.cpp: with STARHOLD_STATE_FILE set, the interface's state is
// written there after each pass that changed it, for the end-to-end tests.
void start_state_file();
void write_state_file();

// settings_file.cpp: the settings read once after start-up, by the game and
// the replay viewer alike (a missing or damaged file means the defaults and a
// line on stderr), and written after a pass that changed them.
void read_settings_file();
void keep_settings_file();

// kept_frames.cpp: after the display opens. On a software renderer (or any,
// with SOFTWARE_ONLY false) that can copy part of its back buffer to the
// window, each frame draws only the tiles whose drawing changed and keeps the
// rest from the last; true when it does. Stopping draws whole frames again.
bool start_kept_frames(bool software_only = true);
void stop_kept_frames();
struct KeptFrameTiles {
    int tiles; // of the display
    int drawn; // drawn again by the last kept frame (all when it was drawn whole)
};
KeptFrameTiles kept_frame_tiles();
// back_buffer_copy.cpp, for the kept frames, with the display's context current.
bool software_renderer();
bool can_copy_back_buffer(); // GLX_MESA_copy_sub_buffer
void copy_back_buffer(int width, int height);

// daily_match.cpp: today's galaxy (game/daily.h) played in DAILY_FOLDER/DATE
// beside the player's save, which it never touches. Entering it makes the
// folder, plays there and makes new games that day's galaxy; false after a
// line on stderr.
inline constexpr char DAILY_FOLDER[] = "daily";
inline constexpr char DAILY_RESULT_PATH[] = "result.txt";
bool enter_daily_folder(int32_t day);
// After every pass: when the match has just ended, the save and its replay
// written, and the result line with its link printed, kept in
// DAILY_RESULT_PATH and told.
void keep_daily_result();
