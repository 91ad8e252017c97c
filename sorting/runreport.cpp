/*
 * Turns a sort run's outcome into status text in Indonesian and English side by side, each piece a
 * TextPair built by joining pairs, so both languages always grow together. Counts come from
 * countText and reasons from reasonText. groupedReasons tallies failures per reason, most common
 * first, and failuresText puts that tally after the failed count. runResultText picks one of four
 * sentence shapes by whether anything succeeded and whether anything failed, and placedText names
 * the destination folder but falls back to runResultText for an empty outcome.
 */
#include "runreport.h"

#include <QMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace Rapiko {

namespace {

// "disk full (3), not allowed (1)", in both languages.
TextPair groupedReasons(const QList<FileFailure> &failed)
{
    // QMap keeps reasons in enum order, so the stable sort below leaves reasons with equal counts
    // in that order; for example, one DiskFull and three NotAllowed give "not allowed (3), disk
    // full (1)".
    QMap<FileResult::Reason, int> counts;
    for (const FileFailure &failure : failed)
        ++counts[failure.result.reason()];
    std::vector<std::pair<FileResult::Reason, int>> groups(counts.keyValueBegin(), counts.keyValueEnd());
    std::stable_sort(
        groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    TextPair text;
    for (const auto &[reason, count] : groups) {
        const TextPair said = reasonText(reason);
        const TextPair number = countText(count);
        // The separator is chosen from the English text alone, because each pass adds a part to
        // both texts, so the Indonesian one is empty exactly when the English one is.
        const QLatin1String separator(text.english.isEmpty() ? "" : ", ");
        text.indonesian += separator + said.indonesian + QStringLiteral(" (") + number.indonesian + u')';
        text.english += separator + said.english + QStringLiteral(" (") + number.english + u')';
    }
    return text;
}

// "3 files", or "3 files and 2 companion files" when companions came along.
TextPair placedFilesText(const SortRunOutcome &outcome)
{
    const TextPair files = countText(outcome.succeeded.size());
    // Without companions the count stands alone, so three successes read "3 files".
    if (outcome.companionsPlaced.isEmpty())
        return files + TextPair { QStringLiteral(" berkas"), QStringLiteral(" files") };
    // Companions are counted apart from succeeded, so three leads and two companions read "3 files
    // and 2 companion files".
    return files + TextPair { QStringLiteral(" berkas dan "), QStringLiteral(" files and ") }
    + countText(outcome.companionsPlaced.size())
        + TextPair { QStringLiteral(" berkas pendamping"), QStringLiteral(" companion files") };
}

} // namespace

TextPair reasonText(FileResult::Reason reason)
{
    using Reason = FileResult::Reason;
    // Other, and any value not listed, falls out of the switch to the generic text below.
    switch (reason) {
    case Reason::DiskFull:
        return { QStringLiteral("disk penuh"), QStringLiteral("disk full") };
    case Reason::NotAllowed:
        return { QStringLiteral("tidak diizinkan"), QStringLiteral("not allowed") };
    case Reason::ReadOnlyDrive:
        return { QStringLiteral("drive hanya bisa dibaca"), QStringLiteral("read-only drive") };
    case Reason::OtherDrive:
        return { QStringLiteral("di drive lain, salin saja"),
            QStringLiteral("on another drive, copy instead") };
    case Reason::Gone:
        return { QStringLiteral("sudah tidak ada di folder"), QStringLiteral("no longer in the folder") };
    case Reason::NotARegularFile:
        return { QStringLiteral("bukan lagi berkas biasa"), QStringLiteral("no longer a plain file") };
    case Reason::ChangedWhileCopying:
        return { QStringLiteral("berubah saat disalin"), QStringLiteral("changed while copying") };
    case Reason::NameTaken:
        return { QStringLiteral("semua nama sudah terpakai"), QStringLiteral("every name taken") };
    case Reason::NameTooLong:
        return { QStringLiteral("nama terlalu panjang"), QStringLiteral("name too long") };
    case Reason::DriveError:
        return { QStringLiteral("galat baca atau tulis drive"), QStringLiteral("drive read or write error") };
    case Reason::Other:
        break;
    }
    return { QStringLiteral("galat lain"), QStringLiteral("other error") };
}

TextPair runResultText(SortMode mode, const SortRunOutcome &outcome)
{
    const bool copy = mode == SortMode::Copy;
    const TextPair n = placedFilesText(outcome);
    // Only outcome.succeeded decides "none", so a run that placed companions but no lead file
    // still reads "No files were ...".
    if (outcome.failed.isEmpty()) {
        if (outcome.succeeded.isEmpty()) {
            return copy ? TextPair { QStringLiteral("Tidak ada berkas yang berhasil disalin."),
                QStringLiteral("No files were copied.") }
                        : TextPair { QStringLiteral("Tidak ada berkas yang berhasil dipindahkan."),
                              QStringLiteral("No files were moved.") };
        }
        return n
            + (copy ? TextPair { QStringLiteral(" berhasil disalin."),
                   QStringLiteral(" copied successfully.") }
                    : TextPair {
                        QStringLiteral(" berhasil dipindahkan."), QStringLiteral(" moved successfully.") });
    }
    TextPair done;
    // Both forms of done end in "; " or ", " so the failure text can follow directly; it is never
    // empty here because failed is not.
    if (outcome.succeeded.isEmpty()) {
        done = copy ? TextPair { QStringLiteral("Tidak ada berkas yang berhasil disalin; "),
            QStringLiteral("No files were copied; ") }
                    : TextPair { QStringLiteral("Tidak ada berkas yang berhasil dipindahkan; "),
                          QStringLiteral("No files were moved; ") };
    } else {
        done = n
            + (copy ? TextPair { QStringLiteral(" disalin, "), QStringLiteral(" copied, ") }
                    : TextPair { QStringLiteral(" dipindahkan, "), QStringLiteral(" moved, ") });
    }
    // For example, two moved and one lost to a full disk read "2 files moved, 1 failed: disk full
    // (1)."
    return done + failuresText(outcome) + TextPair { QStringLiteral("."), QStringLiteral(".") };
}

TextPair failuresText(const SortRunOutcome &outcome)
{
    if (outcome.failed.isEmpty())
        return {};
    return countText(outcome.failed.size())
        + TextPair { QStringLiteral(" gagal: "), QStringLiteral(" failed: ") }
    + groupedReasons(outcome.failed);
}

TextPair placedText(SortMode mode, const SortRunOutcome &outcome, const QString &folderName)
{
    // An empty outcome makes runResultText give the mode's "No files were ..." sentence, and any
    // failures in this outcome are left out.
    if (outcome.succeeded.isEmpty())
        return runResultText(mode, SortRunOutcome {});
    const QString quoted = u'"' + folderName + u'"';
    return placedFilesText(outcome)
        + (mode == SortMode::Copy
                ? TextPair { QStringLiteral(" disalin ke "), QStringLiteral(" copied to ") }
                : TextPair { QStringLiteral(" dipindahkan ke "), QStringLiteral(" moved to ") })
        + TextPair { quoted, quoted };
}

TextLines failedFilesText(const SortRunOutcome &outcome)
{
    TextLines lines;
    lines.indonesian.reserve(outcome.failed.size());
    lines.english.reserve(outcome.failed.size());
    for (const FileFailure &failure : outcome.failed) {
        // When there is no slash, lastIndexOf gives -1, so the slice starts at 0 and the whole
        // path is kept; otherwise only the part after the last slash is kept.
        const QString name = failure.sourcePath.sliced(failure.sourcePath.lastIndexOf(u'/') + 1);
        const TextPair reason = reasonText(failure.result.reason());
        lines.indonesian.append(name + QStringLiteral(" \u2014 ") + reason.indonesian);
        lines.english.append(name + QStringLiteral(" \u2014 ") + reason.english);
    }
    return lines;
}

} // namespace Rapiko
