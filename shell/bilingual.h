#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace Rapiko {

// The bilingual chooser: every text is a pair, Indonesian first and English second. A state hands it
// to its view as a property that changes with the language, so a binding that calls t() follows the
// language without knowing about it.
class Bilingual
{
    Q_GADGET
    QML_VALUE_TYPE(bilingual)

public:
    Bilingual() = default;
    explicit Bilingual(bool english)
        : m_english(english)
    { }

    bool isEnglish() const { return m_english; }

    Q_INVOKABLE QString t(const QString &indonesian, const QString &english) const
    {
        return m_english ? english : indonesian;
    }

    friend bool operator==(Bilingual a, Bilingual b) { return a.m_english == b.m_english; }

private:
    bool m_english = false;
};

} // namespace Rapiko
