/*
 * Tests the packing of chip widths into lines and the line model built on that packing.
 * packChipRows gets the widths, a line width of 100, a spacing of 5 and the width of trailing
 * text. The expected rows read as first chip, chip count and whether the trailing text sits on
 * that line. The model test fills ChipRows with twenty named chips, then uses signal spies to
 * check that later setChips calls emit changes and removals for the affected lines instead of a
 * reset.
 */
#include "chiprows.h"

#include <QSignalSpy>
#include <QTest>

using namespace Rapiko;

using Rows = QList<ChipRow>;

class TestChipRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packsAsAFlowWould_data()
    {
        QTest::addColumn<QList<qreal>>("widths");
        QTest::addColumn<qreal>("trailing");
        QTest::addColumn<Rows>("rows");

        // No widths and no trailing text give no lines at all.
        QTest::newRow("none") << QList<qreal> {} << 0.0 << Rows {};
        QTest::newRow("one line") << QList<qreal> { 30, 30, 30 } << 0.0 << Rows { { 0, 3, false } };
        // 30 + 5 + 30 + 5 + 30 = 100 fits exactly; the fourth wraps.
        QTest::newRow("exact fit, then wrap")
            << QList<qreal> { 30, 30, 30, 30 } << 0.0 << Rows { { 0, 3, false }, { 3, 1, false } };
        // 150 is wider than the 100 of a line, so it stands alone, and neither 20 can join it.
        QTest::newRow("too wide for any line has its own") << QList<qreal> { 20, 150,
            20 } << 0.0 << Rows { { 0, 1, false }, { 1, 1, false }, { 2, 1, false } };
        // 30 + 5 + 30 + 5 + 30 = 100, so 30 of trailing text still fits beside the two chips.
        QTest::newRow("trailing text on the last line")
            << QList<qreal> { 30, 30 } << 30.0 << Rows { { 0, 2, true } };
        // The three chips already fill the 100. Another 5 of spacing plus 10 of text would reach
        // 115, so the text takes a new line that holds no chips.
        QTest::newRow("trailing text wraps to a line of its own")
            << QList<qreal> { 30, 30, 30 } << 10.0 << Rows { { 0, 3, false }, { 3, 0, true } };
    }
    void packsAsAFlowWould()
    {
        QFETCH(QList<qreal>, widths);
        QFETCH(qreal, trailing);
        QFETCH(Rows, rows);
        QCOMPARE(packChipRows(widths, 100, 5, trailing), rows);
    }

    // A change touches only the lines it changes, so a scrolled row keeps its place and its chips.
    void changesOnlyTheLinesThatChange()
    {
        ChipRows model;
        model.setSpacing(6);
        model.setChipPadding(50);
        model.setAvailableWidth(400);
        const auto chip = [](const QString &name) {
            return QVariantMap { { QStringLiteral("name"), name } };
        };
        QVariantList chips;
        for (int i = 0; i < 20; ++i)
            chips << chip(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        model.setChips(chips);
        const int lines = model.rowCount();
        QVERIFY(lines > 3);
        QCOMPARE(model.rowOf(0), 0);
        QCOMPARE(model.rowOf(19), lines - 1);
        QCOMPARE(model.rowOf(20), -1);
        QCOMPARE(model.chipField(3, QStringLiteral("name")).toString(), QStringLiteral("IMG_0003.jpg"));
        const QVariantList firstLine = model.data(model.index(0), ChipRows::ChipsRole).toList();
        QVERIFY(!firstLine.isEmpty());
        // Each entry in a line's ChipsRole list carries the chip's overall index, here 0 for the
        // first chip.
        QCOMPARE(firstLine.first().toMap().value(QStringLiteral("index")).toInt(), 0);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        chips[19] = chip(QStringLiteral("other.jpg"));
        model.setChips(chips);
        // Replacing only chip 19 must emit a single dataChanged, for the last line, and no reset.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), lines - 1);
        QCOMPARE(reset.size(), 0);

        // Fewer chips: the lines past the end go, the others stay.
        changed.clear();
        // Going from 20 chips to 1 removes the later lines in one rowsRemoved signal. It also
        // updates the first line once, because that line now holds a single chip.
        model.setChips(chips.mid(0, 1));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(reset.size(), 0);
    }
};

QTEST_MAIN(TestChipRows)
#include "tst_chiprows.moc"
