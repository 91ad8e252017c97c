#include "jwtsecretfile.h"

#include "cryptoutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace accountserver {

namespace {
std::runtime_error systemError(const std::string &what, const std::filesystem::path &path)
{
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

std::string readSecret(const std::filesystem::path &path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        throw systemError("cannot read", path);
    // Others must not read it; a copy that lost its mode is tightened rather than trusted as is.
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0)
        throw systemError("cannot restrict the mode of", path);
    return readJwtSecretFile(path);
}
} // namespace

std::string readJwtSecretFile(const std::filesystem::path &path)
{
    std::ifstream in(path);
    if (!in)
        throw systemError("cannot read", path);
    std::stringstream content;
    content << in.rdbuf();
    std::string secret = content.str();
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' '))
        secret.pop_back();
    if (secret.size() < 32)
        throw std::runtime_error("the JWT secret in " + path.string() + " is shorter than 32 characters");
    return secret;
}

void prepareDataDir(const std::filesystem::path &dataDir)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dataDir, error)) {
        std::filesystem::create_directories(dataDir.parent_path().empty() ? "." : dataDir.parent_path());
        if (::mkdir(dataDir.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            throw systemError("cannot create", dataDir);
    }
    // The database holds everyone's addresses and sessions, and its files take the umask's mode: the folder
    // keeps other users out of all of them.
    struct stat info
    {
    };
    if (::stat(dataDir.c_str(), &info) != 0)
        throw systemError("cannot read", dataDir);
    if ((info.st_mode & 077) != 0 && ::chmod(dataDir.c_str(), S_IRWXU) != 0)
        throw systemError("cannot restrict the mode of", dataDir);
}

std::string loadOrCreateJwtSecret(const std::filesystem::path &dataDir)
{
    const std::filesystem::path path = dataDir / "jwt-secret";
    if (std::filesystem::exists(path))
        return readSecret(path);

    // Written in full under a private name, then linked into place: a second instance starting at the same
    // moment either wins the link or reads the complete file.
    const std::filesystem::path draft = dataDir / ("jwt-secret." + randomBase32(8));
    const int fd
        = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw systemError("cannot create", draft);
    const std::string secret = base64UrlEncode(randomBytes(48));
    const std::string line = secret + "\n";
    const bool written
        = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(draft.c_str());
        throw systemError("cannot write", draft);
    }
    const bool linked = ::link(draft.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    ::unlink(draft.c_str());
    if (linked)
        return secret;
    if (linkError == EEXIST)
        return readSecret(path);
    errno = linkError;
    throw systemError("cannot create", path);
}

} // namespace accountserver
