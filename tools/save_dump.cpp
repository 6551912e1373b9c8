// starhold-sim --dump and --set.
#include "tools/save_dump.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/rules.h"
#include "game/save_layout.h"
#include "game/state.h"

// Prints a save as JSON or overwrites one word in it, working on the file's bytes without loading
// a game. Both tasks read the file through read_save_file, which accepts only a whole save of the
// right size. dump_save then walks SAVE_BLOCKS with a running offset, printing words directly and
// passing tables to the matching entry of TABLES, whose functions copy out one record at a time.
// The JSON is written piece by piece to standard output, so the order of the print calls is the
// format.
bool read_save_file(const char *path, unsigned char *image) {
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
        return false;
    }
    // With an item size of 1 the result is a byte count, so a short file reports its real length
    // to the size check.
    const long size = (long)std::fread(image, 1, SAVE_FILE_SIZE, file);
    // One more byte is tried only when the buffer was filled. A file that is too long counts as
    // SAVE_FILE_SIZE + 1 however long it is, which is enough to have it refused without reading
    // the rest.
    const bool longer = size == SAVE_FILE_SIZE && std::fgetc(file) != EOF;
    std::fclose(file);
    char why[160];
    if (!save_size_valid(longer ? size + 1 : size, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: rejected: %s\n", path, why);
        return false;
    }
    return true;
}

// Copies the record out because a byte buffer need not be aligned for T, and reading it through a
// cast pointer would break the aliasing rules. T must be trivially copyable and laid out as in the
// file, since sizeof(T) is also the stride: record 2 of a 20-byte type starts at byte 40.
template <typename T> static T record(const unsigned char *table, int index) {
    T value;
    std::memcpy(&value, table + (long)index * (long)sizeof(T), sizeof value);
    return value;
}

// Exact: every float is a double, and 17 digits give that double back.
// Non-finite values as Python's json module writes them.
static void print_float(float value) {
    if (std::isnan(value))
        std::fputs("NaN", stdout);
    else if (std::isinf(value))
        std::fputs(value > 0 ? "Infinity" : "-Infinity", stdout);
    else
        std::printf("%.17g", (double)value);
}

