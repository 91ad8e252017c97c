#pragma once

#include <QString>

namespace Rapiko {

// A text as a person reads it, in both languages of the interface, kept whole so that it can be
// chosen again when the language changes.
struct TextPair
{
    QString indonesian;
    QString english;

    const QString &chosen(bool english) const { return english ? this->english : indonesian; }

    friend TextPair operator+(const TextPair &a, const TextPair &b)
    {
        return { a.indonesian + b.indonesian, a.english + b.english };
    }
    friend bool operator==(const TextPair &, const TextPair &) = default;
};

// A count with each language's digit grouping: "100.000" and "100,000".
TextPair countText(qint64 count);

} // namespace Rapiko
