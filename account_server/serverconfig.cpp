/*
 * Builds the server's settings from one table whose rows each pair a command-line flag with an
 * environment variable, a help line and an apply function that checks a text value and writes it
 * into a ServerConfig. parseServerConfig starts from the struct's defaults and the build's
 * publishable key. It then applies each environment variable the lookup reports as set, in table
 * order, and after that the arguments, so later writes replace earlier ones. The first value that
 * fails stops parsing with an error naming the flag or variable. The same table produces
 * serverUsage, so a new row adds both an option and its help line.
 */
#include "serverconfig.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>

#ifndef RAPIKO_ACCOUNT_DEFAULT_KEY
#error "RAPIKO_ACCOUNT_DEFAULT_KEY must come from the build's publishable key setting"
#endif

namespace accountserver {

namespace {

// The apply function's error phrase is appended after the flag or variable name, so each phrase is
// worded to read as, for example, "--port expects a whole number from 0 to 65535".
struct Setting
{
    std::string flag;
    std::string variable;
    std::string help;
    std::function<std::string(ServerConfig &, const std::string &)> apply; // returns an error text or ""
};

// Succeeds only when from_chars consumes the whole text and the value lies in [min, max]. "80x",
// "" and " 80" fail because from_chars neither stops early silently nor skips spaces, and it
// rejects a leading '+'. An int overflow comes back as an error code.
std::optional<int> readInt(const std::string &text, int min, int max)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Captures a pointer to a member and the bounds, so each integer row names only its field and
// range. On a bad value the field is left as it was.
std::function<std::string(ServerConfig &, const std::string &)> intSetting(
    int ServerConfig::*field, int min, int max)
{
    return [field, min, max](ServerConfig &config, const std::string &text) -> std::string {
        const auto value = readInt(text, min, max);
        if (!value)
            return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        config.*field = *value;
        return {};
    };
}

// Built once on first use and shared by parsing and usage. Its order is the order in which
// environment variables are applied and help lines are printed.
const std::vector<Setting> &settings()
{
    static const std::vector<Setting> all = {
        { "--port", "RAPIKO_ACCOUNT_PORT", "port to listen on (default 54321; 0 picks a free one)",
            intSetting(&ServerConfig::port, 0, 65535) },
        { "--bind", "RAPIKO_ACCOUNT_BIND", "address to listen on (default 127.0.0.1)",
            [](ServerConfig &c, const std::string &v) -> std::string {
                if (v.empty())
                    return "expects an address";
                c.bind = v;
                return {};
            } },
        { "--data-dir", "RAPIKO_ACCOUNT_DATA_DIR", "folder for the database, the JWT secret and the outbox",
            [](ServerConfig &c, const std::string &v) -> std::string {
                if (v.empty())
                    return "expects a folder";
                c.dataDir = v;
                return {};
            } },
        { "--publishable-key", "RAPIKO_ACCOUNT_PUBLISHABLE_KEY", "the key every API request must carry",
            [](ServerConfig &c, const std::string &v) -> std::string {
                if (v.empty())
                    return "expects a key";
                c.publishableKey = v;
                return {};
            } },
        { "--jwt-secret-file", "RAPIKO_ACCOUNT_JWT_SECRET_FILE",
            "file holding the HS256 signing secret (kept out of the process list)",
            [](ServerConfig &c, const std::string &v) -> std::string {
                if (v.empty())
                    return "expects a file";
                c.jwtSecretFile = v;
                return {};
            } },
        { "--jwt-secret", "RAPIKO_ACCOUNT_JWT_SECRET",
            "HS256 signing secret, at least 32 characters (visible to every user in the process list)",
            [](ServerConfig &c, const std::string &v) -> std::string {
                // An empty value also fails this length check, so a set but empty variable is an
                // error rather than a way to leave jwtSecret empty.
                if (v.size() < 32)
                    return "expects at least 32 characters";
                c.jwtSecret = v;
                return {};
            } },
        { "--confirm-email", "RAPIKO_ACCOUNT_CONFIRM_EMAIL",
            "on|off: sign-ups must confirm their e-mail (default on)",
            [](ServerConfig &c, const std::string &v) -> std::string {
                // The spellings are matched exactly and case-sensitively, so "ON" or "yes" is
                // refused.
                if (v == "on" || v == "true" || v == "1")
                    c.confirmEmail = true;
                else if (v == "off" || v == "false" || v == "0")
                    c.confirmEmail = false;
                else
                    return "expects on or off";
                return {};
            } },
        { "--email-interval", "RAPIKO_ACCOUNT_EMAIL_INTERVAL",
            "minimum seconds between e-mails to one address (default 60)",
            intSetting(&ServerConfig::emailIntervalSeconds, 0, 86400) },
        { "--code-lifetime", "RAPIKO_ACCOUNT_CODE_LIFETIME",
            "seconds a sign-up or reset code stays exchangeable (default 300)",
            intSetting(&ServerConfig::codeLifetimeSeconds, 1, 86400) },
        { "--jwt-expiry", "RAPIKO_ACCOUNT_JWT_EXPIRY", "lifetime of access tokens in seconds (default 3600)",
            intSetting(&ServerConfig::jwtExpirySeconds, 1, 604800) },
        { "--refresh-reuse-interval", "RAPIKO_ACCOUNT_REFRESH_REUSE_INTERVAL",
            "seconds a rotated refresh token may still be used (default 10)",
            intSetting(&ServerConfig::refreshReuseSeconds, 0, 3600) },
        { "--site-url", "RAPIKO_ACCOUNT_SITE_URL",
            "where e-mail links lead; redirects to other places are replaced by it (default "
            "vuvuzeziro://login-callback/)",
            [](ServerConfig &c, const std::string &v) -> std::string {
                if (v.find("://") == std::string::npos)
                    return "expects an absolute address";
                if (std::any_of(v.begin(), v.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7f; }))
                    return "expects an address without control characters";
                c.siteUrl = v;
                return {};
            } },
    };
    return all;
}

} // namespace

