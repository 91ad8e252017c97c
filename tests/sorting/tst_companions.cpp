/*
 * Checks how CompanionIndex, built from a list of paths and a set of photo extensions, finds a
 * file's companions: sidecars, which are edit files named after the file's stem or its whole name,
 * and twins, which share the stem but are another photo kind. Each row feeds names under a fixed
 * folder to the index and compares one line per companion, in the order of the index's list,
 * looked up both by path and by list position. groups() gathers the companions of a whole run of
 * picked sources, with sidecars and twins switched on separately.
 */
#include "companions.h"

#include <QTest>

#include <cerrno>

using namespace Rapiko;

namespace {

// Only a prefix for the paths fed to the index. Slicing its length plus one off a path leaves the
// bare name, so "/photos/IMG_0412.AAE" becomes "IMG_0412.AAE".
const QString folder = QStringLiteral("/photos");

QSet<QString> photos()
{
    // The kinds that can be twins. The document row shows that the file itself must be one of them
    // too, since report.jpg is not a twin of report.pdf.
    return { QStringLiteral("cr2"), QStringLiteral("jpg"), QStringLiteral("heic"), QStringLiteral("dng") };
}

CompanionIndex indexOf(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(folder + u'/' + name);
    // Paths keep the order of the names, so a name's position in a row's list is also its number
    // in the index, which the companionsOfFile check relies on.
    return CompanionIndex(paths, photos());
}

// "name kind stemLength", in the order found.
QStringList described(const QList<CompanionIndex::Companion> &companions)
{
    // The stem length is 8 for "IMG_0412" and 5 for ".scan", whose leading dot belongs to the
    // stem.
    QStringList lines;
    for (const CompanionIndex::Companion &companion : companions) {
        lines.append(companion.path.sliced(folder.size() + 1) + u' '
            + (companion.kind == CompanionIndex::Kind::Sidecar ? QStringLiteral("sidecar")
                                                               : QStringLiteral("twin"))
            + u' ' + QString::number(companion.stemLength));
    }
    return lines;
}

} // namespace

class CompanionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void companionsOfAFile_data()
    {
        QTest::addColumn<QStringList>("folderNames");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // IMG_0412.txt, IMG_04120.xmp and "IMG_0412 (1).xmp" are never listed: the stem must be
        // followed directly by a dot, and .txt is not taken as an edit. IMG_0413.CR2 is another
        // shot.
        const QStringList shoot { "IMG_0412.AAE", "IMG_0412.CR2", "IMG_0412.CR2.xmp", "IMG_0412.JPG",
            "IMG_0412.txt", "IMG_0412.xmp", "IMG_04120.xmp", "IMG_0412 (1).xmp", "IMG_0412.JPG.xmp",
            "IMG_0413.CR2", "img_0412.Pp3", "IMG_0412.CR2.dop" };
        QTest::newRow("raw: its edits under both names, and its JPEG")
            << shoot << "IMG_0412.CR2"
            << QStringList { "IMG_0412.AAE sidecar 8", "IMG_0412.CR2.xmp sidecar 8", "IMG_0412.JPG twin 8",
                   "IMG_0412.xmp sidecar 8", "img_0412.Pp3 sidecar 8", "IMG_0412.CR2.dop sidecar 8" };
        QTest::newRow("the JPEG: the raw is its twin, the raw's own edits stay with the raw")
            << shoot << "IMG_0412.JPG"
            << QStringList { "IMG_0412.AAE sidecar 8", "IMG_0412.CR2 twin 8", "IMG_0412.xmp sidecar 8",
                   "IMG_0412.JPG.xmp sidecar 8", "img_0412.Pp3 sidecar 8" };
        QTest::newRow("case is ignored, the companion keeps its own")
            << QStringList { "Foto_Ä.dng", "FOTO_ä.XMP", "foto_ä.HEIC" } << "Foto_Ä.dng"
            << QStringList { "FOTO_ä.XMP sidecar 6", "foto_ä.HEIC twin 6" };
        QTest::newRow("a document has edits but no twins")
            << QStringList { "report.pdf", "report.docx", "report.jpg", "report.xmp", "report.pdf.xmp" }
            << "report.pdf" << QStringList { "report.xmp sidecar 6", "report.pdf.xmp sidecar 6" };
        // With no extension, stem and whole name are the same, so README.xmp matches both ways but
        // is listed once. README.jpg is no twin.
        QTest::newRow("no extension: found once") << QStringList { "README", "README.xmp", "README.jpg" }
                                                  << "README" << QStringList { "README.xmp sidecar 6" };
        // ".xmp" alone is not an edit of ".scan.jpg", because the stem is ".scan".
        QTest::newRow("hidden file") << QStringList { ".scan.jpg", ".scan.jpg.xmp", ".scan.xmp",
            ".xmp" } << ".scan.jpg" << QStringList { ".scan.jpg.xmp sidecar 5", ".scan.xmp sidecar 5" };
        QTest::newRow("none") << QStringList { "a.jpg", "b.xmp", "a.jpg.txt", "a.jpgxmp" } << "a.jpg"
                              << QStringList();
        QTest::newRow("an empty folder") << QStringList() << "a.jpg" << QStringList();
    }
    void companionsOfAFile()
    {
        QFETCH(QStringList, folderNames);
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        const CompanionIndex index = indexOf(folderNames);
        QCOMPARE(described(index.companionsOf(folder + u'/' + file)), expected);
        // The index's own file, found by its number, gives the same.
        if (const qsizetype i = folderNames.indexOf(file); i >= 0)
            QCOMPARE(described(index.companionsOfFile(i)), expected);
    }

    // The index reads the folder's own list: a copy would cost megabytes in a large folder.
    void indexSharesTheFolderList()
    {
        const QStringList paths { folder + "/IMG_1.CR2", folder + "/IMG_1.xmp", folder + "/notes.txt" };
        const CompanionIndex index(paths, { QStringLiteral("cr2") });
        // Checked again after a lookup, to show that queries do not detach the shared list either.
        QVERIFY(index.paths().isSharedWith(paths));
        // notes.txt is no companion, so IMG_1.CR2 has only IMG_1.xmp.
        QCOMPARE(index.companionsOfFile(0).size(), 1);
        QVERIFY(index.paths().isSharedWith(paths));
    }

    void groupsOfARun_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<bool>("sidecars");
        QTest::addColumn<bool>("twins");
        // "source: companion, companion", one per source with any, in source order.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("edits only") << QStringList { "A.CR2", "B.CR2" } << true << false
                                    << QStringList { "A.CR2: A.CR2.xmp, A.xmp", "B.CR2: B.aae" };
        // With both on, the twin's own edit b.heic.xmp comes along with B.CR2. In the twins-only
        // row it stays behind.
        QTest::newRow("edits and twins")
            << QStringList { "A.CR2", "B.CR2" } << true << true
            << QStringList { "A.CR2: A.CR2.xmp, A.JPG, A.xmp", "B.CR2: B.aae, b.heic, b.heic.xmp" };
        QTest::newRow("twins only") << QStringList { "A.CR2", "B.CR2" } << false << true
                                    << QStringList { "A.CR2: A.JPG", "B.CR2: b.heic" };
        // Both A files are sources, so neither is listed as the other's twin. A.xmp fits either
        // stem and goes only to A.JPG, which comes first.
        QTest::newRow("a ticked twin is simply ticked; a shared edit goes with the first")
            << QStringList { "A.JPG", "A.CR2" } << true << true
            << QStringList { "A.JPG: A.xmp", "A.CR2: A.CR2.xmp" };
        QTest::newRow("neither") << QStringList { "A.CR2" } << false << false << QStringList();
    }
    void groupsOfARun()
    {
        QFETCH(QStringList, sources);
        QFETCH(bool, sidecars);
        QFETCH(bool, twins);
        QFETCH(QStringList, expected);
        // b.heic is B.CR2's twin although its case differs. C.JPG is never a source.
        const CompanionIndex index = indexOf(
            { "A.CR2", "A.CR2.xmp", "A.JPG", "A.xmp", "B.CR2", "B.aae", "b.heic", "b.heic.xmp", "C.JPG" });
        QStringList paths;
        for (const QString &source : sources)
            paths.append(folder + u'/' + source);
        const auto groups = index.groups(paths, sidecars, twins);
        QStringList lines;
        for (const QString &path : paths) {
            // A source with no companions has no entry in the map, which the size check below also
            // holds to.
            if (!groups.contains(path))
                continue;
            QStringList names;
            for (const CompanionIndex::Companion &companion : groups[path])
                names.append(companion.path.sliced(folder.size() + 1));
            lines.append(
                path.sliced(folder.size() + 1) + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        }
        QCOMPARE(lines, expected);
        QCOMPARE(groups.size(), expected.size());
    }
};

QTEST_GUILESS_MAIN(CompanionsTest)
#include "tst_companions.moc"
