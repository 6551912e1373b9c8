// Links: base64url, the fragment's parts, and a replay file or a link opened.
#include "game/replay_link.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/replay_format.h"
#include "game/state.h"

// Turns a replay into link text and back. Outward, a file is opened and checked, gzipped, and
// spelled six bits a character after "#r=", with the moment behind it when there is one. Inward,
// the fragment is split into parts, its characters become gzip bytes again, and those are unpacked
// and opened as the replay to play. Writer and reader share the alphabet and the rule that
// left-over bits are zero, so they must change together. Refusals leave their reason in why.
static constexpr char ALPHABET[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static constexpr int MINUTE_DIGITS = 6; // a replay of up to 999,999 minutes

int format_moment(char *out, int size, uint64_t ticks) {
    const uint64_t seconds = ticks / TICKS_PER_SECOND;
    // Minutes are not folded into hours: 3,725 seconds give 62:05.
    return std::snprintf(out, (size_t)size, "%" PRIu64 ":%02" PRIu64, seconds / 60, seconds % 60);
}

static size_t encoded_size(size_t size) {
    // Rounds up to whole characters without padding: 1 byte takes 2, 2 take 3, 3 take 4.
    return (size * 4 + 2) / 3;
}

char *replay_link_fragment(const unsigned char *packed, size_t size, uint64_t moment) {
    if (size > LINK_PACKED_LIMIT) return nullptr;
    char at[32] = "";
    // Under a second would show as 0:00, the start, so the part is left out.
    if (moment >= TICKS_PER_SECOND) {
        std::memcpy(at, "&t=", 3);
        format_moment(at + 3, (int)sizeof at - 3, moment);
    }
    char *fragment = (char *)std::malloc(3 + encoded_size(size) + std::strlen(at) + 1);
    if (!fragment) return nullptr;
    char *out = fragment;
    std::memcpy(out, "#r=", 3);
    out += 3;
    // Six bits a character, the last one's low bits zero.
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < size; i++) {
        // At most 4 bits wait from earlier bytes, so 12 are wanted at once; older ones shifted off
        // the top are already written.
        bits = bits << 8 | packed[i];
        for (held += 8; held >= 6;)
            *out++ = ALPHABET[(bits >> (held -= 6)) & 63];
    }
    // 2 or 4 bits can remain. The byte 0xff gives "_" for its first six bits, then its last two
    // shifted up by 4 make 48, "w".
    if (held) *out++ = ALPHABET[(bits << (6 - held)) & 63];
    std::strcpy(out, at);
    return fragment;
}

static int sextet(char c) {
    // strchr would find the string's own terminator for a zero character and give 64, so zero is
    // turned away first.
    const char *found = c ? std::strchr(ALPHABET, c) : nullptr;
    return found ? (int)(found - ALPHABET) : -1;
}

// The LENGTH characters at TEXT into malloc'd bytes; false when they are not
// base64url as replay_link_fragment writes it (a length that leaves bits over
// is one cut short).
static bool decode(const char *text, size_t length, LinkContent *content, char *why, int why_size) {
    // Refused before allocating, so the text's length cannot ask for more than LINK_PACKED_LIMIT
    // bytes.
    if (length == 0 || length % 4 == 1 || length > encoded_size(LINK_PACKED_LIMIT)) {
        std::snprintf(why, (size_t)why_size, "its replay is %zu characters of base64url", length);
        return false;
    }
    // Rounds down, undoing encoded_size: 2 characters hold 1 byte, 3 hold 2, 4 hold 3.
    content->packed = (unsigned char *)std::malloc(length * 3 / 4);
    if (!content->packed) {
        std::snprintf(why, (size_t)why_size, "no memory for its replay");
        return false;
    }
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < length; i++) {
        const int value = sextet(text[i]);
        if (value < 0) {
            std::snprintf(why, (size_t)why_size, "character %zu of its replay is not base64url", i);
            return false;
        }
        bits = bits << 6 | (uint32_t)value;
        held += 6;
        if (held >= 8) content->packed[content->size++] = (unsigned char)(bits >> (held -= 8));
    }
    // The 0, 2 or 4 bits left over must be zero, so a given run of bytes has one spelling: "_w" is
    // 0xff, but "_x" leaves a 1 and is refused.
    if ((bits & ((1u << held) - 1)) != 0) {
        std::snprintf(why, (size_t)why_size, "its replay ends between bytes");
        return false;
    }
    return true;
}

