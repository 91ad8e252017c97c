/*
 * Replays every case of RealLists through the whole search. shown catalogues the folder, reads the
 * paste, adds suggestions, applies the case's click and returns the names of the files the final
 * search shows. One data-driven slot requires each case to show exactly its meant files.
 * scoreOfTheTable totals recall and precision over the table with a Score and holds them to a
 * floor of 95 percent.
 */
#include "reallists.h"
#include "searchwork.h"

#include <QTest>

using namespace Rapiko;
using RealLists::Click;

namespace {

// Keeps the text after the last slash, so /card/IMG_0012.jpg gives IMG_0012.jpg; a path with no
// slash comes back whole.
QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(path.section(u'/', -1));
    return names;
}

// The search as the home screen runs it: the paste, then the one click a person makes.
QStringList shown(const RealLists::Case &list, Click click)
{
    // Every name goes under the same /card/ folder, which namesOf strips again at the end.
    QStringList paths;
    for (const QString &name : list.folder)
        paths.append(QStringLiteral("/card/") + name);
    const FileCatalog catalog(paths);
    SearchInputs inputs;
    inputs.kind = FileKind::All;
    // The paste enters as field text, and the returned inputs replace the old ones.
    inputs = withFieldText(inputs, list.pasted);
    SearchOutcome outcome = workOut(catalog, inputs);
    // Suggestions are added to the first outcome after workOut, and the click reads them from
    // there.
    addSuggestions(catalog, inputs, outcome);
    // Certain suggestions read the names at once.
    if (outcome.suggestionsCertain)
        inputs.names = withSuggestions(inputs.names, outcome.suggestions);
    switch (click) {
    case Click::None:
        break;
    case Click::FindText:
        // FindText replaces the field with the offered text suggestions, one per line, as if they
        // were a fresh paste.
        inputs = withFieldText(inputs, outcome.textSuggestions.join(u'\n'));
        break;
    case Click::UseSuggestions:
        inputs.names = withSuggestions(inputs.names, outcome.suggestions);
        break;
    case Click::Contains:
        // Contains changes only the match mode and keeps the pasted names.
        inputs.match = NameMatch::Contains;
        break;
    }
    // Only the second search's result counts; the first outcome serves only to supply suggestions.
    return namesOf(workOut(catalog, inputs).shown);
}

struct Score
{
    // Running totals over all added cases, not per case.
    qsizetype meant = 0;
    qsizetype shown = 0;
    qsizetype shownAndMeant = 0;

    void add(const QStringList &meantNames, const QStringList &shownNames)
    {
        meant += meantNames.size();
        shown += shownNames.size();
        for (const QString &name : shownNames)
            shownAndMeant += meantNames.contains(name) ? 1 : 0;
    }
    double recall() const { return double(shownAndMeant) / double(meant); }
    // A search that shows nothing counts as full precision, so it never lowers the score.
    double precision() const { return shown == 0 ? 1.0 : double(shownAndMeant) / double(shown); }
    QString text() const
    {
        // Example: 90 files meant, 100 shown and 85 of them meant give 94.4% and 85.0%.
        return QStringLiteral("%1% of the meant files shown, %2% of the shown meant")
            .arg(100.0 * recall(), 0, 'f', 1)
            .arg(100.0 * precision(), 0, 'f', 1);
    }
};

} // namespace

class RealListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachListShowsTheFilesMeant_data()
    {
        // Each row is named by its case's kind and carries only the index; the test slot looks the
        // case up again.
        QTest::addColumn<int>("index");
        for (qsizetype i = 0; i < RealLists::cases().size(); ++i)
            QTest::newRow(RealLists::cases()[i].kind) << int(i);
    }
    void eachListShowsTheFilesMeant()
    {
        QFETCH(int, index);
        const RealLists::Case &list = RealLists::cases()[index];
        QStringList meant = list.meant;
        // Both lists are sorted before comparing, so order does not matter but duplicates do.
        QStringList found = shown(list, list.click);
        meant.sort();
        found.sort();
        QCOMPARE(found, meant);
    }

    // Floors over the whole table: of the files meant, how many are shown, and of the files shown, how
    // many were meant; as pasted (for every list, and for the lists that need no click), and after the one
    // click offered.
    void scoreOfTheTable()
    {
        Score withoutClick;
        Score needingNone;
        Score afterClick;
        // Each case runs twice, as pasted and with its own click; for a case whose click is None,
        // both runs are the same.
        for (const RealLists::Case &list : RealLists::cases()) {
            const QStringList asPasted = shown(list, Click::None);
            withoutClick.add(list.meant, asPasted);
            if (list.click == Click::None)
                needingNone.add(list.meant, asPasted);
            afterClick.add(list.meant, shown(list, list.click));
        }
        qInfo("without a click: %s", qPrintable(withoutClick.text()));
        qInfo("lists that need no click: %s", qPrintable(needingNone.text()));
        qInfo("after the one click: %s", qPrintable(afterClick.text()));
        // Without a click only precision is held to the floor for every list, and recall only for
        // the lists that need no click; after the click both must reach it.
        constexpr double floor = 0.95;
        QVERIFY2(withoutClick.precision() >= floor, qPrintable(withoutClick.text()));
        QVERIFY2(needingNone.recall() >= floor, qPrintable(needingNone.text()));
        QVERIFY2(
            afterClick.recall() >= floor && afterClick.precision() >= floor, qPrintable(afterClick.text()));
    }
};

QTEST_GUILESS_MAIN(RealListsTest)
#include "tst_reallists.moc"
