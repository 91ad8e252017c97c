#pragma once

#include <filesystem>
#include <string>

namespace accountserver {

// Creates the data folder (readable only by the user when we create it).
void prepareDataDir(const std::filesystem::path &dataDir);

// The signing secret kept in <dataDir>/jwt-secret, created with mode 0600 on first use.
// Throws when the file cannot be read or written or holds fewer than 32 characters.
std::string loadOrCreateJwtSecret(const std::filesystem::path &dataDir);

} // namespace accountserver
