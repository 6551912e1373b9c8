// A folder of the fuzzer's own for the files it writes, removed with them when
// the fuzzer exits. Its path is absolute: libFuzzer's own paths may be relative.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string &fuzz_folder() {
    static std::string path;
    if (path.empty()) {
        char folder[] = "/tmp/starhold-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        path = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        });
    }
    return path;
}
