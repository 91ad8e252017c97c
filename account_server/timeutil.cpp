/*
 * Converts between microseconds since the Unix epoch and UTC date-time text. Formatting splits an
 * instant into whole days and time of day, turns the days into a proleptic Gregorian date, and
 * prints up to six fraction digits with trailing zeros dropped, ending in "Z" or "+00:00". Parsing
 * walks the text with a small cursor class. It reads a date, an optional time and an optional
 * offset, refuses impossible fields, and keeps results within earliestTime and latestTime, which
 * are years 1 through 9999.
 */
#include "timeutil.h"

#include <chrono>
#include <cstdio>

namespace accountserver {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // The year is counted from March so the leap day falls last. Trace for year 1970, month 1, day
    // 1: year becomes 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080. That gives 4 ×
    // 146097 + 135080 − 719468 = 0.
    year -= month <= 2;
    // Plain division truncates toward zero, so negative years are shifted by 399 first to make era
    // round down.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDate civilFromDays(std::int64_t days)
{
    // The shift makes day 0 the start of a 400-year era that begins in March, matching
    // daysFromCivil; month and year are moved back to January-based at the end.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return { static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day };
}

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(std::int64_t year, unsigned month)
{
    // month must be 1 to 12 because it indexes days[month - 1]. parseTimestamptz checks the range
    // before calling, through short-circuit ||.
    static constexpr unsigned days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::string format(Micros time, std::string_view zoneSuffix)
{
    // % keeps the sign of time, so a negative remainder is moved up by one day. For time = −1 µs,
    // days becomes −1 and rest 86399999999, which prints 23:59:59.999999 of the day before the
    // epoch.
    Micros days = time / (86400 * microsPerSecond);
    Micros rest = time % (86400 * microsPerSecond);
    if (rest < 0) {
        rest += 86400 * microsPerSecond;
        --days;
    }
    const CivilDate date = civilFromDays(days);
    const Micros seconds = rest / microsPerSecond;
    const Micros fraction = rest % microsPerSecond;

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
        static_cast<long long>(date.year), date.month, date.day, static_cast<long long>(seconds / 3600),
        static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    std::string text = buffer;
    // For example, fraction 500000 prints ".500000" and is trimmed to ".5". A whole second prints
    // no fraction at all.
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        while (digits.back() == '0')
            digits.pop_back();
        text += digits;
    }
    text += zoneSuffix;
    return text;
}

// A forward-only cursor. peek returns '\0' at the end, so every digit or character test fails
// there instead of reading past the text.
class Reader
{
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    { }

    bool atEnd() const { return m_pos == m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    std::optional<int> digits(std::size_t count)
    {
        // Requires exactly count digits, so "7" where two are expected fails rather than being
        // read as 07.
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = peek();
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
            ++m_pos;
        }
        return value;
    }

    // Fraction digits after the dot, rounded to microseconds.
    std::optional<Micros> fraction()
    {
        // Only the seventh digit decides rounding, and later digits are ignored. ".1234567" gives
        // 123457, and ".5" gives 500000. ".9999995" gives 1000000, a whole second, which
        // parseTimestamptz simply adds.
        Micros micros = 0;
        int count = 0;
        bool roundUp = false;
        while (peek() >= '0' && peek() <= '9') {
            const int digit = m_text[m_pos++] - '0';
            if (count < 6)
                micros = micros * 10 + digit;
            else if (count == 6)
                roundUp = digit >= 5;
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        for (int i = count; i < 6; ++i)
            micros *= 10;
        return micros + (roundUp ? 1 : 0);
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

// Reads the system clock, so the result follows any adjustment of the wall clock.
Micros nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatRfc3339(Micros time)
{
    return format(time, "Z");
}

std::string formatTimestamptz(Micros time)
{
    return format(time, "+00:00");
}

// The date is required and its year must be exactly four digits. A time may follow 'T' or a space,
// with seconds and fraction optional. With no time the instant is midnight, and with no zone it is
// UTC.
std::optional<Micros> parseTimestamptz(std::string_view text)
{
    Reader in(text);
    const auto year = in.digits(4);
    if (!year || !in.accept('-'))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.accept('-'))
        return std::nullopt;
    const auto day = in.digits(2);
    // There is no year 0 to write, so none is read either, whatever the offset.
    if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1
        || static_cast<unsigned>(*day) > daysInMonth(*year, static_cast<unsigned>(*month)))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    Micros fraction = 0;
    if (in.accept('T') || in.accept(' ')) {
        const auto h = in.digits(2);
        if (!h || !in.accept(':'))
            return std::nullopt;
        const auto m = in.digits(2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        if (in.accept(':')) {
            const auto s = in.digits(2);
            if (!s)
                return std::nullopt;
            second = *s;
            if (in.accept('.')) {
                const auto f = in.fraction();
                if (!f)
                    return std::nullopt;
                fraction = *f;
            }
        }
        // Field limits are checked after reading, so second 60 (a leap second) is refused.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    // Accepted zones are "Z", "z", "+hh", "+hh:mm" and "+hhmm", and the same forms with '-'.
    int offsetMinutes = 0;
    if (in.accept('Z') || in.accept('z')) {
    } else if (in.peek() == '+' || in.peek() == '-') {
        const int sign = in.peek() == '-' ? -1 : 1;
        in.accept(in.peek());
        const auto oh = in.digits(2);
        if (!oh)
            return std::nullopt;
        int om = 0;
        if (in.accept(':')) {
            const auto m = in.digits(2);
            if (!m)
                return std::nullopt;
            om = *m;
        } else if (!in.atEnd()) {
            const auto m = in.digits(2);
            if (!m)
                return std::nullopt;
            om = *m;
        }
        if (*oh > 15 || om > 59)
            return std::nullopt;
        offsetMinutes = sign * (*oh * 60 + om);
    }
    if (!in.atEnd())
        return std::nullopt;

    const std::int64_t days
        = daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // Subtracting the offset converts local time to UTC: "+02:00" gives offsetMinutes 120, so the
    // instant is 7200 seconds earlier than the written clock time.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    const Micros time = seconds * microsPerSecond + fraction;
    // An offset or a rounded fraction can carry the instant out of the years that are written back.
    if (time < earliestTime() || time > latestTime())
        return std::nullopt;
    return time;
}

Micros earliestTime()
{
    // The first microsecond of year 1 in UTC, the lower bound that parseTimestamptz enforces.
    return daysFromCivil(1, 1, 1) * 86400 * microsPerSecond;
}

Micros latestTime()
{
    // One microsecond before year 10000 begins, which is the last instant whose year still fits
    // four digits.
    return daysFromCivil(10000, 1, 1) * 86400 * microsPerSecond - 1;
}

} // namespace accountserver
