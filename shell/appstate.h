#pragma once

#include "bilingual.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTranslator>

namespace Rapiko {

// The interface language and the theme, neither stored on the machine. One per engine, built by the app's
// objects; every view reads it as the singleton AppState instead of having it handed down.
//
// The language is a catalogue: Indonesian (rapiko_id.qm) at start, English (rapiko_en.qm, the source
// texts and their plural forms) on request. Installing it re-evaluates the engine's qsTr() bindings;
// C++ texts follow languageChanged().
class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isEnglish READ isEnglish NOTIFY isEnglishChanged)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)
    // Deprecated: the hand-made pairs of the run's views until they use qsTr().
    Q_PROPERTY(Rapiko::Bilingual texts READ texts NOTIFY isEnglishChanged)

public:
    // No default: QML must take the engine's state through create(), never build its own.
    AppState(QQmlEngine *engine, QObject *parent);
    ~AppState() override;
    static AppState *create(QQmlEngine *engine, QJSEngine *);

    static QString applicationTitle() { return QStringLiteral("Rapiko File"); }
    // The embedded catalogue of a language.
    static QString catalogueFile(bool english);

    bool isEnglish() const { return m_isEnglish; }
    bool isDarkMode() const { return m_isDarkMode; }

    Q_INVOKABLE void setLanguage(bool english);
    Q_INVOKABLE void toggleTheme();

    // Deprecated: Indonesian first, English second, for the texts not yet in the catalogues.
    Bilingual texts() const { return Bilingual(m_isEnglish); }
    QString t(const QString &indonesian, const QString &english) const
    {
        return texts().t(indonesian, english);
    }

Q_SIGNALS:
    void isEnglishChanged();
    void isDarkModeChanged();
    // A catalogue was installed or removed: texts made with tr() are to be read again.
    void languageChanged();
    // The store step of setLanguage: the language is kept with the account. Sent for every call, also when
    // the language did not change.
    void languageStoreRequested(bool english);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installCatalogue();

    QPointer<QQmlEngine> m_engine;
    QTranslator m_catalogue;
    bool m_swapping = false;
    bool m_isEnglish = false;
    bool m_isDarkMode = false;
};

} // namespace Rapiko
