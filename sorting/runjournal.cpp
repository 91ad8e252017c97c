/*
 * Writes and reads back a run's journal. It is a text file of space-separated lines: a header
 * naming the run, one plan or companion line per file, a planned line, and then try, placed,
 * failed, back, undo and end lines appended as the run goes. RunJournal::create builds the whole
 * plan in memory, stats each source without following links, and puts it on the drive before
 * returning. Each step method appends one line through write, which syncs about once a second.
 * RunRecord::parse reads the same format back; a malformed header or plan rejects the whole
 * record, while a bad line after the plan is skipped.
 */
#include "runjournal.h"

#include "userfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rapiko {

namespace {

// The first field of the header line; parse rejects any text that does not begin with it.
constexpr QByteArrayView magic = "rapiko-run";
// 1: identities without change time and fingerprint.
constexpr QByteArrayView version = "2";
// A plan longer than this is not one this program wrote.
constexpr qsizetype longestPlan = 50'000'000;

// A steady clock, so a change of the wall clock cannot stretch or skip the one-second sync
// interval in write.
qint64 nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Six numbers separated by spaces, in the order identityField reads them back: device, inode,
// size, modified, changed, fingerprint.
QByteArray identityFields(const FileIdentity &identity)
{
    return QByteArray::number(identity.device) + ' ' + QByteArray::number(identity.inode) + ' '
        + QByteArray::number(identity.size) + ' ' + QByteArray::number(identity.modified) + ' '
        + QByteArray::number(identity.changed) + ' ' + QByteArray::number(identity.fingerprint);
}

// At most 20 ASCII digits, with no sign or spaces; a value past the 64-bit range still fails
// through toULongLong's ok flag, so 99999999999999999999 gives nullopt.
std::optional<quint64> unsignedField(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 20
        || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const quint64 value = field.toByteArray().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// One optional leading minus in front of unsignedField, so "-5" gives -5 while "-", "--5" and "+5"
// fail; a magnitude above the qint64 maximum is refused for either sign.
std::optional<qint64> signedField(QByteArrayView field)
{
    const bool negative = field.startsWith('-');
    const std::optional<quint64> magnitude = unsignedField(negative ? field.sliced(1) : field);
    if (!magnitude || *magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return negative ? -qint64(*magnitude) : qint64(*magnitude);
}

// An identity's fields: four in journals of version 1, six since.
std::optional<FileIdentity> identityField(
    const QList<QByteArrayView> &fields, qsizetype from, qsizetype width)
{
    // The identity must run exactly to the end of the line, so one field too many or too few
    // rejects it.
    if (fields.size() != from + width)
        return std::nullopt;
    const auto device = unsignedField(fields[from]);
    const auto inode = unsignedField(fields[from + 1]);
    const auto size = signedField(fields[from + 2]);
    const auto modified = signedField(fields[from + 3]);
    // Journals of version 1 have no change time or fingerprint, so both read as zero.
    const auto changed = width > 4 ? signedField(fields[from + 4]) : std::optional<qint64>(0);
    const auto fingerprint = width > 4 ? unsignedField(fields[from + 5]) : std::optional<quint64>(0);
    // A size of -1 passes; anything lower fails.
    if (!device || !inode || !size || !modified || !changed || !fingerprint || *size < -1)
        return std::nullopt;
    return FileIdentity { *device, *inode, *size, *modified, *changed, *fingerprint };
}

// A bare name in a folder: never a path, never the folder itself or its parent.
bool isBareName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(QChar(0));
}

// Splits at every single space, so two spaces in a row give an empty field between them and an
// empty line gives one empty field. encodeField's output never holds a space, so each name stays
// one field.
QList<QByteArrayView> split(QByteArrayView line)
{
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            fields.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// Only indices of entries already read are valid, so a companion's lead must come before it in the
// plan.
std::optional<qsizetype> indexField(QByteArrayView field, const RunRecord &record)
{
    const std::optional<quint64> index = unsignedField(field);
    if (!index || *index >= quint64(record.files.size()))
        return std::nullopt;
    return qsizetype(*index);
}

// The characters toPercentEncoding leaves as they are; decodeField refuses any other byte that is
// not escaped.
bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// Each byte of the name's local 8-bit encoding other than a letter, a digit or one of -._~ becomes
// %XX. So "a b" gives "=a%20b", and an empty text gives "=".
QByteArray encodeField(const QString &text)
{
    // A leading mark, so that an empty text is still a field.
    return '=' + QFile::encodeName(text).toPercentEncoding();
}

// Reverses encodeField strictly: a missing leading mark, a stray character, or a % without two hex
// digits after it gives nullopt.
std::optional<QString> decodeField(QByteArrayView field)
{
    if (!field.startsWith('='))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 1; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '%') {
            if (!isUnreserved(c))
                return std::nullopt;
            bytes.append(c);
            continue;
        }
        // Both digits must lie inside the field. For "=%4", i + 2 equals the size, so both values
        // are -1 and the field is refused.
        const int high = i + 2 < field.size() ? hexValue(field[i + 1]) : -1;
        const int low = i + 2 < field.size() ? hexValue(field[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    // A NUL byte, from %00, cannot be part of a file name, so the field is refused.
    if (bytes.contains('\0'))
        return std::nullopt;
    return QFile::decodeName(bytes);
}

// Entries with a placed line after their last try; a later try clears the mark again.
qsizetype RunRecord::placedCount() const
{
    return std::count_if(
        files.cbegin(), files.cend(), [](const JournalEntry &file) { return file.placed.has_value(); });
}

std::optional<RunRecord> RunRecord::parse(QByteArrayView text)
{
    // Only whole lines count: the last one may have been cut by the kill.
    const qsizetype end = text.lastIndexOf('\n');
    if (end < 0)
        return std::nullopt;
    RunRecord record;
    // Set from the header's count; it stays -1 until the header is read.
    qsizetype planSize = -1;
    qsizetype width = 6;
    qsizetype start = 0;
    bool first = true;
    // Every line up to the last newline is read. indexOf always finds a newline here, because
    // start never passes end.
    while (start <= end) {
        const qsizetype newline = text.indexOf('\n', start);
        const QList<QByteArrayView> fields = split(text.sliced(start, newline - start));
        start = newline + 1;
        if (first) {
            first = false;
            // The header must have exactly seven fields: magic, version, move or copy, new or
            // existing, source folder, folder name and planned count.
            if (fields.size() != 7 || fields[0] != magic || (fields[1] != version && fields[1] != "1"))
                return std::nullopt;
            width = fields[1] == "1" ? 4 : 6;
            if (fields[2] != "move" && fields[2] != "copy")
                return std::nullopt;
            if (fields[3] != "new" && fields[3] != "existing")
                return std::nullopt;
            record.mode = fields[2] == "move" ? SortMode::Move : SortMode::Copy;
            record.createsFolder = fields[3] == "new";
            const auto sourceFolder = decodeField(fields[4]);
            const auto folderName = decodeField(fields[5]);
            const auto count = unsignedField(fields[6]);
            // The source folder must be absolute and the folder name bare, so destinationPath
            // stays exactly one level under the source folder.
            if (!sourceFolder || !sourceFolder->startsWith(u'/') || sourceFolder->contains(QChar(0))
                || !folderName || !isBareName(*folderName) || !count || *count > quint64(longestPlan))
                return std::nullopt;
            record.sourceFolder = *sourceFolder;
            record.folderName = *folderName;
            planSize = qsizetype(*count);
            // Capped at 65536 entries, so a huge count in the header allocates nothing before plan
            // lines back it.
            record.files.reserve(std::min<qsizetype>(planSize, 1 << 16));
            continue;
        }
        const QByteArrayView key = fields.value(0);
        // Until the planned line, any line that is not a well-formed plan or companion entry
        // within the header's count rejects the whole record.
        if (!record.planned) {
            if (key == "plan" && fields.size() == 2 + width && record.files.size() < planSize) {
                const auto name = decodeField(fields[1]);
                const auto identity = identityField(fields, 2, width);
                if (!name || !isBareName(*name) || !identity)
                    return std::nullopt;
                record.files.append({ *name, *identity, {}, {}, false, {} });
            } else if (key == "companion" && fields.size() == 4 + width && record.files.size() < planSize) {
                const auto name = decodeField(fields[1]);
                const auto lead = indexField(fields[2], record);
                const auto stem = unsignedField(fields[3]);
                const auto identity = identityField(fields, 4, width);
                // It goes with a ticked file before it, and its number goes inside its own name.
                if (!name || !isBareName(*name) || !identity || !lead || record.files[*lead].companionOf >= 0
                    || !stem || *stem > quint64(name->size()))
                    return std::nullopt;
                record.files.append({ *name, *identity, {}, {}, false, {}, *lead, qsizetype(*stem) });
            } else if (key == "planned" && fields.size() == 1 && record.files.size() == planSize) {
                record.planned = true;
            } else {
                return std::nullopt;
            }
            continue;
        }
        // After the plan, a malformed or unknown line is skipped instead of rejecting the record.
        if (key == "try" && fields.size() == 3) {
            const auto index = indexField(fields[1], record);
            const auto name = decodeField(fields[2]);
            if (index && name && isBareName(*name)) {
                JournalEntry &file = record.files[*index];
                file.target = *name;
                // A new try replaces the earlier one, so a file retried under another name loses
                // its placed and failed marks.
                file.placed.reset();
                file.failed = false;
            }
        } else if (key == "placed" && fields.size() == 2 + width) {
            const auto index = indexField(fields[1], record);
            const auto identity = identityField(fields, 2, width);
            // A placed line is ignored for a file that has no try before it.
            if (index && identity && !record.files[*index].target.isEmpty())
                record.files[*index].placed = *identity;
        } else if (key == "failed" && fields.size() == 2) {
            if (const auto index = indexField(fields[1], record))
                record.files[*index].failed = !record.files[*index].placed;
        } else if (key == "back" && fields.size() == 3) {
            const auto index = indexField(fields[1], record);
            const auto name = decodeField(fields[2]);
            if (index && name && isBareName(*name))
                record.files[*index].returnedAs = *name;
        } else if (key == "undo" && fields.size() == 1) {
            record.undoing = true;
        } else if (key == "end" && fields.size() == 1) {
            // A finish after an undo was cut short ends the run again: no undo is under way any more.
            record.ended = true;
            record.undoing = false;
        }
    }
    // A record whose planned line never came is still returned, with planned false.
    return record;
}

// The path is set only on a record that parsed; an unreadable file gives nullopt, just as a
// malformed one does.
std::optional<RunRecord> RunRecord::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<RunRecord> record = parse(file.readAll());
    if (record)
        record->path = path;
    return record;
}

// The sync clock starts at opening, so the first periodic sync comes at least a second later.
RunJournal::RunJournal(int fd, QString path)
    : m_fd(fd)
    , m_path(std::move(path))
    , m_lastSync(nowMilliseconds())
{ }

// Lines written since the last sync reach the drive before the descriptor is closed.
RunJournal::~RunJournal()
{
    sync();
    ::close(m_fd);
}

QString RunJournal::defaultFolder()
{
    return userStateFolder() + QStringLiteral("/runs");
}

QList<JournalEntry> plannedFiles(const SortRunRequest &request)
{
    // The text after the last slash, or the whole path when it has none: "/a/b.jpg" gives "b.jpg".
    const auto bareName = [](const QString &path) { return path.sliced(path.lastIndexOf(u'/') + 1); };
    QList<JournalEntry> files;
    files.reserve(request.sources.size());
    for (const QString &source : request.sources) {
        // Each companion records the index of its source's entry, which is appended just before
        // it, so companions always follow their source.
        const qsizetype lead = files.size();
        files.append({ bareName(source), {}, {}, {}, false, {} });
        for (const CompanionIndex::Companion &companion : request.companions.value(source))
            files.append({ bareName(companion.path), {}, {}, {}, false, {}, lead, companion.stemLength });
    }
    return files;
}

std::unique_ptr<RunJournal> RunJournal::create(
    const QString &folder, const SortRunRequest &request, QString *error)
{
    return create(folder, request, plannedFiles(request), error);
}

std::unique_ptr<RunJournal> RunJournal::create(
    const QString &folder, const SortRunRequest &request, const QList<JournalEntry> &files, QString *error)
{
    // Puts the step and the system's text for `code` into `error`, then gives the null result.
    auto failed = [&](int code, const QString &what) {
        if (error)
            *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
        return nullptr;
    };
    if (!QDir().mkpath(folder))
        return failed(errno, QStringLiteral("Cannot create the folder %1").arg(folder));
    // Only the owner may read, write or enter the journals' folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray plan = magic.toByteArray() + ' ' + version.toByteArray() + ' '
        + (request.mode == SortMode::Move ? "move" : "copy") + ' '
        + (request.intoExistingFolder ? "existing" : "new") + ' ' + encodeField(request.sourceFolder) + ' '
        + encodeField(request.folderName) + ' ';
    plan += QByteArray::number(files.size()) + '\n';
    for (const JournalEntry &file : files) {
        struct stat status;
        FileIdentity identity;
        const QByteArray source = QFile::encodeName(request.sourceFolder + u'/' + file.sourceName);
        // Each file's identity is taken now, without following a symbolic link; when the stat
        // fails, the entry keeps a default-constructed identity.
        if (::fstatat(AT_FDCWD, source.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            identity = FileIdentity::of(status);
        if (file.companionOf < 0)
            plan += "plan " + encodeField(file.sourceName) + ' ' + identityFields(identity) + '\n';
        else
            plan += "companion " + encodeField(file.sourceName) + ' ' + QByteArray::number(file.companionOf)
                + ' ' + QByteArray::number(file.stemLength) + ' ' + identityFields(identity) + '\n';
    }
    plan += "planned\n";

    // Milliseconds since the epoch plus 16 random hex digits; O_EXCL makes a clash fail instead of
    // opening an existing journal.
    const QString path = folder
        + QStringLiteral("/run-%1-%2.journal")
              .arg(QDateTime::currentMSecsSinceEpoch())
              .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(errno, QStringLiteral("Cannot create %1").arg(path));
    std::unique_ptr<RunJournal> journal(new RunJournal(fd, path));
    journal->write(plan);
    // The plan, and the journal's name in its folder, are on the drive before any file is touched.
    if (!journal->m_broken && ::fdatasync(fd) != 0)
        journal->m_broken = true;
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    // A journal that could not be written in full is removed, so no partial plan is left to be
    // read back.
    if (journal->m_broken) {
        const int code = errno;
        ::unlink(QFile::encodeName(path).constData());
        return failed(code, QStringLiteral("Cannot write %1").arg(path));
    }
    return journal;
}

std::unique_ptr<RunJournal> RunJournal::reopen(const QString &path)
{
    // Without O_CREAT, only an existing journal is reopened, and O_APPEND puts new lines after
    // whatever it already holds.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<RunJournal>(new RunJournal(fd, path));
}

void RunJournal::write(const QByteArray &line)
{
    // Loops over partial writes and retries on EINTR; once the journal is broken, this line and
    // every later one is dropped.
    for (qsizetype written = 0; written < line.size() && !m_broken;) {
        const ssize_t n = ::write(m_fd, line.constData() + written, size_t(line.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also counts as a failure, so the loop cannot spin forever.
        if (n <= 0)
            m_broken = true;
        else
            written += n;
    }
    // The one-second check runs only when a line is written, so a quiet journal waits for the next
    // line, ended or the destructor.
    if (nowMilliseconds() - m_lastSync >= 1000)
        sync();
}

void RunJournal::sync()
{
    // The timer restarts even when the sync fails; a failure marks the journal broken.
    m_lastSync = nowMilliseconds();
    if (::fdatasync(m_fd) != 0)
        m_broken = true;
}

void RunJournal::tried(qsizetype index, const QString &target)
{
    write("try " + QByteArray::number(index) + ' ' + encodeField(target) + '\n');
}

void RunJournal::placed(qsizetype index, const FileIdentity &identity)
{
    write("placed " + QByteArray::number(index) + ' ' + identityFields(identity) + '\n');
}

void RunJournal::failed(qsizetype index)
{
    write("failed " + QByteArray::number(index) + '\n');
}

void RunJournal::undoStarted()
{
    // Synced at once, so a later read sees the undo under way even after a power cut.
    write("undo\n");
    sync();
}

void RunJournal::returning(qsizetype index, const QString &name)
{
    write("back " + QByteArray::number(index) + ' ' + encodeField(name) + '\n');
}

void RunJournal::ended()
{
    // Synced at once; parse takes this line as the end of any unfinished undo.
    write("end\n");
    sync();
}

} // namespace Rapiko
