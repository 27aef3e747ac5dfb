// Calendar time of the simulated PC and its texts.
#include <gtest/gtest.h>

#include "pc/calendar.h"

namespace {

// Converts between local time texts, seconds since 1970 and calendar fields, and checks each
// direction against fixed dates. The printed form is 24 characters with the day padded by a space,
// while the parser also takes a lower-case t as separator.
TEST(Calendar, LocalTimeTextHasTheFixedShape) {
    struct Case {
        const char* start;
        const char* text;
    };
    const Case cases[] = {
        {"2026-12-21T08:38:04", "Mon Dec 21 08:38:04 2026"},
        {"1980-01-01T00:00:00", "Tue Jan  1 00:00:00 1980"},
        {"2000-02-29T23:59:59", "Tue Feb 29 23:59:59 2000"},
        {"2099-12-31T12:00:00", "Thu Dec 31 12:00:00 2099"},
        {"2024-07-04t09:05:00", "Thu Jul  4 09:05:00 2024"},
    };
    for (const Case& c : cases) {
        const auto epoch = sim::parse_local_time(c.start);
        ASSERT_TRUE(epoch) << c.start;
        EXPECT_EQ(sim::local_time_text(*epoch), c.text);
        EXPECT_EQ(sim::local_time_text(*epoch).size(), 24u);
    }
}

// Accepted years run from 1980 to 2099, and fields need their exact width, real calendar values
// and nothing after the seconds: 2026 is no leap year, and a trailing Z is refused.
TEST(Calendar, StartTimesThatAreNotRealTimesAreRefused) {
    for (const char* bad : {"", "2026-12-21", "2026-12-21 08:38:04", "2026-13-01T00:00:00",
                            "2026-02-29T00:00:00", "2026-04-31T00:00:00", "2026-12-21T24:00:00",
                            "2026-12-21T08:60:00", "1979-12-31T23:59:59", "2100-01-01T00:00:00",
                            "2026-1-21T08:38:04", "+026-12-21T08:38:04", "2026-12-21T08:38:04Z"}) {
        EXPECT_FALSE(sim::parse_local_time(bad)) << bad;
    }
}

// Covers 1970, the first second of 1980, the end of 29 February 2000 and the last second of 2099,
// which no longer fits a signed 32-bit integer.
TEST(Calendar, EpochAndCivilTimeRoundTrip) {
    for (const int64_t epoch : {int64_t{0}, int64_t{315532800}, int64_t{951868799}, int64_t{1797842284},
                                int64_t{4102444799}}) {
        EXPECT_EQ(sim::epoch_from_civil(sim::civil_from_epoch(epoch)), epoch);
    }
}

}  // namespace
