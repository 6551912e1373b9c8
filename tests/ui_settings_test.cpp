// The settings' text: what it reads, what a damaged one falls back to, and
// that what it writes reads back the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/settings.h"

namespace {

// Checks the settings' text in both directions: text parsed into a Settings, and a Settings
// formatted and then parsed again. Tables pair a text with whether it is accepted and what the
// result must then hold; a refused text must give the defaults as a whole, along with a reason in
// the caller's buffer. One test works on the global settings, because page_address() takes its
// answer from there, and puts the former value back at the end.
constexpr char OWN[] = "http://127.0.0.1:8000/games/";

// The defaults with the marks as given and links to ADDRESS.
Settings linking_to(const char *address, int marks = 0) {
    Settings linking = DEFAULT_SETTINGS;
    linking.marks = marks;
    // An address too long for the field would be cut short here without notice, so ADDRESS must
    // fit it, ending zero included.
    std::snprintf(linking.page_address, sizeof linking.page_address, "%s", address);
    return linking;
}

TEST(Settings, ReadsKeyValueLinesAndFallsBackToTheDefaultsOnAnyFault) {
    const std::string too_long =
        "page_address=https://example.org/" + std::string(PAGE_ADDRESS_SIZE, 'a') + "\n";
    struct Case {
        const char *text;
        bool read;
        Settings expected;
    };
    // Several refused texts open with a good marks=1 and still expect the default marks: a fault
    // undoes the lines before it too.
    const Case cases[] = {
        {"", true, DEFAULT_SETTINGS},
        {"muted=1\nvolume=35\nmarks=1\nhint_shown=1\nspeech=1\n", true, {1, 35, 1, 1, 1}},
        {"marks=1\r\n\nvolume=100", true, {0, 100, 1, 0, 0}}, // a missing key keeps its default
        {"speech=2\n", false, DEFAULT_SETTINGS},
        {"marks=1\nvolume=101\n", false, DEFAULT_SETTINGS},
        {"marks=1\nvolume=loud\n", false, DEFAULT_SETTINGS},
        {"marks=1\nvolume=\n", false, DEFAULT_SETTINGS},
        {"marks=1\ncolour=red\n", false, DEFAULT_SETTINGS},
        {"marks 1\n", false, DEFAULT_SETTINGS},
        {"mark=1\n", false, DEFAULT_SETTINGS},
        {"\x01\xff\xfe", false, DEFAULT_SETTINGS},
        {"page_address=http://127.0.0.1:8000/games/\nmarks=1\n", true, linking_to(OWN, 1)},
        {"page_address=https://example.org\n", true, linking_to("https://example.org")},
        {"page_address=\n", false, DEFAULT_SETTINGS},
        {"page_address=ftp://example.org/\n", false, DEFAULT_SETTINGS},
        {"page_address=https://\n", false, DEFAULT_SETTINGS},
        {"page_address=https://example.org/#r=\n", false, DEFAULT_SETTINGS},
        {"page_address=https://example.org/my page\n", false, DEFAULT_SETTINGS},
        {too_long.c_str(), false, DEFAULT_SETTINGS},
    };
    for (const Case &c : cases) {
        // The nines show up a field that parsing leaves untouched, after a refusal as well, since
        // no expected value is 9.
        Settings read{9, 9, 9, 9, 9};
        char why[120] = "";
        EXPECT_EQ(parse_settings(c.text, &read, why, sizeof why), c.read) << c.text;
        EXPECT_TRUE(same_settings(read, c.expected)) << c.text;
        EXPECT_EQ(why[0] != '\0', !c.read) << c.text;
    }
}

TEST(Settings, WhatIsWrittenReadsBack) {
    for (const Settings &written : {Settings{1, 7, 1, 1, 1}, linking_to(OWN)}) {
        char text[SETTINGS_TEXT_SIZE];
        format_settings(written, text, sizeof text);
        Settings read;
        char why[120];
        ASSERT_TRUE(parse_settings(text, &read, why, sizeof why)) << why;
        EXPECT_TRUE(same_settings(read, written)) << text;
    }
}

// Links point at the published page unless the settings name another.
TEST(Settings, LinksPointAtThePageTheSettingsName) {
    const Settings kept = settings;
    settings = DEFAULT_SETTINGS;
    EXPECT_STREQ(page_address(), PUBLISHED_PAGE_ADDRESS);
    char text[SETTINGS_TEXT_SIZE];
    format_settings(settings, text, sizeof text);
    // The default address is written as no line at all, which reads back as the default.
    EXPECT_EQ(std::string(text).find("page_address"), std::string::npos) << text;
    settings = linking_to(OWN);
    EXPECT_STREQ(page_address(), OWN);
    settings = kept;
}

} // namespace

namespace {

TEST(Settings, KeyboardPlaysKeysTakeFreeKeysOnceEach) {
    struct Case {
        const char *text;
        bool read;
        int pause_key, keyboard_play;
    };
    const Case cases[] = {
        {"keyboard_play=1\n", true, ALLEGRO_KEY_SPACE, 1},
        {"key_pause=p\n", true, ALLEGRO_KEY_P, 0}, // any case
        {"key_pause=End\nmain_digits=1\n", true, ALLEGRO_KEY_END, 0},
        {"key_pause=S\n", false, ALLEGRO_KEY_SPACE, 0}, // the map's own save key
        {"key_pause=Q\n", false, ALLEGRO_KEY_SPACE, 0}, // already picks a star
        {"key_pause=\n", false, ALLEGRO_KEY_SPACE, 0},
        {"key_pause=Spaces\n", false, ALLEGRO_KEY_SPACE, 0},
        {"keyboard_play=2\n", false, ALLEGRO_KEY_SPACE, 0},
    };
    for (const Case &c : cases) {
        Settings read;
        char why[120] = "";
        EXPECT_EQ(parse_settings(c.text, &read, why, sizeof why), c.read) << c.text;
        EXPECT_EQ(read.keys[KEY_PAUSE], c.pause_key) << c.text;
        EXPECT_EQ(read.keyboard_play, c.keyboard_play) << c.text;
    }
    // Find takes Space, the pause key's default, while pause moves to P. If the find line is read
    // first, Space still looks taken at that moment, so a clash can be judged only with the whole
    // text read.
    Settings moved = DEFAULT_SETTINGS;
    moved.keys[KEY_FIND] = ALLEGRO_KEY_SPACE;
    moved.keys[KEY_PAUSE] = ALLEGRO_KEY_P;
    moved.main_digits = 1;
    char text[SETTINGS_TEXT_SIZE];
    format_settings(moved, text, sizeof text);
    Settings read;
    char why[120] = "";
    ASSERT_TRUE(parse_settings(text, &read, why, sizeof why)) << why;
    EXPECT_TRUE(same_settings(read, moved)) << text;
}

} // namespace
