#include "quickfolderpicker.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

// The host's picker opens the toolkit's folder dialog over the window and hands back its answer.
class QuickFolderPickerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void answersWithTheChosenFolderOrNothing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void answersWithTheChosenFolderOrNothing()
    {
        QFETCH(bool, accept);
        QTemporaryDir start;
        QTemporaryDir chosen;
        QQuickView window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QuickFolderPicker picker(window);
        std::optional<QString> answer;
        bool answered = false;
        QCoro::Task<> choosing = [](QuickFolderPicker &picker, QString initial,
                                     std::optional<QString> &answer, bool &answered) -> QCoro::Task<> {
            answer = co_await picker.chooseFolder(QStringLiteral("Choose a source folder"), initial);
            answered = true;
        }(picker, start.path(), answer, answered);

        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<QObject *>(QStringLiteral("folderPicker"))));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Choose a source folder"));
        QCOMPARE(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(start.path()));
        if (accept) {
            dialog->setProperty("selectedFolder", QUrl::fromLocalFile(chosen.path()));
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            QMetaObject::invokeMethod(dialog, "reject");
        }
        QTRY_VERIFY(answered);
        QCOMPARE(answer, accept ? std::optional<QString>(chosen.path()) : std::nullopt);
        QTRY_VERIFY(!window.findChild<QObject *>(QStringLiteral("folderPicker")));
    }
};

QTEST_MAIN(QuickFolderPickerTest)
#include "tst_quickfolderpicker.moc"
