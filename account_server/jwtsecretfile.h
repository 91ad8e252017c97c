#pragma once

#include <filesystem>
#include <string>

namespace accountserver {

// Creates the data folder, or restricts an existing one, to be reachable only by the user.
void prepareDataDir(const std::filesystem::path &dataDir);

// The signing secret in a file the user gives; throws when it cannot be read or is shorter than 32
// characters.
std::string readJwtSecretFile(const std::filesystem::path &path);

// The signing secret kept in <dataDir>/jwt-secret, created with mode 0600 on first use.
// Throws when the file cannot be read or written or holds fewer than 32 characters.
std::string loadOrCreateJwtSecret(const std::filesystem::path &dataDir);

} // namespace accountserver
