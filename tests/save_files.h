// Byte-level helpers for the save-file tests: whole files in and out, and a
// temporary folder that is removed with everything in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes read_file(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path &path, const Bytes &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        char pattern[] = "/tmp/starhold-test-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
};

// The game reads and writes its files in the current folder: while alive, that
// is a temporary folder of its own, and then the folder it was before.
struct InTempFolder {
    TempFolder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    InTempFolder() { std::filesystem::current_path(folder.path); }
    ~InTempFolder() { std::filesystem::current_path(previous); }
    InTempFolder(const InTempFolder &) = delete;
    InTempFolder &operator=(const InTempFolder &) = delete;
};