// XDG_DATA_HOME counts only if it starts with '/'. A relative or empty value falls through to
// HOME, and with neither set the folder is relative to the working directory.
std::filesystem::path defaultDataDir(const EnvironmentLookup &environment)
{
    if (const auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return std::filesystem::path(*xdg) / "rapiko-file" / "account-server";
    if (const auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "rapiko-file" / "account-server";
    return std::filesystem::path(".rapiko-account-server");
}

// For a dataDir of /h/.local/share/rapiko-file/account-server, the earlier place is
// /h/.local/share/rapiko/account-server.
void moveEarlierDataDir(const std::filesystem::path &dataDir)
{
    // The data folder took the program's name; the one before sat beside it, in "rapiko".
    const std::filesystem::path earlier = dataDir.parent_path().parent_path() / "rapiko" / dataDir.filename();
    std::error_code error;
    // Nothing moves if the new folder already exists, so data already in place is never
    // overwritten.
    if (std::filesystem::exists(dataDir, error) || !std::filesystem::is_directory(earlier, error))
        return;
    // The parent is created first so the rename has a directory to land in. A failed rename is
    // only reported, and the caller carries on.
    std::filesystem::create_directories(dataDir.parent_path(), error);
    std::filesystem::rename(earlier, dataDir, error);
    if (error)
        std::cerr << "rapiko_account_server: cannot move " << earlier.string() << " to " << dataDir.string()
                  << ": " << error.message() << std::endl;
    // A failed removal is absorbed into error and not reported, so an earlier parent that still
    // holds other entries stays in place.
    std::filesystem::remove(earlier.parent_path(), error); // only when empty
}

ConfigParse parseServerConfig(const std::vector<std::string> &arguments, const EnvironmentLookup &environment)
{
    ConfigParse result;
    ServerConfig config;
    // Environment variables and flags processed below replace this value, each of them after the
    // same non-empty check.
    config.publishableKey = RAPIKO_ACCOUNT_DEFAULT_KEY;

    // A set but invalid variable stops parsing, even when a flag later in the arguments would have
    // replaced it.
    for (const Setting &setting : settings()) {
        if (const auto value = environment(setting.variable)) {
            if (std::string problem = setting.apply(config, *value); !problem.empty()) {
                result.error = setting.variable + " " + problem;
                return result;
            }
        }
    }

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Returns with config unset, so callers must test helpRequested and error before using
        // config. Values applied before --help are discarded.
        if (argument == "--help" || argument == "-h") {
            result.helpRequested = true;
            return result;
        }
        // The flag ends at the first '=', so both "--port=8080" and "--port 8080" work. "--bind="
        // yields an empty value that apply refuses.
        const std::size_t equals = argument.find('=');
        const std::string flag = argument.substr(0, equals);
        const Setting *setting = nullptr;
        // Flags must match exactly. There are no abbreviations, and "-p" is unknown.
        for (const Setting &candidate : settings()) {
            if (candidate.flag == flag)
                setting = &candidate;
        }
        if (!setting) {
            result.error = "unknown option " + flag;
            return result;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value even if it looks like a flag, so "--bind
            // --port" sets bind to "--port".
            value = arguments[++i];
        } else {
            result.error = flag + " needs a value";
            return result;
        }
        // Repeating a flag is allowed, and the last occurrence wins because apply overwrites the
        // field.
        if (std::string problem = setting->apply(config, value); !problem.empty()) {
            result.error = flag + " " + problem;
            return result;
        }
    }

    // The default folder is filled in only when no variable or flag set one. Whether it exists is
    // not checked here.
    if (config.dataDir.empty())
        config.dataDir = defaultDataDir(environment);
    // config is set only on this path, so a ConfigParse carrying an error or a help request has no
    // config.
    result.config = config;
    return result;
}

std::string serverUsage()
{
    std::string text
        = "Usage: rapiko_account_server [options]\n\n"
          "The local account service: the auth (/auth/v1) and REST (/rest/v1/user_preferences) API\n"
          "subset of the hosted service, with an outbox page instead of sending e-mail.\n\n"
          "Options (each also read from the environment variable shown):\n";
    // One entry per table row in table order. --help is appended by hand because it is not a table
    // row.
    for (const Setting &setting : settings())
        text += "  " + setting.flag + " VALUE   [" + setting.variable + "]\n      " + setting.help + "\n";
    text += "  --help\n";
    return text;
}

} // namespace accountserver
