#pragma once

#include <QLocale>
#include <QString>

#include <vector>

namespace Rapiko {

// The interface language's way of writing numbers ("100.000" in Indonesian, "100,000" in English). It
// changes with the catalogue; QLocale's default stays US English for the toolkit's own texts.
QLocale interfaceLocale();
void setInterfaceLocale(const QLocale &locale);

// A text with a count: the active catalogue picks the plural form for n, and %n is written as the
// interface language writes numbers.
QString translateCount(const char *context, const char *source, qint64 n);
// The same in the context of a class with Q_OBJECT; source marked with QT_TR_N_NOOP.
template<typename T> QString trCount(const char *source, qint64 n)
{
    return translateCount(T::staticMetaObject.className(), source, n);
}

// A text kept to be shown later (a queued message, a dialog's message): its source text and arguments,
// translated each time it is read, so it follows a change of language. A text that is not the app's own,
// such as a path, is kept as it is.
class KeptText
{
public:
    KeptText() = default;
    // context and source as marked for lupdate (QT_TRANSLATE_NOOP or QT_TR_NOOP in the context's class);
    // n >= 0 makes it a text with a count.
    KeptText(const char *context, const char *source, qint64 n = -1);
    // The context of a class with Q_OBJECT, as its tr() has it.
    template<typename T> static KeptText of(const char *source, qint64 n = -1)
    {
        return KeptText(T::staticMetaObject.className(), source, n);
    }
    static KeptText verbatim(QString text);
    // The catalogue's translation of source, or otherwise (no translation in this language) the text as
    // it came: a service's own message, translated where the catalogue knows it.
    static KeptText translatedOr(const char *context, const char *source, QString otherwise);

    // Fills the next %1, %2, … of the translated text.
    KeptText arg(KeptText value) const;
    KeptText arg(const QString &value) const { return arg(verbatim(value)); }

    bool isEmpty() const { return !m_source && m_text.isEmpty(); }
    QString toString() const;

private:
    const char *m_context = nullptr;
    const char *m_source = nullptr;
    qint64 m_count = -1;
    QString m_text;
    std::vector<KeptText> m_args;
};

} // namespace Rapiko
