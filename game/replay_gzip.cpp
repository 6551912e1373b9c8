// The replay's gzip wrapping, by zlib.
#include <zlib.h>

#include <cstdlib>

#include "game/replay.h"
#include "game/rules.h"

// Packs bytes into one gzip member and unpacks such a member, each in one call over buffers in
// memory, and takes a CRC-32 of the world as its save image. The packer hands back a malloc'd
// block for the caller to free, while the unpacker grows a block the caller owns and can pass in
// again.
uint32_t save_image_crc() {
    static unsigned char image[SAVE_FILE_SIZE];
    write_save_image(image);
    return (uint32_t)crc32(0L, image, SAVE_FILE_SIZE);
}

bool gzip_pack(const unsigned char *raw, size_t size, unsigned char **packed, size_t *packed_size) {
    z_stream stream{};
    // 15 bits of window and 16 for a gzip wrapper, which browsers' streams read too.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    // The worst case for this size and these settings, so the single deflate call below has room
    // to finish.
    const size_t bound = deflateBound(&stream, (uLong)size);
    *packed = (unsigned char *)std::malloc(bound);
    if (!*packed) {
        deflateEnd(&stream);
        return false;
    }
    stream.next_in = const_cast<unsigned char *>(raw);
    stream.avail_in = (uInt)size;
    stream.next_out = *packed;
    stream.avail_out = (uInt)bound;
    // Anything but Z_STREAM_END is a failure, yet *packed stays allocated then, so callers free it
    // either way.
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    *packed_size = stream.total_out;
    deflateEnd(&stream);
    return done;
}

bool gzip_unpack(const unsigned char *packed, size_t size, unsigned char **raw, size_t *raw_size,
                 size_t *raw_capacity, size_t max) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char *>(packed);
    stream.avail_in = (uInt)size;
    *raw_size = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (*raw_size == *raw_capacity) {
            const size_t capacity = *raw_capacity ? *raw_capacity * 2 : 512 * 1024;
            auto *grown = capacity <= max ? (unsigned char *)std::realloc(*raw, capacity) : nullptr;
            // The status is still Z_OK here, so whole comes out false; a failed realloc leaves the
            // old block with the caller.
            if (!grown) break;
            *raw = grown;
            *raw_capacity = capacity;
        }
        stream.next_out = *raw + *raw_size;
        stream.avail_out = (uInt)(*raw_capacity - *raw_size);
        status = inflate(&stream, Z_NO_FLUSH);
        *raw_size = *raw_capacity - stream.avail_out;
        // With no input left the error stands and ends the loop, which is how a member cut short
        // fails.
        if (status == Z_BUF_ERROR && stream.avail_in > 0) status = Z_OK; // out of room: grow
    }
    // One gzip member and nothing after it.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole;
}
