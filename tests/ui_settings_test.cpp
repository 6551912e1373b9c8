// The settings' text: what it reads, what a damaged one falls back to, and
// that what it writes reads back the same.
#include <gtest/gtest.h>

#include "ui/settings.h"

namespace {

TEST(Settings, ReadsKeyValueLinesAndFallsBackToTheDefaultsOnAnyFault) {
    struct Case {
        const char *text;
        bool read;
        Settings expected;
    };
    const Case cases[] = {
        {"", true, DEFAULT_SETTINGS},
        {"muted=1\nvolume=35\nmarks=1\nhint_shown=1\n", true, {1, 35, 1, 1}},
        {"marks=1\r\n\nvolume=100", true, {0, 100, 1, 0}}, // a missing key keeps its default
        {"marks=1\nvolume=101\n", false, DEFAULT_SETTINGS},
        {"marks=1\nvolume=loud\n", false, DEFAULT_SETTINGS},
        {"marks=1\nvolume=\n", false, DEFAULT_SETTINGS},
        {"marks=1\ncolour=red\n", false, DEFAULT_SETTINGS},
        {"marks 1\n", false, DEFAULT_SETTINGS},
        {"mark=1\n", false, DEFAULT_SETTINGS},
        {"\x01\xff\xfe", false, DEFAULT_SETTINGS},
    };
    for (const Case &c : cases) {
        Settings read{9, 9, 9, 9};
        char why[120] = "";
        EXPECT_EQ(parse_settings(c.text, &read, why, sizeof why), c.read) << c.text;
        EXPECT_TRUE(same_settings(read, c.expected)) << c.text;
        EXPECT_EQ(why[0] != '\0', !c.read) << c.text;
    }
}

TEST(Settings, WhatIsWrittenReadsBack) {
    const Settings written{1, 7, 1, 1};
    char text[256];
    format_settings(written, text, sizeof text);
    Settings read;
    char why[120];
    ASSERT_TRUE(parse_settings(text, &read, why, sizeof why)) << why;
    EXPECT_TRUE(same_settings(read, written)) << text;
}

} // namespace
