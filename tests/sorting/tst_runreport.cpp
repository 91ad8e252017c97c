/*
 * Checks the Indonesian and English text that sums up a sort run: the result sentence with file,
 * companion and failure counts, the per-file failure lines, the placed-to-folder text and the
 * failure summary. Each test builds a SortRunOutcome with outcomeOf and passes it to
 * runResultText, placedText, failuresText or failedFilesText. It then compares both languages
 * against exact strings. Each data-driven test pairs a _data method, which declares columns and
 * rows, with a method that fetches those columns by the same names.
 */
#include "runreport.h"

#include <QTest>

#include <cerrno>

using namespace Rapiko;

namespace {

// A run of `placed` files and failures with these errors, on files named by their order.
SortRunOutcome outcomeOf(int placed, const QList<int> &failures)
{
    SortRunOutcome outcome;
    // Succeeded paths are numbered from 0, giving ok0.jpg, ok1.jpg and so on.
    for (int i = 0; i < placed; ++i)
        outcome.succeeded.append(QStringLiteral("/photos/ok%1.jpg").arg(i));
    // The two-argument FileResult::failure is given only the errno, so the reason comes from that
    // code. Failed names are IMG_0.JPG, IMG_1.JPG and so on, in list order.
    for (qsizetype i = 0; i < failures.size(); ++i)
        outcome.failed.append(
            { QStringLiteral("/photos/IMG_%1.JPG").arg(i), FileResult::failure(failures[i], "x") });
    return outcome;
}

} // namespace

