#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace accountserver {

struct ServerConfig
{
    int port = 54321; // 0 picks a free port
    std::string bind = "127.0.0.1";
    std::filesystem::path dataDir;
    std::string publishableKey;
    std::string jwtSecret; // empty: read from jwtSecretFile, else generated on first start and kept in the
                           // data folder
    std::filesystem::path jwtSecretFile;
    bool confirmEmail = true;
    int emailIntervalSeconds = 60;
    int codeLifetimeSeconds = 300;
    int jwtExpirySeconds = 3600;
    int refreshReuseSeconds = 10;
    std::string siteUrl = "vuvuzeziro://login-callback/";
};

struct ConfigParse
{
    std::optional<ServerConfig> config;
    std::string error; // set when the arguments or the environment are not usable
    bool helpRequested = false;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string &name)>;

// Flags win over environment variables, which win over the defaults.
ConfigParse parseServerConfig(
    const std::vector<std::string> &arguments, const EnvironmentLookup &environment);

std::string serverUsage();

// $XDG_DATA_HOME/rapiko-file/account-server, else ~/.local/share/rapiko-file/account-server.
std::filesystem::path defaultDataDir(const EnvironmentLookup &environment);
// Moves the default data folder's earlier place ($XDG_DATA_HOME/rapiko/account-server) to it, once.
void moveEarlierDataDir(const std::filesystem::path &dataDir);

} // namespace accountserver
