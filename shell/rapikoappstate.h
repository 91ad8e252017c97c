#pragma once

#include "bilingual.h"

#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

// State of the root: the interface language and the theme, neither stored on the machine.
class RapikoAppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The entry builds the root state.")

    Q_PROPERTY(bool _isEnglish READ _isEnglish NOTIFY isEnglishChanged)
    Q_PROPERTY(bool _isDarkMode READ _isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(Rapiko::Bilingual texts READ texts NOTIFY isEnglishChanged)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)

public:
    using QObject::QObject;

    static QString applicationTitle() { return QStringLiteral("Rapiko File"); }

    bool _isEnglish() const { return m_isEnglish; }
    bool _isDarkMode() const { return m_isDarkMode; }
    Bilingual texts() const { return Bilingual(m_isEnglish); }

    Q_INVOKABLE void _setLanguage(bool english);
    Q_INVOKABLE void _toggleTheme();

    // Indonesian first, English second.
    QString t(const QString &indonesian, const QString &english) const
    {
        return texts().t(indonesian, english);
    }

Q_SIGNALS:
    void isEnglishChanged();
    void isDarkModeChanged();
    // The store step of _setLanguage: the language is kept with the account. Sent for every call,
    // also when the language did not change.
    void languageStoreRequested(bool english);

private:
    bool m_isEnglish = false;
    bool m_isDarkMode = false;
};

} // namespace Rapiko
