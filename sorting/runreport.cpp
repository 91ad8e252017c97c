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
    QMap<FileResult::Reason, int> counts;
    for (const FileFailure &failure : failed)
        ++counts[failure.result.reason()];
    std::vector<std::pair<FileResult::Reason, int>> groups(counts.keyValueBegin(), counts.keyValueEnd());
    std::stable_sort(
        groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    TextPair text;
    for (const auto &[reason, count] : groups) {
        const TextPair said = reasonText(reason);
        const QString number = QStringLiteral(" (%1)").arg(count);
        const QLatin1String separator(text.english.isEmpty() ? "" : ", ");
        text.indonesian += separator + said.indonesian + number;
        text.english += separator + said.english + number;
    }
    return text;
}

} // namespace

TextPair reasonText(FileResult::Reason reason)
{
    using Reason = FileResult::Reason;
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
    const QString n = QString::number(outcome.succeeded.size());
    if (outcome.failed.isEmpty()) {
        if (outcome.succeeded.isEmpty()) {
            return copy ? TextPair { QStringLiteral("Tidak ada berkas yang berhasil disalin."),
                QStringLiteral("No files were copied.") }
                        : TextPair { QStringLiteral("Tidak ada berkas yang berhasil dipindahkan."),
                              QStringLiteral("No files were moved.") };
        }
        return copy ? TextPair { n + QStringLiteral(" berkas berhasil disalin."),
            n + QStringLiteral(" files copied successfully.") }
                    : TextPair { n + QStringLiteral(" berkas berhasil dipindahkan."),
                          n + QStringLiteral(" files moved successfully.") };
    }
    const QString m = QString::number(outcome.failed.size());
    const TextPair reasons = groupedReasons(outcome.failed);
    TextPair done;
    if (outcome.succeeded.isEmpty()) {
        done = copy ? TextPair { QStringLiteral("Tidak ada berkas yang berhasil disalin;"),
            QStringLiteral("No files were copied;") }
                    : TextPair { QStringLiteral("Tidak ada berkas yang berhasil dipindahkan;"),
                          QStringLiteral("No files were moved;") };
    } else {
        done = copy
            ? TextPair { n + QStringLiteral(" berkas disalin,"), n + QStringLiteral(" files copied,") }
            : TextPair { n + QStringLiteral(" berkas dipindahkan,"), n + QStringLiteral(" files moved,") };
    }
    return { done.indonesian + u' ' + m + QStringLiteral(" gagal: ") + reasons.indonesian + u'.',
        done.english + u' ' + m + QStringLiteral(" failed: ") + reasons.english + u'.' };
}

TextPair failedFilesText(const SortRunOutcome &outcome)
{
    QStringList indonesian, english;
    for (const FileFailure &failure : outcome.failed) {
        const QString name = failure.sourcePath.sliced(failure.sourcePath.lastIndexOf(u'/') + 1);
        const TextPair reason = reasonText(failure.result.reason());
        indonesian.append(name + QStringLiteral(" \u2014 ") + reason.indonesian);
        english.append(name + QStringLiteral(" \u2014 ") + reason.english);
    }
    return { indonesian.join(u'\n'), english.join(u'\n') };
}

} // namespace Rapiko
