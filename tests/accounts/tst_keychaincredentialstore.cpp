// The OS credential store through QtKeychain. Run once under a private Secret Service (real store) and once
// without a session bus (no store: the run keeps its credentials in memory and the next starts signed out).

#include "boundedwait.h"
#include "fallbackcredentialstore.h"
#include "keychaincredentialstore.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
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

    void withoutSecretServiceCredentialsLastOneRun()
    {
        FallbackCredentialStore store(std::make_unique<KeychainCredentialStore>(m_service));
        const QString key = QStringLiteral("verifier");
        QCOMPARE(boundedWait(store.read(key)).status, CredentialRead::Status::Missing);
        QVERIFY(boundedWait(store.write(key, QStringLiteral("v"))));
        QVERIFY(store.isUsingMemory());
        QCOMPARE(boundedWait(store.read(key)).value, QStringLiteral("v"));

        FallbackCredentialStore nextRun(std::make_unique<KeychainCredentialStore>(m_service));
        QCOMPARE(boundedWait(nextRun.read(key)).status, CredentialRead::Status::Missing);
    }
};

QTEST_GUILESS_MAIN(TestKeychainCredentialStore)
#include "tst_keychaincredentialstore.moc"
