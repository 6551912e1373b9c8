// Watching a replay from within the game in play: the game is saved and put
// aside while the replay viewer (ui/replay_view.h) has the world, and comes
// back as it was when the viewer closes.
#pragma once

#include <cstddef>

// The raw (unpacked) replay of size bytes, checked, then shown over the game
// once the game is saved as S saves it; refused with why, the game untouched,
// when it is not a replay these rules can play or the game could not be saved.
// The replay of a LINK (null for a file) also passes the check of the daily
// result it carries (ui/replay_view.h), or is refused with the check's words.
enum class Watched { shown, refused, result_refused };
Watched watch_replay_over_game(const unsigned char *raw, size_t size, const char *link, char *why,
                               int why_size);
// The match in play from its start, shown the same way: its own recording, as
// the save writes it; false with why when it could not be saved or opened.
bool watch_match_over_game(char *why, int why_size);
bool watching_replay();
// The game back as it was: the save loaded again as L loads it (its replay
// carries on), with what a save leaves out and the interface as they were.
void leave_replay();
