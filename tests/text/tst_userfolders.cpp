// The program's folders under the XDG base directories, and the one move of what earlier versions kept
// under other names.

#include "userfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapiko;

// Every test works under a temporary home of its own, with the three XDG base variables pointing
// inside it.
class TestUserFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    QString path(const QString &relative) const { return m_home->filePath(relative); }
    void put(const QString &relative, const QByteArray &content)
    {
        // Missing parent folders are made first, so a deep relative path can be written in one
        // call.
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray contentOf(const QString &relative) const
    {
        QFile file(path(relative));
        // An absent file reads as a marker text, so a failed comparison shows that the file was
        // missing rather than empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

private Q_SLOTS:
    // Runs before each test function, so each starts from a fresh empty folder.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(path(QStringLiteral("state"))));
    }

    void foldersFollowTheBaseDirectories()
    {
        QCOMPARE(userConfigFolder(), path(QStringLiteral("config/rapiko-file")));
        QCOMPARE(userDataFolder(), path(QStringLiteral("data/rapiko-file")));
        QCOMPARE(userStateFolder(), path(QStringLiteral("state/rapiko-file")));
        // A relative base is not used.
        qputenv("XDG_STATE_HOME", "relative/state");
        // A base that is not absolute is ignored, and the folder falls back to the default under
        // the home folder.
        QCOMPARE(userStateFolder(), QDir::homePath() + QStringLiteral("/.local/state/rapiko-file"));
    }

    void earlierDataMovesOnce()
    {
        // The earlier settings file is both moved and renamed to settings.conf, while the data and
        // state trees keep their inner paths under the new folder name.
        put(QStringLiteral("config/Rapiko/Rapiko File.conf"), "[General]\nlast_source_folder=/photos\n");
        put(QStringLiteral("data/rapiko/account-server/accounts.sqlite3"), "accounts");
        put(QStringLiteral("state/rapiko/runs/run-1.journal"), "journal");
        QVERIFY(moveEarlierUserData());

        QCOMPARE(contentOf(QStringLiteral("config/rapiko-file/settings.conf")),
            QByteArray("[General]\nlast_source_folder=/photos\n"));
        QCOMPARE(contentOf(QStringLiteral("data/rapiko-file/account-server/accounts.sqlite3")),
            QByteArray("accounts"));
        QCOMPARE(contentOf(QStringLiteral("state/rapiko-file/runs/run-1.journal")), QByteArray("journal"));
        // After a move, none of the earlier top folders remains.
        for (const char *earlier : { "config/Rapiko", "data/rapiko", "state/rapiko" })
            QVERIFY2(!QFileInfo::exists(path(QString::fromLatin1(earlier))), earlier);

        // Once: what the new folders hold is never replaced by an older copy.
        put(QStringLiteral("config/Rapiko/Rapiko File.conf"), "older");
        put(QStringLiteral("state/rapiko/runs/run-1.journal"), "older");
        put(QStringLiteral("state/rapiko/runs/run-2.journal"), "second");
        // A second call still reports success but leaves the copies already in the new folders
        // untouched.
        QVERIFY(moveEarlierUserData());
        QCOMPARE(contentOf(QStringLiteral("config/rapiko-file/settings.conf")),
            QByteArray("[General]\nlast_source_folder=/photos\n"));
        QCOMPARE(contentOf(QStringLiteral("state/rapiko-file/runs/run-1.journal")), QByteArray("journal"));
        QCOMPARE(contentOf(QStringLiteral("config/Rapiko/Rapiko File.conf")), QByteArray("older"));
        QCOMPARE(contentOf(QStringLiteral("state/rapiko/runs/run-1.journal")), QByteArray("older"));
        // Even a file with no counterpart stays in the earlier folder, so files added there after
        // the first move are not carried over.
        QCOMPARE(contentOf(QStringLiteral("state/rapiko/runs/run-2.journal")), QByteArray("second"));
    }
};

// Runs with a core application only, since the folders need no window system.
QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
