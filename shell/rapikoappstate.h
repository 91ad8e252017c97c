#pragma once

#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

// State of the root: the interface language and the theme, neither stored on the machine.
class RapikoAppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool _isEnglish READ _isEnglish NOTIFY isEnglishChanged)
    Q_PROPERTY(bool _isDarkMode READ _isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)

public:
    using QObject::QObject;

    static QString applicationTitle() { return QStringLiteral("Rapiko File"); }

    bool _isEnglish() const { return m_isEnglish; }
    bool _isDarkMode() const { return m_isDarkMode; }

    Q_INVOKABLE void _setLanguage(bool english);
    Q_INVOKABLE void _toggleTheme();

    // The bilingual chooser: Indonesian first, English second.
    Q_INVOKABLE QString t(const QString &indonesian, const QString &english) const;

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
