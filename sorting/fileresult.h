#pragma once

#include <QObject>
#include <QString>

namespace Rapiko {

// Success, or a failure: the system's error, what it means for a person, and a text that names
// the operation, the path and the system's reason.
class FileResult
{
    Q_GADGET

public:
    // What a person is told about a file that failed; failures are grouped by it.
    enum class Reason {
        DiskFull,
        NotAllowed,
        ReadOnlyDrive,
        OtherDrive,
        Gone,
        NotARegularFile,
        ChangedWhileCopying,
        NameTaken,
        NameTooLong,
        DriveError,
        Other,
    };
    Q_ENUM(Reason)

    FileResult() = default;
    // The reason follows from the error code.
    static FileResult failure(int errorCode, QString description);
    static FileResult failure(Reason reason, int errorCode, QString description);
    static Reason reasonFor(int errorCode);

    bool ok() const noexcept { return m_errorCode == 0; }
    int errorCode() const noexcept { return m_errorCode; }
    Reason reason() const noexcept { return m_reason; }
    const QString &description() const noexcept { return m_description; }
    // Something is at the name that was to be written: the next name may do.
    bool nameTaken() const noexcept { return m_reason == Reason::NameTaken; }

private:
    int m_errorCode = 0;
    Reason m_reason = Reason::Other;
    QString m_description;
};

// Whether something is at a path, or why the test could not tell.
struct Existence
{
    bool exists = false;
    FileResult result;
};

} // namespace Rapiko
