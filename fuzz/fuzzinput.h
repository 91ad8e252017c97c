#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The bytes as UTF-16 code units, so lone surrogates, NUL and every other unit occur.
inline QString fuzzText(const std::uint8_t *data, std::size_t size)
{
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}
