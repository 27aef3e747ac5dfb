/*
 * Turns date and time fields, a signed count of seconds and text into one another. The conversions
 * are plain std::chrono arithmetic with no time zone; only host_local_time_now asks the host for
 * its zone. Parsing checks the shape first, then the ranges, and only then hands the fields to
 * epoch_from_civil, which itself refuses nothing.
 */
#include "pc/calendar.h"

#include <chrono>
#include <ctime>

#include "host/time_text.h"

namespace sim {

namespace chrono = std::chrono;

namespace {

// The day an epoch second lies in, and the seconds since its midnight.
chrono::sys_days day_of(int64_t epoch) {
    // Rounds down, not towards zero: second -1 belongs to 1969-12-31, and the time of day stays
    // non-negative.
    return chrono::floor<chrono::days>(chrono::sys_seconds{chrono::seconds{epoch}});
}

}  // namespace

int64_t epoch_from_civil(const CivilTime& t) {
    // Days past the end of a month run on into the next, as ever.
    const chrono::sys_days day{chrono::year{t.year} / t.month / t.day};
    // Hours, minutes and seconds are plain sums, so 24:00:00 becomes midnight of the next day. The
    // month gets no such carry and must be 1-12.
    const chrono::seconds time = chrono::hours{t.hour} + chrono::minutes{t.minute} + chrono::seconds{t.second};
    return (chrono::sys_seconds{day} + time).time_since_epoch().count();
}

CivilTime civil_from_epoch(int64_t epoch) {
    const chrono::sys_days day = day_of(epoch);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss time{chrono::seconds{epoch} - day.time_since_epoch()};
    return CivilTime{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
                     static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

std::string local_time_text(int64_t epoch) {
    const CivilTime t = civil_from_epoch(epoch);
    const int weekday = static_cast<int>(chrono::weekday{day_of(epoch)}.c_encoding());  // 0: Sunday
    // 24 characters and the terminating zero.
    char text[25];
    format_time_text(CalendarTime{t.year, t.month, t.day, weekday, t.hour, t.minute, t.second}, text);
    return text;
}

std::optional<int64_t> parse_local_time(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    static constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:dd";
    // Equal length keeps every index below inside the text.
    if (text.size() != SHAPE.size()) return std::nullopt;
    for (size_t i = 0; i < SHAPE.size(); ++i) {
        const bool want_digit = SHAPE[i] == 'd';
        const bool is_digit = text[i] >= '0' && text[i] <= '9';
        if (want_digit != is_digit) return std::nullopt;
        if (!want_digit && text[i] != SHAPE[i] && !(SHAPE[i] == 'T' && text[i] == 't')) return std::nullopt;
    }
    auto number = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    CivilTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (t.year < 1980 || t.year > 2099) return std::nullopt;
    // Needed because epoch_from_civil would quietly turn 2023-02-29 into March 1.
    if (!(chrono::year{t.year} / t.month / t.day).ok()) return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return epoch_from_civil(t);
}

int64_t host_local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return epoch_from_civil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec});
}

}  // namespace sim
