// The replay file's pieces and its gzip wrapping.
#include "game/replay_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/rules.h"

// Turns the pieces of a replay (header, unsaved world part, commands, resumes, end) into bytes and
// back. Each put function has a get function that must read the same fields in the same order,
// since the bytes carry no field names. Writing appends to a ByteBuffer through put_bytes. Reading
// moves a ByteReader forward, and a failed read clears its ok flag, which nothing here sets again,
// so a run of reads can be judged once at its end. What is read is also checked for range before
// it is accepted.
const char RULES_SIGNATURE[] = STARHOLD_RULES_SIGNATURE;

static constexpr char MAGIC[16] = "STARHOLD-REPLAY";

// Makes room before copying: capacity starts at 64 KiB and doubles until the bytes fit, so 70000
// bytes into an empty buffer give 131072. When memory runs out the program aborts, so callers have
// no failure to check. Growing may move the data, so pointers into it don't outlast a call.
void put_bytes(ByteBuffer &out, const void *bytes, size_t size) {
    if (out.size + size > out.capacity) {
        size_t capacity = out.capacity ? out.capacity : 64 * 1024;
        while (capacity < out.size + size)
            capacity *= 2;
        auto *grown = (unsigned char *)std::realloc(out.data, capacity);
        if (!grown) std::abort();
        out.data = grown;
        out.capacity = capacity;
    }
    std::memcpy(out.data + out.size, bytes, size);
    out.size += size;
}

// Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
// Zero still takes one byte, and 64 bits need at most ten.
static void put_varint(ByteBuffer &out, uint64_t value) {
    unsigned char bytes[10];
    int n = 0;
    do {
        bytes[n] = (unsigned char)(value & 0x7f);
        value >>= 7;
        if (value) bytes[n] |= 0x80;
        n++;
    } while (value);
    put_bytes(out, bytes, (size_t)n);
}

// Zigzag puts the sign in the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
static void put_signed(ByteBuffer &out, int64_t value) {
    put_varint(out, ((uint64_t)value << 1) ^ (uint64_t)(value >> 63));
}

static void put_u32(ByteBuffer &out, uint32_t value) {
    put_bytes(out, &value, 4); // little-endian, as the save's words
}

// Gives 0 with ok cleared when the bytes run out or the tenth byte still asks for more, so a 0
// counts only while ok holds.
static uint64_t get_varint(ByteReader &in) {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (in.at >= in.size) break;
        const unsigned char byte = in.data[in.at++];
        value |= (uint64_t)(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return value;
    }
    in.ok = false;
    return 0;
}

// Undoes the zigzag: 3 is 1 with the sign bit set, and 1 ^ -1 gives -2.
static int64_t get_signed(ByteReader &in) {
    const uint64_t zigzag = get_varint(in);
    return (int64_t)(zigzag >> 1) ^ -(int64_t)(zigzag & 1);
}

// An int32 field, false (and in.ok cleared) outside [low, high].
static bool get_int(ByteReader &in, int32_t *out, int64_t low, int64_t high) {
    const int64_t value = get_signed(in);
    if (!in.ok || value < low || value > high) return in.ok = false;
    *out = (int32_t)value;
    return true;
}

static bool get_bytes(ByteReader &in, void *out, size_t size) {
    // Compares with what is left instead of adding to at, so a huge size can't wrap past the
    // check.
    if (in.size - in.at < size) return in.ok = false;
    std::memcpy(out, in.data + in.at, size);
    in.at += size;
    return true;
}

UnsavedPart unsaved_part() {
    return {star_count, ai_empire_count, launch_cap, autopilot,
            tick,       reserved_value,  rng,        pass_inputs()};
}

void put_unsaved(ByteBuffer &out, const UnsavedPart &p) {
    for (int64_t v : {(int64_t)p.star_count, (int64_t)p.ai_empire_count, (int64_t)p.launch_cap,
                      (int64_t)p.autopilot, (int64_t)p.reserved_value, (int64_t)p.inputs.paused,
                      (int64_t)p.inputs.retreat_allowed})
        put_signed(out, v);
    put_varint(out, p.tick);
    for (uint32_t v : {p.rng.x, p.rng.y, p.rng.z, p.rng.w, p.rng.c})
        put_varint(out, v);
}

bool get_unsaved(ByteReader &in, UnsavedPart *p) {
    // A field out of range ends its chain, and the reads after it may then take the wrong bytes.
    // That does no harm, as ok stays cleared and the result is false; the part must then not be
    // used.
    get_int(in, &p->star_count, 0, STAR_COUNT) &&
        get_int(in, &p->ai_empire_count, 0, EMPIRE_SLOTS - 1) &&
        get_int(in, &p->launch_cap, INT32_MIN, INT32_MAX) && get_int(in, &p->autopilot, 0, 1);
    p->reserved_value = get_signed(in);
    get_int(in, &p->inputs.paused, 0, 1) && get_int(in, &p->inputs.retreat_allowed, 0, 1);
    p->tick = get_varint(in);
    uint32_t *words[] = {&p->rng.x, &p->rng.y, &p->rng.z, &p->rng.w, &p->rng.c};
    for (uint32_t *word : words) {
        const uint64_t v = get_varint(in);
        if (v > UINT32_MAX) in.ok = false;
        *word = (uint32_t)v;
    }
    return in.ok;
}

void restore_unsaved(const UnsavedPart &p) {
    star_count = p.star_count;
    ai_empire_count = p.ai_empire_count;
    launch_cap = p.launch_cap;
    autopilot = p.autopilot;
    tick = p.tick;
    reserved_value = p.reserved_value;
    rng = p.rng;
    set_pass_inputs(p.inputs);
}

