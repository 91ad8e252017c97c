#pragma once

#include "keptext.h"

#include <QObject>
#include <QQmlEngine>
#include <QQueue>
#include <QTimer>

#include <chrono>

namespace Rapiko {

// Transient messages at the bottom of the window: one at a time, each shown for a few seconds; a
// message asked for while another is up waits until that one has gone. A message is kept as its source
// text, so one that waits or is up follows a change of language.
class MessageQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY currentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(int exitDuration READ exitDuration CONSTANT)

public:
    // The time a short message is shown; longer ones stay longer.
    static constexpr std::chrono::milliseconds defaultShowTime { 4000 };
    // Long enough for the view's exit animation to finish before the next message enters.
    static constexpr std::chrono::milliseconds defaultExitTime { 250 };

    // No default: QML must take the engine's queue through create(), never build its own.
    explicit MessageQueue(QObject *parent);
    // QML gets the queue that the engine's AppObjects built.
    static MessageQueue *create(QQmlEngine *engine, QJSEngine *);
    MessageQueue(
        std::chrono::milliseconds showTime, std::chrono::milliseconds exitTime, QObject *parent = nullptr);

    QString text() const { return m_text.toString(); }
    bool isShown() const { return m_shown; }
    int pendingCount() const { return int(m_pending.size()); }
    int exitDuration() const { return int(m_exitTime.count()); }

    void show(const KeptText &text);
    // A text already in its final form.
    Q_INVOKABLE void show(const QString &text) { show(KeptText::verbatim(text)); }
    // The catalogue changed: the message up is read again.
    void retranslate();
    // How long a text stays: longer texts longer, so there is time to read them.
    std::chrono::milliseconds readingTime(const QString &text) const;
    // Ends the visible message early (its close button); the next one follows as usual.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void currentChanged();
    void pendingCountChanged();

private:
    void showNext();

    std::chrono::milliseconds m_showTime;
    std::chrono::milliseconds m_exitTime;
    QQueue<KeptText> m_pending;
    KeptText m_text;
    bool m_shown = false;
    bool m_leaving = false;
    QTimer m_showTimer;
    QTimer m_exitTimer;
};

} // namespace Rapiko
