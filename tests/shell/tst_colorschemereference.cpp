/*
 * Compares every colour role of many generated schemes with a Node.js reference. The test runs a
 * script in the oracle directory and parses its standard output as JSON. That JSON holds the role
 * names in enum order and, for each seed, light and dark maps from role name to hex. Each seed is
 * rebuilt with tonalSpot, and every role is compared in upper case, so the hex case the script
 * writes does not matter. Mismatches are collected instead of failing at the first one, and up to
 * 40 of them are printed.
 */
#include "colorscheme.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Rapiko::MaterialColor;

// Every role of the light and dark scheme, hex for hex, against @material/material-color-utilities.
class TestColorSchemeReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesReferenceLibrary()
    {
        const QString oracleDir = QStringLiteral(RAPIKO_COLOR_ORACLE_DIR);
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        // A missing tool fails the test with a message naming what to install or run; it does not
        // skip.
        QVERIFY2(!node.isEmpty(), "node is not installed");
        QVERIFY2(
            QFile::exists(oracleDir + QStringLiteral("/node_modules/@material/material-color-utilities")),
            qPrintable(QStringLiteral("run: npm ci --prefix %1").arg(oracleDir)));

        QProcess oracle;
        oracle.setWorkingDirectory(oracleDir);
        oracle.start(node, { QStringLiteral("reference-schemes.mjs"), QStringLiteral("400") });
        // The script gets up to two minutes; a timeout fails here before any output is read.
        QVERIFY(oracle.waitForFinished(120000));
        QVERIFY2(oracle.exitCode() == 0, oracle.readAllStandardError().constData());
        // Output that is not a JSON object yields an empty object, so the role count check below
        // fails.
        const QJsonObject reference = QJsonDocument::fromJson(oracle.readAllStandardOutput()).object();

        const QJsonArray roleNames = reference.value(QStringLiteral("roles")).toArray();
        QCOMPARE(roleNames.size(), colorRoleCount);
        // The names must follow the enum order, because role i of a scheme is checked against the
        // expected value stored under the name at position i.
        for (int i = 0; i < colorRoleCount; ++i)
            QCOMPARE(roleNames[i].toString().toStdString(), colorRoleName(static_cast<ColorRole>(i)));

        const QJsonArray schemes = reference.value(QStringLiteral("schemes")).toArray();
        // The script is passed 400, and at least that many schemes must come back.
        QVERIFY(schemes.size() >= 400);
        QStringList mismatches;
        int compared = 0;
        for (const QJsonValue &entry : schemes) {
            const QJsonObject object = entry.toObject();
            const QString seedHex = object.value(QStringLiteral("seed")).toString();
            const QRgb seed = QColor(seedHex).rgb();
            for (const auto brightness : { Brightness::Light, Brightness::Dark }) {
                const QString mode
                    = brightness == Brightness::Light ? QStringLiteral("light") : QStringLiteral("dark");
                const QJsonObject expected = object.value(mode).toObject();
                const ColorScheme scheme = ColorScheme::tonalSpot(seed, brightness);
                for (int i = 0; i < colorRoleCount; ++i) {
                    const QString name = roleNames[i].toString();
                    // A role missing from the expected map gives an empty string and so counts as
                    // a mismatch.
                    const QString want = expected.value(name).toString().toUpper();
                    const QString got = QColor(scheme.color(static_cast<ColorRole>(i))).name().toUpper();
                    ++compared;
                    if (want != got)
                        mismatches << QStringLiteral("%1 %2 %3: expected %4, got %5")
                                          .arg(seedHex, mode, name, want, got);
                }
            }
        }
        qInfo("compared %d seeds, %d colours, %lld mismatches", int(schemes.size()), compared,
            qlonglong(mismatches.size()));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 40).join(QLatin1Char('\n'))));
    }
};

QTEST_APPLESS_MAIN(TestColorSchemeReference)
#include "tst_colorschemereference.moc"