void put_header(ByteBuffer &out) {
    put_bytes(out, MAGIC, sizeof MAGIC);
    put_u32(out, REPLAY_VERSION);
    put_u32(out, (uint32_t)std::strlen(RULES_SIGNATURE));
    put_bytes(out, RULES_SIGNATURE, std::strlen(RULES_SIGNATURE));
    put_u32(out, (uint32_t)session.display_width);
    put_u32(out, (uint32_t)session.display_height);
}

HeaderRead get_header(ByteReader &in, ReplayInfo *info, char *why, int why_size) {
    char magic[sizeof MAGIC];
    uint32_t version = 0, length = 0, width = 0, height = 0;
    if (!get_bytes(in, magic, sizeof magic) || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) {
        std::snprintf(why, (size_t)why_size, "not a Starhold replay");
        return HeaderRead::damaged;
    }
    // A version cut short falls through to the next check and is reported as damaged, not foreign.
    if (get_bytes(in, &version, 4) && version != REPLAY_VERSION) {
        std::snprintf(why, (size_t)why_size, "replay format %u, this program reads %u", version,
                      REPLAY_VERSION);
        return HeaderRead::foreign;
    }
    // The length must be below the signature field's 128 bytes, leaving room for the NUL, which
    // the file doesn't hold.
    if (!in.ok || !get_bytes(in, &length, 4) || length >= sizeof info->signature ||
        !get_bytes(in, info->signature, length)) {
        std::snprintf(why, (size_t)why_size, "damaged header");
        return HeaderRead::damaged;
    }
    info->signature[length] = '\0';
    if (std::strcmp(info->signature, RULES_SIGNATURE) != 0) {
        std::snprintf(why, (size_t)why_size,
                      "recorded with other rules: the replay's \"%s\", this program's \"%s\"",
                      info->signature, RULES_SIGNATURE);
        return HeaderRead::foreign;
    }
    if (!get_bytes(in, &width, 4) || !get_bytes(in, &height, 4) || width < 64 || width > 16384 ||
        height < 64 || height > 16384) {
        std::snprintf(why, (size_t)why_size, "damaged header");
        return HeaderRead::damaged;
    }
    info->display_width = (int32_t)width;
    info->display_height = (int32_t)height;
    return HeaderRead::fine;
}

bool replay_foreign(const unsigned char *raw, size_t size) {
    ByteReader in{raw, size, 0, true};
    ReplayInfo info;
    char why[256];
    return get_header(in, &info, why, (int)sizeof why) == HeaderRead::foreign;
}

void put_command(ByteBuffer &out, uint64_t since, const Command &c) {
    put_varint(out, since);
    const unsigned char kind = (unsigned char)c.kind;
    put_bytes(out, &kind, 1);
    // The float travels as its bits, so the amount comes back exactly; 1.0 is stored as the
    // integer 1065353216.
    uint32_t amount_bits;
    std::memcpy(&amount_bits, &c.amount, 4);
    for (int64_t v : {(int64_t)c.source, (int64_t)c.target, (int64_t)amount_bits, (int64_t)c.flag,
                      (int64_t)c.values[0], (int64_t)c.values[1], (int64_t)c.values[2]})
        put_signed(out, v);
}

void put_resume(ByteBuffer &out, uint64_t since, const UnsavedPart &part) {
    put_varint(out, since);
    const unsigned char kind = RESUME_ENTRY;
    put_bytes(out, &kind, 1);
    put_unsaved(out, part);
}

bool get_entry(ByteReader &in, uint64_t previous, ReplayEntry *entry, char *why, int why_size) {
    const uint64_t since = get_varint(in);
    unsigned char kind = 0xff;
    get_bytes(in, &kind, 1);
    // Entries hold only the distance from the one before: previous 500 and since 20 give tick 520.
    entry->tick = previous + since;
    entry->kind = kind;
    if (in.ok && since <= UINT32_MAX && kind == RESUME_ENTRY) {
        if (get_unsaved(in, &entry->resume) && entry->resume.tick >= entry->tick) return true;
    } else if (in.ok && since <= UINT32_MAX && kind < COMMAND_KINDS) {
        Command &c = entry->command;
        c = Command{};
        c.kind = kind;
        const bool stars_read = get_int(in, &c.source, INT32_MIN, INT32_MAX) &&
                                get_int(in, &c.target, INT32_MIN, INT32_MAX);
        // Read between the two chains because the amount lies between target and flag in the file.
        const int64_t amount_bits = get_signed(in);
        if (stars_read && amount_bits >= 0 && amount_bits <= UINT32_MAX &&
            get_int(in, &c.flag, 0, 1) && get_int(in, &c.values[0], INT32_MIN, INT32_MAX) &&
            get_int(in, &c.values[1], INT32_MIN, INT32_MAX) &&
            get_int(in, &c.values[2], INT32_MIN, INT32_MAX)) {
            const uint32_t bits = (uint32_t)amount_bits;
            std::memcpy(&c.amount, &bits, 4);
            if (command_valid(c)) return true;
        }
    }
    std::snprintf(why, (size_t)why_size, "damaged command at byte %zu", in.at);
    return false;
}

void put_end(ByteBuffer &out, uint64_t end_tick, uint32_t crc) {
    put_bytes(out, &end_tick, 8);
    put_u32(out, crc);
}

// Checks no length: the caller must pass at least REPLAY_END_SIZE bytes, 8 for the tick and 4 for
// the checksum.
void get_end(const unsigned char *end, uint64_t *end_tick, uint32_t *crc) {
    std::memcpy(end_tick, end, 8);
    std::memcpy(crc, end + 8, 4);
}