bool read_moment(const char *text, size_t length, uint64_t *ticks) {
    uint64_t seconds = 0;
    size_t k = 0;
    // Reads one digit past the limit, so that a seventh makes k too large for the test below while
    // the sum stays small.
    for (; k < length && k <= MINUTE_DIGITS && text[k] >= '0' && text[k] <= '9'; k++)
        seconds = seconds * 10 + (uint64_t)(text[k] - '0');
    // The length is compared before the colon and seconds are read, so short text is not read past
    // its end.
    if (k == 0 || k > MINUTE_DIGITS || length != k + 3 || text[k] != ':' || text[k + 1] < '0' ||
        text[k + 1] > '5' || text[k + 2] < '0' || text[k + 2] > '9')
        return false;
    // "62:05" becomes 62 * 60 + 0 * 10 + 5 = 3,725 seconds.
    seconds = seconds * 60 + (uint64_t)(text[k + 1] - '0') * 10 + (uint64_t)(text[k + 2] - '0');
    *ticks = seconds * TICKS_PER_SECOND;
    return true;
}

const char *link_part(const char *fragment, char key, size_t *length) {
    for (const char *part = fragment; *part;) {
        const char *end = std::strchr(part, '&');
        // The key is tested first, so a part of one letter at the very end reads no further than
        // the terminator.
        if (part[0] == key && part[1] == '=') {
            *length = (end ? (size_t)(end - part) : std::strlen(part)) - 2;
            return part + 2;
        }
        if (!end) break;
        part = end + 1;
    }
    return nullptr;
}

bool names_replay_link(const char *text, const char *address) {
    size_t length;
    const char *fragment = std::strchr(text, '#');
    // The address alone is enough, so a page link without a replay is refused as a link, not
    // looked for as a file.
    return (address && std::strncmp(text, address, std::strlen(address)) == 0) ||
           (fragment && link_part(fragment + 1, 'r', &length));
}

bool read_replay_link(const char *text, LinkContent *content, char *why, int why_size) {
    *content = LinkContent{};
    const char *fragment = std::strchr(text, '#');
    size_t length = 0, moment_length = 0;
    const char *replay = fragment ? link_part(fragment + 1, 'r', &length) : nullptr;
    const char *moment = fragment ? link_part(fragment + 1, 't', &moment_length) : nullptr;
    if (!replay) {
        std::snprintf(why, (size_t)why_size, "it holds no replay (no r= after its #)");
        return false;
    }
    // Done before decode allocates, so this refusal has nothing to free. Without a t= part the
    // moment stays 0.
    if (moment && !read_moment(moment, moment_length, &content->moment)) {
        // The value runs on into the rest of the fragment, so its length is passed, capped at 20
        // characters.
        std::snprintf(why, (size_t)why_size, "its moment \"%.*s\" is not minutes:seconds",
                      (int)(moment_length > 20 ? 20 : moment_length), moment);
        return false;
    }
    if (!decode(replay, length, content, why, why_size)) {
        // decode can fail with its buffer already allocated; clearing the content then leaves the
        // caller nothing to free.
        std::free(content->packed);
        *content = LinkContent{};
        return false;
    }
    return true;
}

char *replay_link_of_file(const char *path, const char *address, char *why, int why_size) {
    ReplayInfo info;
    // This replaces the replay held for playing and forgets its checkpoints.
    if (!open_replay(path, &info, why, why_size)) return nullptr;
    const ReplayImage raw = replay_image();
    unsigned char *packed = nullptr;
    size_t packed_size = 0;
    char *fragment = gzip_pack(raw.data, raw.size, &packed, &packed_size)
                         ? replay_link_fragment(packed, packed_size, 0)
                         : nullptr;
    // Freed whether or not packing succeeded, since a failed pack can leave a buffer behind.
    std::free(packed);
    char *link =
        fragment ? (char *)std::malloc(std::strlen(address) + std::strlen(fragment) + 1) : nullptr;
    if (link) {
        std::strcpy(link, address);
        std::strcat(link, fragment);
    } else {
        std::snprintf(why, (size_t)why_size, "its replay is too large for a link");
    }
    std::free(fragment);
    return link;
}

LinkOpen open_replay_link(const char *text, ReplayInfo *info, uint64_t *moment, char *why,
                          int why_size) {
    LinkContent content;
    if (!read_replay_link(text, &content, why, why_size)) return LinkOpen::damaged;
    unsigned char *raw = nullptr;
    size_t raw_size = 0, raw_capacity = 0;
    // Stands for each failure below except bytes that replay_foreign recognises after opening them
    // was refused.
    LinkOpen result = LinkOpen::damaged;
    if (!gzip_unpack(content.packed, content.size, &raw, &raw_size, &raw_capacity, LINK_RAW_LIMIT))
        std::snprintf(why, (size_t)why_size,
                      "its replay is not gzip, is damaged or unpacks to "
                      "more than %zu bytes",
                      LINK_RAW_LIMIT);
    else if (open_replay_image(raw, raw_size, info, why, why_size))
        result = LinkOpen::opened;
    else if (replay_foreign(raw, raw_size))
        result = LinkOpen::foreign;
    *moment = content.moment;
    // Opening copied the bytes into the player's own buffer, so this one can go.
    std::free(raw);
    std::free(content.packed);
    return result;
}
