// The replay's gzip wrapping where zlib is not at hand (the page): stored
// blocks, which every gzip reader takes; it reads only what it writes, and the
// page compresses and expands replays with the browser's own streams.
#include <cstdlib>
#include <cstring>

#include "game/replay.h"
#include "game/rules.h"

// Frames bytes as a gzip member without compressing them: a fixed header, blocks that each carry
// their length and its inverse, then a trailer of CRC-32 and size. The unpacker walks the same
// layout and checks each of these before it accepts the result. One CRC routine serves both the
// trailer and the save image. Lengths and trailer are copied as the machine holds them, which is
// gzip's order on a little-endian one.
static constexpr unsigned char GZIP_HEADER[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 0xff};
// The most a stored block's 16-bit length can say.
static constexpr size_t BLOCK = 65535;

static uint32_t crc32_of(const unsigned char *bytes, size_t size) {
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is filled; entry 0 stays 0 and could not tell.
    if (table[1] == 0)
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; i++)
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

uint32_t save_image_crc() {
    static unsigned char image[SAVE_FILE_SIZE];
    write_save_image(image);
    return crc32_of(image, SAVE_FILE_SIZE);
}

bool gzip_pack(const unsigned char *raw, size_t size, unsigned char **packed, size_t *packed_size) {
    // Enough for any size: 70,000 bytes take 2 blocks, and an exact 65,535 counts 2 but writes 1,
    // leaving five bytes spare.
    const size_t blocks = size / BLOCK + 1;
    *packed = (unsigned char *)std::malloc(sizeof GZIP_HEADER + blocks * 5 + size + 8);
    if (!*packed) return false;
    unsigned char *out = *packed;
    std::memcpy(out, GZIP_HEADER, sizeof GZIP_HEADER);
    out += sizeof GZIP_HEADER;
    size_t at = 0;
    // Runs once even for no bytes, since the stream needs a block marked last.
    do {
        const size_t n = size - at < BLOCK ? size - at : BLOCK;
        const uint16_t length = (uint16_t)n, inverse = (uint16_t)~length;
        *out++ = at + n == size ? 1 : 0;
        std::memcpy(out, &length, 2);
        std::memcpy(out + 2, &inverse, 2);
        if (n) std::memcpy(out + 4, raw + at, n);
        out += 4 + n;
        at += n;
    } while (at < size);
    const uint32_t trailer[2] = {crc32_of(raw, size), (uint32_t)size};
    std::memcpy(out, trailer, 8);
    *packed_size = (size_t)(out + 8 - *packed);
    return true;
}

bool gzip_unpack(const unsigned char *packed, size_t size, unsigned char **raw, size_t *raw_size,
                 size_t *raw_capacity, size_t max) {
    // The four bytes compared end with the flags, which must be zero: optional header fields would
    // move the first block.
    if (size < sizeof GZIP_HEADER + 8 || std::memcmp(packed, GZIP_HEADER, 4) != 0) return false;
    size_t at = sizeof GZIP_HEADER;
    *raw_size = 0;
    for (bool last = false; !last;) {
        uint16_t length, inverse;
        // at never passes size, so the subtraction cannot wrap. Any bit but the lowest set means a
        // block that is not stored.
        if (size - at < 5 || (packed[at] & ~1) != 0) return false;
        last = packed[at] & 1;
        std::memcpy(&length, packed + at + 1, 2);
        std::memcpy(&inverse, packed + at + 3, 2);
        at += 5;
        // Checked before the buffer grows or a byte is copied.
        if ((uint16_t)~length != inverse || size - at < length || *raw_size + length > max)
            return false;
        if (*raw_size + length > *raw_capacity) {
            auto *grown = (unsigned char *)std::realloc(*raw, *raw_size + length);
            if (!grown) return false;
            *raw = grown;
            *raw_capacity = *raw_size + length;
        }
        if (length) std::memcpy(*raw + *raw_size, packed + at, length);
        *raw_size += length;
        at += length;
    }
    uint32_t trailer[2];
    if (size - at != 8) return false;
    std::memcpy(trailer, packed + at, 8);
    return trailer[0] == crc32_of(*raw, *raw_size) && trailer[1] == (uint32_t)*raw_size;
}
