#pragma once

#include <QKeySequence>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace Rapiko {

// The screen's desktop shortcuts, declared once: the Shortcut items take their sequences from here and
// the tooltips their text, written as the desktop writes key names.
class Shortcuts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString openFolder READ openFolder CONSTANT)
    Q_PROPERTY(QString find READ find CONSTANT)
    Q_PROPERTY(QString selectAll READ selectAll CONSTANT)
    // Return and the keypad's Enter both run; the tooltip names the second.
    Q_PROPERTY(QVariantList run READ run CONSTANT)
    Q_PROPERTY(QString openFolderText READ openFolderText CONSTANT)
    Q_PROPERTY(QString selectAllText READ selectAllText CONSTANT)
    Q_PROPERTY(QString runText READ runText CONSTANT)

public:
    using QObject::QObject;

    static QString openFolder() { return QStringLiteral("Ctrl+O"); }
    static QString find() { return QStringLiteral("Ctrl+F"); }
    static QString selectAll() { return QStringLiteral("Ctrl+A"); }
    // A list of variants, as Shortcut's sequences takes it.
    static QVariantList run() { return { QStringLiteral("Ctrl+Return"), QStringLiteral("Ctrl+Enter") }; }

    static QString openFolderText() { return text(openFolder()); }
    static QString selectAllText() { return text(selectAll()); }
    static QString runText() { return text(run().constLast().toString()); }

    static QString text(const QString &sequence)
    {
        return QKeySequence(sequence, QKeySequence::PortableText).toString(QKeySequence::NativeText);
    }
};

} // namespace Rapiko