// Covers the plain-language run summaries for both languages at once, comparing every string
// exactly, including punctuation and number grouping.
class RunReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultTellsCountsAndReasons_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QList<int>>("failures");
        QTest::addColumn<QString>("indonesian");
        QTest::addColumn<QString>("english");
        // Short local names keep each data row on few lines.
        const SortMode copy = SortMode::Copy, move = SortMode::Move;
        QTest::newRow("copy, all placed, one form for 1")
            << copy << 1 << QList<int>() << "1 berkas berhasil disalin."
            << "1 files copied successfully.";
        QTest::newRow("move, all placed") << move << 3 << QList<int>() << "3 berkas berhasil dipindahkan."
                                          << "3 files moved successfully.";
        QTest::newRow("copy, nothing to do")
            << copy << 0 << QList<int>() << "Tidak ada berkas yang berhasil disalin."
            << "No files were copied.";
        // ENOSPC and EFBIG both count as disk full, so three ENOSPC plus one EFBIG give (4).
        QTest::newRow("copy, disk full part-way") << copy << 2 << QList<int> { ENOSPC, ENOSPC, EFBIG, ENOSPC }
                                                  << "2 berkas disalin, 4 gagal: disk penuh (4)."
                                                  << "2 files copied, 4 failed: disk full (4).";
        // EXDEV three times gives 3, EACCES with EPERM gives not allowed (2), and ENOENT gives 1.
        // Reasons are listed by falling count, not by first occurrence, since EACCES came first.
        QTest::newRow("move, reasons by count, then in their order")
            << move << 253 << QList<int> { EACCES, EXDEV, ENOENT, EXDEV, EXDEV, EPERM }
            << "253 berkas dipindahkan, 6 gagal: di drive lain, salin saja (3), tidak diizinkan (2), sudah "
               "tidak ada "
               "di folder (1)."
            << "253 files moved, 6 failed: on another drive, copy instead (3), not allowed (2), no longer in "
               "the "
               "folder (1).";
        // With nothing placed, the sentence opens with the no-files form and joins the failures
        // with a semicolon instead of a comma.
        QTest::newRow("move, all failed")
            << move << 0 << QList<int> { EXDEV, EXDEV }
            << "Tidak ada berkas yang berhasil dipindahkan; 2 gagal: di drive lain, "
               "salin saja (2)."
            << "No files were moved; 2 failed: on another drive, copy instead (2).";
        // 1500 copies of ENOSPC; Indonesian groups thousands with a dot, English with a comma.
        QTest::newRow("counts grouped as each language writes them")
            << move << 1234 << QList<int>(1500, ENOSPC)
            << "1.234 berkas dipindahkan, 1.500 gagal: disk penuh (1.500)."
            << "1,234 files moved, 1,500 failed: disk full (1,500).";
        QTest::newRow("copy, all failed on a drive error")
            << copy << 0 << QList<int> { EIO }
            << "Tidak ada berkas yang berhasil disalin; 1 gagal: galat baca atau "
               "tulis drive (1)."
            << "No files were copied; 1 failed: drive read or write error (1).";
    }
    void resultTellsCountsAndReasons()
    {
        QFETCH(SortMode, mode);
        QFETCH(int, placed);
        QFETCH(QList<int>, failures);
        QFETCH(QString, indonesian);
        QFETCH(QString, english);
        // Both languages come back from one call, so one outcome checks both strings.
        const TextPair text = runResultText(mode, outcomeOf(placed, failures));
        QCOMPARE(text.indonesian, indonesian);
        QCOMPARE(text.english, english);
    }

    void everyReasonHasItsOwnText()
    {
        // Walks every key of the Reason enum through Qt's meta-object data, so every declared
        // reason is checked without listing them here.
        const QMetaEnum reasons = QMetaEnum::fromType<FileResult::Reason>();
        QSet<QString> english, indonesian;
        for (int i = 0; i < reasons.keyCount(); ++i) {
            const TextPair text = reasonText(FileResult::Reason(reasons.value(i)));
            english.insert(text.english);
            indonesian.insert(text.indonesian);
        }
        // A set only shrinks on duplicates, so equal sizes mean no two reasons share a text in
        // either language.
        QCOMPARE(english.size(), reasons.keyCount());
        QCOMPARE(indonesian.size(), reasons.keyCount());
    }

    void failedFilesAreListedWithTheirReasons()
    {
        SortRunOutcome outcome = outcomeOf(5, { ENOSPC, EXDEV });
        // The three-argument failure sets the reason directly, here pairing EAGAIN with changed
        // while copying.
        outcome.failed.append({ QStringLiteral("/photos/clip.mp4"),
            FileResult::failure(FileResult::Reason::ChangedWhileCopying, EAGAIN, "x") });
        // A line break in a name stays inside its line.
        outcome.failed.append({ QStringLiteral("/photos/two\nlines.jpg"),
            FileResult::failure(FileResult::Reason::NotAllowed, EPERM, "x") });
        // Each line is the file name without its folder, an em dash, then the reason, in the order
        // the failures were appended.
        const TextLines text = failedFilesText(outcome);
        QCOMPARE(text.english,
            (QStringList { "IMG_0.JPG \u2014 disk full", "IMG_1.JPG \u2014 on another drive, copy instead",
                "clip.mp4 \u2014 changed while copying", "two\nlines.jpg \u2014 not allowed" }));
        QCOMPARE(text.indonesian,
            (QStringList { "IMG_0.JPG \u2014 disk penuh", "IMG_1.JPG \u2014 di drive lain, salin saja",
                "clip.mp4 \u2014 berubah saat disalin", "two\nlines.jpg \u2014 tidak diizinkan" }));
        // An outcome with no failures yields empty lists, not a heading or placeholder line.
        QCOMPARE(failedFilesText(outcomeOf(3, {})), TextLines());
    }

    void companionsPlacedAreCounted()
    {
        SortRunOutcome outcome = outcomeOf(2, { EXDEV });
        // The companion count is the list size, 3, reported next to the 2 main files rather than
        // added to them.
        outcome.companionsPlaced = { QStringLiteral("/photos/ok0.xmp"), QStringLiteral("/photos/ok1.CR2.xmp"),
            QStringLiteral("/photos/ok1.CR2") };
        QCOMPARE(runResultText(SortMode::Move, outcome),
            (TextPair {
                "2 berkas dan 3 berkas pendamping dipindahkan, 1 gagal: di drive lain, salin saja (1).",
                "2 files and 3 companion files moved, 1 failed: on another drive, copy instead (1)." }));
        QCOMPARE(placedText(SortMode::Copy, outcome, QStringLiteral("Picks")),
            (TextPair { "2 berkas dan 3 berkas pendamping disalin ke \"Picks\"",
                "2 files and 3 companion files copied to \"Picks\"" }));
        // Clearing the failures switches the sentence to the success form while keeping the
        // companion count.
        outcome.failed.clear();
        QCOMPARE(runResultText(SortMode::Copy, outcome),
            (TextPair { "2 berkas dan 3 berkas pendamping berhasil disalin.",
                "2 files and 3 companion files copied successfully." }));
    }

    void placedTextSaysWhere_data()
    {
        QTest::addColumn<SortMode>("mode");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QString>("indonesian");
        QTest::addColumn<QString>("english");
        QTest::newRow("move") << SortMode::Move << 5 << "5 berkas dipindahkan ke \"Picks 2024\""
                              << "5 files moved to \"Picks 2024\"";
        QTest::newRow("copy, grouped") << SortMode::Copy << 12000 << "12.000 berkas disalin ke \"Picks 2024\""
                                       << "12,000 files copied to \"Picks 2024\"";
        // placedText gives the no-files sentence even though the outcome holds one failure;
        // failures are reported separately by failuresText.
        QTest::newRow("none placed") << SortMode::Move << 0 << "Tidak ada berkas yang berhasil dipindahkan."
                                     << "No files were moved.";
    }
    void placedTextSaysWhere()
    {
        QFETCH(SortMode, mode);
        QFETCH(int, placed);
        QFETCH(QString, indonesian);
        QFETCH(QString, english);
        const SortRunOutcome outcome = outcomeOf(placed, { EXDEV });
        QCOMPARE(placedText(mode, outcome, QStringLiteral("Picks 2024")), (TextPair { indonesian, english }));
        // Unlike runResultText, failuresText ends without a full stop.
        QCOMPARE(failuresText(outcome),
            (TextPair {
                "1 gagal: di drive lain, salin saja (1)", "1 failed: on another drive, copy instead (1)" }));
    }
};

// QTEST_APPLESS_MAIN builds main without creating a QApplication, so these tests run without a GUI
// or event loop.
QTEST_APPLESS_MAIN(RunReportTest)
#include "tst_runreport.moc"