// The name up to its terminator (all of it when there is none); bytes outside
// printable ASCII as \u00XX, which reads back as the same Latin-1 character.
static void print_name(const char (&name)[STAR_NAME_SIZE]) {
    std::putchar('"');
    for (int k = 0; k < STAR_NAME_SIZE && name[k] != '\0'; k++) {
        const unsigned char c = (unsigned char)name[k];
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c < 0x20 || c >= 0x7f)
            std::printf("\\u%04x", c);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

static void print_ints(const int32_t *values, int count) {
    std::putchar('[');
    for (int k = 0; k < count; k++)
        std::printf("%s%" PRId32, k ? ", " : "", values[k]);
    std::putchar(']');
}

static void print_star(const unsigned char *table, int i) {
    const Star s = record<Star>(table, i);
    std::fputs("{\"name\": ", stdout);
    print_name(s.name);
    std::fputs(", \"x\": ", stdout);
    print_float(s.x);
    std::fputs(", \"y\": ", stdout);
    print_float(s.y);
    std::printf(", \"owner\": %" PRId32 ", \"radius\": ", s.owner);
    print_float(s.radius);
    std::printf(", \"production\": %" PRId32 ", \"base_production\": %" PRId32
                ", \"ships\": %" PRId32 "}",
                s.production, s.base_production, s.ships);
}

// Looks at the raw bytes and not at the owner. A slot freed by setting only its owner to 0, as
// clear_fleets in signature.cpp does, is therefore still listed with its old position and target.
static bool slot_used(const unsigned char *table, int slot) {
    const unsigned char *bytes = table + (long)slot * (long)sizeof(Fleet);
    for (size_t k = 0; k < sizeof(Fleet); k++)
        if (bytes[k] != 0) return true;
    return false;
}

// The slot number is printed because unused slots are left out, so a fleet's place in the JSON
// array is not its index in the table.
static void print_fleet(const unsigned char *table, int slot) {
    const Fleet f = record<Fleet>(table, slot);
    std::printf("{\"slot\": %d, \"owner\": %" PRId32 ", \"x\": %" PRId32 ", \"y\": %" PRId32
                ", \"target_x\": %" PRId32 ", \"target_y\": %" PRId32 ", \"target_star\": %" PRId32
                ", \"ships\": %" PRId32 ", \"retreat_flag\": %u, \"padding\": [%u, %u, %u]}",
                slot, f.owner, f.x, f.y, f.target_x, f.target_y, f.target_star, f.ships,
                f.retreat_flag, f.padding[0], f.padding[1], f.padding[2]);
}

static void print_empire(const unsigned char *table, int e) {
    const Empire m = record<Empire>(table, e);
    std::printf("{\"home_star\": %" PRId32 ", \"star_tally\": %" PRId32
                ", \"production_tally\": %" PRId32 ", \"reserved\": %" PRId32 ", \"grievance\": ",
                m.home_star, m.star_tally, m.production_tally, m.reserved);
    print_ints(m.grievance, EMPIRE_SLOTS);
    std::fputs(", \"goodwill\": ", stdout);
    print_ints(m.goodwill, EMPIRE_SLOTS);
    std::putchar('}');
}

static void print_order(const unsigned char *table, int i) {
    const StandingOrder o = record<StandingOrder>(table, i);
    std::printf("{\"target_star\": %" PRId32 ", \"target_owner\": %" PRId32
                ", \"if_over\": %" PRId32 ", \"send\": %" PRId32 ", \"bump\": %" PRId32 "}",
                o.target_star, o.target_owner, o.if_over, o.send, o.bump);
}

// Ties a table's name in SAVE_BLOCKS to the functions that print its records. Both functions get
// the start of the table and an index, and find the record themselves.
struct TablePrinter {
    const char *block;
    // print_table trusts this count and does not compare it with the block's size, so it must
    // match the number of records the save holds.
    int records;
    void (*print)(const unsigned char *table, int index);
    bool (*shown)(const unsigned char *table, int index); // null: every record
};

static const TablePrinter TABLES[] = {
    {"stars", STAR_COUNT, print_star, nullptr},
    {"fleets", FLEET_SLOTS, print_fleet, slot_used},
    {"empires", EMPIRE_SLOTS, print_empire, nullptr},
    {"standing_orders", STAR_COUNT, print_order, nullptr},
};

static void print_table(const TablePrinter &table, const unsigned char *at) {
    std::fputs("[", stdout);
    const char *separator = "\n    ";
    for (int i = 0; i < table.records; i++) {
        // Skipping comes before the separator is written, so a hidden record leaves no stray comma
        // behind.
        if (table.shown && !table.shown(at, i)) continue;
        std::fputs(separator, stdout);
        table.print(at, i);
        // Only the first printed record goes without a comma, whatever its index. If none is
        // printed, the output is still a valid empty array.
        separator = ",\n    ";
    }
    std::fputs("\n  ]", stdout);
}

static const TablePrinter *printer_of(const char *block) {
    for (const TablePrinter &table : TABLES)
        if (std::strcmp(table.block, block) == 0) return &table;
    return nullptr;
}

// Shared by both tasks and overwritten by each read, so nothing may keep a pointer into it across
// calls.
static unsigned char image[SAVE_FILE_SIZE];

int dump_save(const char *path) {
    if (!read_save_file(path, image)) return 2;
    long offset = 0;
    // The first separator also opens the object. It is printed only after the save was read, so a
    // refused file leaves standard output empty.
    const char *separator = "{\n";
    for (const SaveBlock &block : SAVE_BLOCKS) {
        std::printf("%s  \"%s\": ", separator, block.name);
        if (block.word) {
            std::printf("%" PRId32, record<int32_t>(image + offset, 0));
        } else {
            const TablePrinter *table = printer_of(block.name);
            if (!table) std::abort(); // a table was added to the save without its printer
            print_table(*table, image + offset);
        }
        // Words and tables both advance the offset. It stays right only while SAVE_BLOCKS lists
        // every block in file order with its exact size.
        offset += block.size;
        separator = ",\n";
    }
    std::fputs("\n}\n", stdout);
    return 0;
}

int set_save_word(const char *path, const char *name, const char *value) {
    const SaveBlock *block = save_block(name);
    if (!block || !block->word) {
        std::fprintf(stderr, "starhold-sim: %s is not a saved word\n", name);
        return 2;
    }
    char *end = nullptr;
    errno = 0;
    const long long number = std::strtoll(value, &end, 10);
    // errno catches numbers too large even for long long, and the range test the rest: 2147483647
    // is accepted, 2147483648 refused.
    if (errno || end == value || *end != '\0' || number < INT32_MIN || number > INT32_MAX) {
        std::fprintf(stderr, "starhold-sim: %s is not a 32-bit number\n", value);
        return 2;
    }
    // Read only for the size check: the image is not used afterwards, but a file that is no save
    // is refused before anything is written to it.
    if (!read_save_file(path, image)) return 2;
    const int32_t word = (int32_t)number;
    // The mode r+b opens an existing file without emptying it, so only the bytes of the one word
    // change.
    FILE *file = std::fopen(path, "r+b");
    bool written = file && std::fseek(file, save_offset(name), SEEK_SET) == 0 &&
                   std::fwrite(&word, sizeof word, 1, file) == 1;
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write: %s\n", path, std::strerror(errno));
        return 1;
    }
    return 0;
}
