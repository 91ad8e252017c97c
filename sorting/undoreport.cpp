/*
 * Builds the status lines shown after an undo and for a run that stopped part way, each as a
 * TextPair of Indonesian text and English text. Counts come from countText and failure wording
 * from failuresText, so these lines read like the run report. undoResultText opens with the number
 * of files handled, adds one "; "-separated clause for each non-empty list in the outcome and for
 * a kept folder, then closes with a full stop. interruptedRunText reads a saved run record instead
 * of an undo outcome.
 */
#include "undoreport.h"

#include "runreport.h"

namespace Rapiko {

namespace {

// No clause lists more names than this; any further ones are shown only as a trailing ellipsis.
constexpr qsizetype namesShown = 3;

// Used for text that reads the same in both languages, such as file and folder names and
// punctuation.
TextPair both(const QString &text)
{
    return { text, text };
}

// "a.jpg, b.jpg, c.jpg …": a few of them, enough to find the rest.
QString someNames(const QStringList &names)
{
    // std::min keeps the count within the list, because first(n) needs n no larger than the size.
    // Five names give "a, b, c, …", while exactly three give "a, b, c" with no ellipsis.
    QString text = names.first(std::min(names.size(), namesShown)).join(QStringLiteral(", "));
    if (names.size() > namesShown)
        text += QStringLiteral(", \u2026");
    return text;
}

} // namespace

TextPair undoResultText(const UndoOutcome &outcome)
{
    const bool copy = outcome.mode == SortMode::Copy;
    // The quoted folder name is built once and reused by the changed, missing and kept clauses.
    const TextPair quoted = both(u'"' + outcome.folderName + u'"');
    // After a copy run the undo deleted copies, and after a move it put files back. The count
    // leads the text either way, even when it is zero.
    TextPair text = countText(outcome.putBack)
        + (copy ? TextPair { QStringLiteral(" salinan dihapus"), QStringLiteral(" copies deleted") }
                : TextPair { QStringLiteral(" berkas dikembalikan"), QStringLiteral(" files put back") });
    const TextPair separator = both(QStringLiteral("; "));
    if (!outcome.renamed.isEmpty()) {
        QStringList names;
        // Each renamed file shows as "old → new", and someNames lists only the first three such
        // pairs.
        for (const auto &[was, now] : outcome.renamed)
            names.append(was + QStringLiteral(" \u2192 ") + now);
        text = text + separator + countText(outcome.renamed.size())
            + TextPair { QStringLiteral(" dengan nama baru karena namanya sudah terpakai: "),
                  QStringLiteral(" under a new name, theirs being taken: ") }
            + both(someNames(names));
    }
    if (!outcome.changed.isEmpty()) {
        text = text + separator + countText(outcome.changed.size())
            + TextPair { QStringLiteral(" dibiarkan di "), QStringLiteral(" left in ") } + quoted
            + TextPair { QStringLiteral(" karena berubah sejak dijalankan: "),
                  QStringLiteral(", changed since the run: ") }
            + both(someNames(outcome.changed));
    }
    if (!outcome.missing.isEmpty()) {
        text = text + separator + countText(outcome.missing.size())
            + TextPair { QStringLiteral(" sudah tidak ada di "), QStringLiteral(" no longer in ") } + quoted
            + both(QStringLiteral(": ") + someNames(outcome.missing));
    }
    if (!outcome.failed.isEmpty()) {
        // A SortRunOutcome that holds only the failures lets failuresText word them the way it
        // does after a run.
        SortRunOutcome failures;
        failures.failed = outcome.failed;
        text = text + separator + failuresText(failures);
    }
    if (outcome.folderKept) {
        text = text + separator + TextPair { QStringLiteral("folder "), QStringLiteral("the folder ") }
            + quoted
            + TextPair { QStringLiteral(" tetap ada karena masih berisi berkas"),
                  QStringLiteral(" stays, as it still holds files") };
    }
    // The full stop follows the last clause, whichever clauses were added.
    return text + both(QStringLiteral("."));
}

TextPair interruptedRunText(const RunRecord &record)
{
    const TextPair quoted = both(u'"' + record.folderName + u'"');
    const TextPair done = countText(record.placedCount());
    const TextPair total = countText(record.files.size());
    const bool copy = record.mode == SortMode::Copy;
    // For an undo that stopped, placedCount is reported as the number of files still left in the
    // folder, not as files placed.
    if (record.undoing) {
        return TextPair { QStringLiteral("Pengembalian terakhir berhenti; "),
            QStringLiteral("The last undo stopped with ") }
        + done + TextPair { QStringLiteral(" dari "), QStringLiteral(" of ") } + total
            + TextPair { QStringLiteral(" berkas masih di "), QStringLiteral(" files still in ") } + quoted;
    }
    // Only the Indonesian wording tells a copy run from a move; the English opening is the same
    // for both.
    return (copy ? TextPair { QStringLiteral("Penyalinan terakhir ke "),
                QStringLiteral("The last run into ") }
                 : TextPair { QStringLiteral("Pemindahan terakhir ke "),
                     QStringLiteral("The last run into ") })
        + quoted + TextPair { QStringLiteral(" berhenti setelah "), QStringLiteral(" stopped after ") } + done
        + TextPair { QStringLiteral(" dari "), QStringLiteral(" of ") } + total
        + TextPair { QStringLiteral(" berkas"), QStringLiteral(" files") };
}

} // namespace Rapiko
