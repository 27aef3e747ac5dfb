#include "pc/calendar.h"

#include <cstdio>
#include <ctime>

#include "host/time_text.h"

namespace sim {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
int64_t days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : DAYS[m - 1];
}

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t epoch_from_civil(const CivilTime& t) {
    return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime civil_from_epoch(int64_t epoch) {
    const int64_t z = floor_div(epoch, 86400) + 719468;
    const int64_t secs = epoch - floor_div(epoch, 86400) * 86400;
    const int64_t era = floor_div(z, 146097);
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::string local_time_text(int64_t epoch) {
    const CivilTime t = civil_from_epoch(epoch);
    const int64_t days = floor_div(epoch, 86400);
    const int weekday = static_cast<int>((((days + 4) % 7) + 7) % 7);  // 1970-01-01 was a Thursday
    char text[25];
    format_time_text(CalendarTime{t.year, t.month, t.day, weekday, t.hour, t.minute, t.second}, text);
    return text;
}

std::optional<int64_t> parse_local_time(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong.
    static constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:dd";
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
    if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12) return std::nullopt;
    if (t.day < 1 || t.day > days_in_month(t.year, t.month)) return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return epoch_from_civil(t);
}

int64_t host_local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return epoch_from_civil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec});
}

}  // namespace sim
