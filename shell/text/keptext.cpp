/*
 * Keeps the interface's number locale in one function-local static and builds translated texts on
 * demand. KeptText stores context, source, count, fallback text and arguments, and builds the
 * string only in toString(), so each read uses the catalogue loaded at that moment.
 */
#include "keptext.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace Rapiko {

namespace {

QLocale &numbers()
{
    static QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

} // namespace

QLocale interfaceLocale()
{
    return numbers();
}

void setInterfaceLocale(const QLocale &locale)
{
    numbers() = locale;
}

QString translateCount(const char *context, const char *source, qint64 n)
{
    // translate() takes an int: a negative count picks the form for 0, a larger one INT_MAX. For n
    // = 1500 it writes "1500", which becomes "1.500" under Indonesian.
    const int chosen = int(std::clamp<qint64>(n, 0, std::numeric_limits<int>::max()));
    QString text = QCoreApplication::translate(context, source, nullptr, chosen);
    // translate() writes %n as bare digits; the interface language groups them.
    if (chosen >= 1000)
        text.replace(QString::number(chosen), interfaceLocale().toString(chosen));
    return text;
}

KeptText::KeptText(const char *context, const char *source, qint64 n)
    : m_context(context)
    , m_source(source)
    , m_count(n)
{ }

KeptText KeptText::verbatim(QString text)
{
    KeptText kept;
    kept.m_text = std::move(text);
    return kept;
}

KeptText KeptText::translatedOr(const char *context, const char *source, QString otherwise)
{
    KeptText kept(context, source);
    kept.m_text = std::move(otherwise);
    return kept;
}

KeptText KeptText::arg(KeptText value) const
{
    KeptText filled = *this;
    filled.m_args.push_back(std::move(value));
    return filled;
}

QString KeptText::toString() const
{
    if (!m_source)
        return m_text;
    QString text = m_count >= 0 ? translateCount(m_context, m_source, m_count)
                                : QCoreApplication::translate(m_context, m_source);
    // A result equal to the source means the catalogue has no translation, so the text kept by
    // translatedOr is used.
    if (!m_text.isEmpty() && text == QLatin1StringView(m_source))
        text = m_text;
    // All at once, so a value that holds %2 is not filled in turn.
    switch (m_args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(m_args[0].toString());
    case 2:
        return text.arg(m_args[0].toString(), m_args[1].toString());
    default:
        return text.arg(m_args[0].toString(), m_args[1].toString(), m_args[2].toString());
    }
}

} // namespace Rapiko
