#pragma once

#include <QString>

namespace Rapiko {

// Success, or the system's error with a text that names the operation, the path and
// the system's reason.
class FileResult
{
public:
    FileResult() = default;
    static FileResult failure(int errorCode, QString description);

    bool ok() const noexcept { return m_errorCode == 0; }
    int errorCode() const noexcept { return m_errorCode; }
    const QString &description() const noexcept { return m_description; }

private:
    int m_errorCode = 0;
    QString m_description;
};

// Whether something is at a path, or why the test could not tell.
struct Existence
{
    bool exists = false;
    FileResult result;
};

// The file-system steps of a sort run. None of them ever replaces an existing entry or
// leaves a partly written file under a final name. Paths are absolute, "/" separated.
// Blocking: callers run these off the interface thread. The public functions are
// virtual so that tests can make any of them fail.
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    // Both tests look at the entry itself and never follow a final symbolic link, as the
    // writes below do not either: a link of any kind counts as a file.
    virtual Existence fileExists(const QString &path);
    virtual Existence directoryExists(const QString &path);

    // One directory; the parent must exist and nothing may be at `path`.
    virtual FileResult createDirectory(const QString &path);

    // Content, permission bits and access and modification times; `target` appears
    // complete or not at all, and the copy fails with EEXIST when something is there.
    virtual FileResult copyFile(const QString &source, const QString &target);

    // A rename within one file system; fails with EEXIST when something is at `target`
    // and with EXDEV across file systems (never a copy and delete).
    virtual FileResult moveFile(const QString &source, const QString &target);

protected:
    // An unnamed file in `directory`: a descriptor, or a negated errno value
    // (-EOPNOTSUPP makes the copy go through a hidden temporary name instead).
    virtual int openUnnamedFile(const QByteArray &directory);

private:
    Existence entryType(const QString &path, bool wantDirectory);
};

} // namespace Rapiko
