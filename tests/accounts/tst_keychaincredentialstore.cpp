// The OS credential store through QtKeychain. Run under a private Secret Service (real store) and without a
// session bus (no store: the credentials go to a private file, and into the keyring once one answers).

#include "boundedwait.h"
#include "fallbackcredentialstore.h"
#include "filecredentialstore.h"
#include "keychaincredentialstore.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Rapiko;

class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

    const QString m_service
        = QStringLiteral("Rapiko File test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private Q_SLOTS:
    void secretServiceKeepsCredentials()
    {
        KeychainCredentialStore store(m_service);
        const QString key = QStringLiteral("http://127.0.0.1:54321 session");
        QCOMPARE(boundedWait(store.read(key)).status, CredentialRead::Status::Missing);
        QVERIFY(boundedWait(store.write(key, QStringLiteral("{\"refresh_token\":\"r1\"}"))));
        QVERIFY(boundedWait(store.write(key, QStringLiteral("{\"refresh_token\":\"r2\"}"))));

        // Nothing in the (throw-away) home folder holds the secret in plain text: no settings-file fallback.
        QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("refresh_token"), qPrintable(file.fileName()));
            ++scanned;
        }
        QVERIFY(scanned > 0); // the keyring's own file is there

        KeychainCredentialStore nextRun(m_service);
        const CredentialRead read = boundedWait(nextRun.read(key));
        QCOMPARE(read.status, CredentialRead::Status::Found);
        QCOMPARE(read.value, QStringLiteral("{\"refresh_token\":\"r2\"}"));

        QVERIFY(boundedWait(nextRun.remove(key)));
        QVERIFY(boundedWait(nextRun.remove(key))); // nothing left to remove is no failure
        QCOMPARE(boundedWait(store.read(key)).status, CredentialRead::Status::Missing);
    }

    // No keyring: the session goes to a private file under $XDG_STATE_HOME, and the next start finds it.
    void withoutSecretServiceCredentialsGoToAFile()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        const QString key = QStringLiteral("session");
        const std::unique_ptr<CredentialStore> store = systemCredentialStore(m_service);
        QCOMPARE(boundedWait(store->read(key)).status, CredentialRead::Status::Missing);
        QVERIFY(boundedWait(store->write(key, QStringLiteral("s"))));
        QVERIFY(store->keepsInFile());
        QVERIFY(QFile::exists(state.filePath(QStringLiteral("rapiko-file/credentials"))));

        const std::unique_ptr<CredentialStore> nextRun = systemCredentialStore(m_service);
        QCOMPARE(boundedWait(nextRun->read(key)).value, QStringLiteral("s"));
    }

    // A keyring that answers takes the session a run without one left in the file.
    void secretServiceTakesTheSessionFromTheFile()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        const QString key = QStringLiteral("session");
        FileCredentialStore file(FileCredentialStore::defaultPath());
        QVERIFY(boundedWait(file.write(key, QStringLiteral("{\"refresh_token\":\"kept\"}"))));

        const std::unique_ptr<CredentialStore> store = systemCredentialStore(m_service);
        QCOMPARE(boundedWait(store->read(key)).value, QStringLiteral("{\"refresh_token\":\"kept\"}"));
        QVERIFY(!store->keepsInFile());
        QVERIFY(!QFile::exists(FileCredentialStore::defaultPath()));
        KeychainCredentialStore keyring(m_service);
        QCOMPARE(boundedWait(keyring.read(key)).value, QStringLiteral("{\"refresh_token\":\"kept\"}"));
        QVERIFY(boundedWait(keyring.remove(key)));
    }
};

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "tst_keychaincredentialstore.moc"
