// Handing an address to the desktop's browser: a handler that fails or is missing is noticed, so the
// screen can say so and offer the address to copy.

#include "linkopener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Rapiko;

class TestLinkOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedHandlersAreNoticed_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << QStringLiteral("true") << false;
        QTest::newRow("no browser") << QStringLiteral("false") << true;
        QTest::newRow("no xdg-open") << QStringLiteral("/nonexistent/xdg-open") << true;
    }

    void failedHandlersAreNoticed()
    {
        QFETCH(QString, program);
        QFETCH(bool, failed);
        LinkOpener::setProgram(program);
        LinkOpener opener;
        QSignalSpy changed(&opener, &LinkOpener::failedChanged);
        opener.open(QUrl(QStringLiteral("http://127.0.0.1:54321/outbox")));
        if (failed)
            QTRY_VERIFY(opener.failed());
        else
            QVERIFY(!changed.wait(1000));
        QCOMPARE(opener.failed(), failed);
    }

    void theAddressCanBeCopied()
    {
        LinkOpener opener;
        opener.copy(QUrl(QStringLiteral("http://127.0.0.1:54321/outbox")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1:54321/outbox"));
    }
};

QTEST_MAIN(TestLinkOpener)
#include "tst_linkopener.moc"
