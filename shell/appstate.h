#pragma once

#include "bilingual.h"

#include <QObject>
#include <QQmlEngine>

namespace Rapiko {

// The interface language and the theme, neither stored on the machine. One per engine, built by the app's
// objects; every view reads it as the singleton AppState instead of having it handed down.
class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isEnglish READ isEnglish NOTIFY isEnglishChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(Rapiko::Bilingual texts READ texts NOTIFY isEnglishChanged)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)

public:
    // No default: QML must take the engine's state through create(), never build its own.
    explicit AppState(QObject *parent);
    static AppState *create(QQmlEngine *engine, QJSEngine *);

    static QString applicationTitle() { return QStringLiteral("Rapiko File"); }

    bool isEnglish() const { return m_isEnglish; }
    bool isDarkMode() const { return m_isDarkMode; }
    Bilingual texts() const { return Bilingual(m_isEnglish); }

    Q_INVOKABLE void setLanguage(bool english);
    Q_INVOKABLE void toggleTheme();

    // Indonesian first, English second.
    QString t(const QString &indonesian, const QString &english) const
    {
        return texts().t(indonesian, english);
    }

Q_SIGNALS:
    void isEnglishChanged();
    void isDarkModeChanged();
    // The store step of setLanguage: the language is kept with the account. Sent for every call, also when
    // the language did not change.
    void languageStoreRequested(bool english);

private:
    bool m_isEnglish = false;
    bool m_isDarkMode = false;
};

} // namespace Rapiko
