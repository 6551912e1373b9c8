// A replay as a link to the page: the page's address, then a fragment (after
// '#', which browsers never send to a server) of key=value parts joined by
// '&', each key a letter: "r=" the replay file's gzip bytes in base64url (the
// URL-safe alphabet of RFC 4648, without padding), and "t=M:SS", the moment
// of play it opens at, when that is not the start. Parts of other keys are
// passed over.
//
// Written here once for the desktop, the simulator and the page; the page
// gzips with the browser's own streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/replay.h"

// A link carries at most this many gzip bytes, which unpack to at most
// LINK_RAW_LIMIT: a two-hour match's replay is about 4 KB gzipped and 334 KB
// raw, and every command adds about 10 raw bytes.
inline constexpr size_t LINK_PACKED_LIMIT = 1u << 20;
inline constexpr size_t LINK_RAW_LIMIT = 32u << 20;

// The time of play a moment shows as, "M:SS" (minutes past 59 too), as the
// replay viewer shows it and a link's t= gives it. Returns what snprintf returns.
int format_moment(char *out, int size, uint64_t ticks);

// The fragment, from its '#', for a replay's gzip bytes opening at MOMENT
// ticks after its start (rounded down to the second); malloc'd, or null past
// LINK_PACKED_LIMIT.
char *replay_link_fragment(const unsigned char *packed, size_t size, uint64_t moment);

// "M:SS" of LENGTH characters at TEXT as ticks; false for anything else.
bool read_moment(const char *text, size_t length, uint64_t *ticks);
// The value of a fragment's (after its '#') first part of KEY, its length in
// *length; null when it has none.
const char *link_part(const char *fragment, char key, size_t *length);

// Whether a program's argument is a link rather than a file: it starts with
// the page's ADDRESS (unless null) or has a fragment with an r= part. A link
// never names a file.
bool names_replay_link(const char *text, const char *address);

// What a link holds: the replay's gzip bytes (malloc'd, the caller frees
// them) and the moment in ticks after its start.
struct LinkContent {
    unsigned char *packed;
    size_t size;
    uint64_t moment;
};
// The content of TEXT, a link or its fragment from its '#'; false with why
// when it holds none or is damaged or cut short.
bool read_replay_link(const char *text, LinkContent *content, char *why, int why_size);

// The whole link for the replay file at path: checked as the viewer checks it
// and gzipped afresh, so a link holds nothing but a replay. Malloc'd, or null
// with why.
char *replay_link_of_file(const char *path, const char *address, char *why, int why_size);

// The replay of a link opened (open_replay_image) and its moment, or why not:
// damaged (cut short, not base64url, not gzip, not a replay) or foreign
// (another replay format or other rules, named in why as for a file).
enum class LinkOpen { opened, damaged, foreign };
LinkOpen open_replay_link(const char *text, ReplayInfo *info, uint64_t *moment, char *why,
                          int why_size);
