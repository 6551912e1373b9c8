// Replay links' text: base64url as RFC 4648 gives it, the fragment's parts and
// its moment, and which of a program's arguments are links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/replay_link.h"
#include "game/state.h"

namespace {

constexpr uint64_t SECOND = TICKS_PER_SECOND;

TEST(ReplayLink, AFragmentCarriesTheBytesInBase64urlAndTheMomentInWholeSeconds) {
    struct Case {
        std::string bytes;
        uint64_t moment;
        const char *fragment;
    };
    // Three bytes make four characters, and a leftover byte or two make two or three, with no
    // padding. The moment is rounded down and left out at zero, and minutes run past 59 instead of
    // turning into hours.
    const Case cases[] = {
        {"f", 0, "#r=Zg"}, // RFC 4648's vectors, without their padding
        {"fo", 0, "#r=Zm8"},
        {"foo", 0, "#r=Zm9v"},
        {"foob", 0, "#r=Zm9vYg"},
        {"fooba", 0, "#r=Zm9vYmE"},
        {"foobar", 0, "#r=Zm9vYmFy"},
        {"\xfb\xff\xbf\xfe", 0, "#r=-_-__g"}, // the two characters where base64url differs
        {"foo", SECOND - 1, "#r=Zm9v"},       // under a second: the start
        {"foo", SECOND, "#r=Zm9v&t=0:01"},
        {"foo", (61 * 60 + 1) * SECOND + SECOND - 1, "#r=Zm9v&t=61:01"},
        {"foo", 2 * 60 * 60 * SECOND, "#r=Zm9v&t=120:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fragment);
        // The caller owns both the fragment and the bytes read back from it, and releases them
        // with free.
        char *fragment =
            replay_link_fragment((const unsigned char *)c.bytes.data(), c.bytes.size(), c.moment);
        ASSERT_NE(fragment, nullptr);
        EXPECT_STREQ(fragment, c.fragment);
        LinkContent read;
        char why[256] = "";
        ASSERT_TRUE(read_replay_link(fragment, &read, why, (int)sizeof why)) << why;
        EXPECT_EQ(std::string((const char *)read.packed, read.size), c.bytes);
        // Dividing and multiplying back drops the part of a second that the link can't hold.
        EXPECT_EQ(read.moment, c.moment / SECOND * SECOND);
        std::free(read.packed);
        std::free(fragment);
    }
}

TEST(ReplayLink, ALinkIsReadFromItsFragmentAndRefusedWhenItHoldsNoReplayOrIsCutOrDamaged) {
    struct Case {
        std::string text;
        const char *bytes;  // null: refused
        uint64_t moment;    // or what why says
        const char *reason; // part of why
    };
    // This would decode to 3 * (LINK_PACKED_LIMIT / 3 + 2) bytes, at least 4 over the limit even
    // after the division rounds down. The length is a multiple of 4 and A is a valid character, so
    // size is the only ground for refusal.
    const std::string too_long(4 * (LINK_PACKED_LIMIT / 3 + 2), 'A');
    // Character positions count from 0, so the plus sign in Zm+v is character 2. Three characters
    // carry 18 bits, two bytes and 2 spare bits that must be zero: Zm8 meets that and Zm9 doesn't.
    // Seconds need two digits and stay below 60.
    const Case cases[] = {
        {"https://example.org/starhold/#r=Zm9v", "foo", 0, ""},
        {"#t=1:05&r=Zm9v", "foo", 65 * SECOND, ""},
        {"#k=v&r=Zm9v&t=0:00&z", "foo", 0, ""}, // other parts are passed over
        {"#r=Zm9v&r=Zg", "foo", 0, ""},         // the first of a key counts
        {"https://example.org/starhold/", nullptr, 0, "no r="},
        {"https://example.org/starhold/#rr=Zm9v", nullptr, 0, "no r="},
        {"#r=", nullptr, 0, "0 characters"},
        {"#r=Zm9vY", nullptr, 0, "5 characters"}, // cut one short of a byte
        {"#r=Zm9", nullptr, 0, "ends between bytes"},
        {"#r=Zm+v", nullptr, 0, "character 2"},
        {"#r=Zm9v%41", nullptr, 0, "character 4"},
        {"#r=" + too_long, nullptr, 0, "characters of base64url"},
        {"#r=Zm9v&t=1:60", nullptr, 0, "\"1:60\" is not minutes:seconds"},
        {"#r=Zm9v&t=1:5", nullptr, 0, "\"1:5\""},
        {"#r=Zm9v&t=:05", nullptr, 0, "\":05\""},
        {"#r=Zm9v&t=65", nullptr, 0, "\"65\""},
        {"#r=Zm9v&t=-1:00", nullptr, 0, "\"-1:00\""},
        {"#r=Zm9v&t=1:05x", nullptr, 0, "\"1:05x\""},
        {"#r=Zm9v&t=1234567:00", nullptr, 0, "\"1234567:00\""},
    };
    for (const Case &c : cases) {
        // The oversized case would flood the trace, so only its start is shown.
        SCOPED_TRACE(c.text.substr(0, 60));
        LinkContent read{};
        char why[256] = "";
        ASSERT_EQ(read_replay_link(c.text.c_str(), &read, why, (int)sizeof why), c.bytes != nullptr)
            << why;
        if (c.bytes) {
            EXPECT_EQ(std::string((const char *)read.packed, read.size), c.bytes);
            EXPECT_EQ(read.moment, c.moment);
        } else {
            EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << why;
            EXPECT_EQ(read.packed, nullptr);
        }
        // A refused link leaves packed null, which free accepts, so both outcomes can share this
        // line.
        std::free(read.packed);
    }
}

TEST(ReplayLink, AnArgumentIsALinkWhenItStartsWithThePagesAddressOrHasAReplayFragment) {
    constexpr char ADDRESS[] = "https://example.org/starhold/";
    struct Case {
        const char *text;
        const char *address;
        bool link;
    };
    // Either ground is enough: the page's address at the start, even with no r= part, or an r= key
    // after a #. Without an address only the second counts. This is looser than reading, since the
    // bare page address counts as a link here but read_replay_link refuses it.
    const Case cases[] = {
        {"https://example.org/starhold/", ADDRESS, true},
        {"https://example.org/starhold/index.html#t=1:00", ADDRESS, true},
        {"https://elsewhere.example/#r=Zm9v", ADDRESS, true},
        {"https://elsewhere.example/#t=1:00&r=Zm9v", nullptr, true},
        {"https://example.org/starhold/", nullptr, false},
        {"https://elsewhere.example/", ADDRESS, false},
        {"match.starhold-replay", ADDRESS, false},
        {"/home/me/replays/#1.starhold-replay", ADDRESS, false},
        {"r=Zm9v", ADDRESS, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names_replay_link(c.text, c.address), c.link) << c.text;
}

TEST(ReplayLink, AMomentShowsAsMinutesAndSeconds) {
    struct Case {
        uint64_t ticks;
        const char *shown;
    };
    // Seconds round down, so one tick short of a second still shows 0:00. Two hours show as 120
    // minutes, the same form a link's t= part uses.
    const Case cases[] = {{0, "0:00"},
                          {SECOND - 1, "0:00"},
                          {59 * SECOND, "0:59"},
                          {61 * SECOND, "1:01"},
                          {2 * 60 * 60 * SECOND, "120:00"}};
    for (const Case &c : cases) {
        char shown[32];
        format_moment(shown, (int)sizeof shown, c.ticks);
        EXPECT_STREQ(shown, c.shown) << c.ticks;
    }
}

} // namespace
