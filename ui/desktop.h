// What only the desktop program does around the shared start-up and main loop:
// it keeps its save folder to itself and its pace to 60 passes a second. (The
// page has its own one-game rule and paces itself by the browser's frames.)
#pragma once

// save_folder_lock.cpp: before anything could save. A second program on the
// same folder prints which folder is taken and exits with status 1.
void lock_save_folder();

// steady_pace.cpp: the world is balanced for 60 ticks a second, so the loop
// never runs faster, however fast the display flips; passes a busy machine
// delayed are made up by quicker ones, up to half a second's worth.
void start_steady_pace(); // after startup
void wait_for_next_pass();
