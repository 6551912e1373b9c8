// Watching a replay (starhold --replay FILE): the map drawn as in play, fitted
// above the time line, under a view over the map (ui/overlay.h) that takes
// every key and click, so nothing changes the world but the replay itself.
// F1 or H shows the viewer's own help, and C the marks as in play.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

#include "game/replay.h"

// The replay at path opened at its start; false after one line on stderr
// saying why (a replay of other rules names both signatures).
bool open_replay_view(const char *path);
// The same for a link (game/replay_link.h), opened at its moment; a link
// damaged or cut short says so in the player's words.
bool open_replay_link_view(const char *link);
// A link's daily result (game/daily.h), if it carries one, checked against
// the replay just opened; the world is then left anywhere, for
// show_replay_view to rewind. False with why in the player's words when the
// result is damaged or a check failed; when it passed, the line on stdout and
// the next replay shown says "Checked: ...".
bool check_link_result(const char *link, char *why, int why_size);
// The replay just opened (open_replay, open_replay_image) shown paused at its
// start, at the normal speed.
void show_replay_view(const ReplayInfo &replay);
// The moment shown, in ticks after the replay's start; a seek to one (the
// end when past it).
uint64_t replay_view_moment();
void seek_replay_view(uint64_t moment);
// One pass: an event, the replay moved on at its speed, a frame. False after
// Escape.
bool replay_view_pass();
bool replay_view_takes_event(const ALLEGRO_EVENT &event); // the view's keys and clicks
void draw_replay_view();
// What the viewer shows, for tests to wait on and to click: the fields of a
// JSON object (without its braces) giving the replay's first and last ticks,
// whether it plays, whether its help shows, the top of its controls (the
// stars all lie above it at the whole galaxy) and its time line as [button
// left, button right, bar left, bar right, top, bottom] in logical pixels.
// Returns what snprintf returns.
int describe_replay_view(char *out, int size);

// The speeds, slowest first, in ticks a pass; 0 is as fast as the machine can.
inline constexpr float REPLAY_SPEEDS[] = {0.25f, 0.5f, 1, 2, 4, 8, 16, 0};
inline constexpr float SECONDS_SKIPPED[] = {10, 60};
// The time line along the display's bottom, in logical pixels from its edges:
// the play/pause button, then the bar.
inline constexpr float TIMELINE_MARGIN = 20, TIMELINE_HEIGHT = 24, PLAY_BUTTON_WIDTH = 60,
                       TIMELINE_GAP = 12;
