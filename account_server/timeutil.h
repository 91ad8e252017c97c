#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace accountserver {

// Times are kept as microseconds since the Unix epoch, UTC.
using Micros = std::int64_t;

constexpr Micros microsPerSecond = 1'000'000;

Micros nowMicros();

// "2026-01-05T09:12:44.1234Z": RFC 3339 with the fraction trimmed of trailing zeros, as the auth API writes
// it.
std::string formatRfc3339(Micros time);

// "2026-01-05T09:12:44.1234+00:00": a timestamptz as the REST API renders it in a UTC session.
std::string formatTimestamptz(Micros time);

// The range of instants that are read and written with four-digit years: 0001-01-01 to 9999-12-31 UTC.
Micros earliestTime();
Micros latestTime();

// Reads an ISO 8601 date-time as a timestamptz column accepts it: "YYYY-MM-DD", a 'T' or space,
// "HH:MM[:SS[.f]]", then "Z", "+HH", "+HHMM" or "+HH:MM" (UTC when absent). Returns nothing for any other
// text and for instants outside earliestTime() to latestTime(), so whatever it returns formats back into
// text it reads.
std::optional<Micros> parseTimestamptz(std::string_view text);

} // namespace accountserver
