// Figures for the local account service, measured over loopback against an in-process server: how long a
// refused sign-in or sign-up takes for an address with an account, against one without (the baseline). A
// ratio near 1 means the time does not tell whether an address has an account.

#include "accountserver.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace accountserver;

namespace {

constexpr int runs = 21;

double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median with the spread of the runs beside it.
std::string described(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    char text[128];
    std::snprintf(text, sizeof text, "%.3f ms [%.3f..%.3f, %zu runs]", times[times.size() / 2], times.front(),
        times.back(), times.size());
    return text;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The two kinds of work, run in turns so that a change in the machine's load hits both alike.
std::pair<std::vector<double>, std::vector<double>> alternatingRuns(
    const std::function<void()> &measured, const std::function<void()> &baseline)
{
    measured(); // warms caches and the server's one-time work
    baseline();
    std::vector<double> measuredTimes;
    std::vector<double> baselineTimes;
    for (int i = 0; i < runs; ++i) {
        measuredTimes.push_back(millisecondsOf(measured));
        baselineTimes.push_back(millisecondsOf(baseline));
    }
    return { measuredTimes, baselineTimes };
}

void report(const char *name, const std::pair<std::vector<double>, std::vector<double>> &runs)
{
    const auto &[measured, baseline] = runs;
    std::printf("%s: %s (baseline %s, ratio %.5f)\n", name, described(measured).c_str(),
        described(baseline).c_str(), median(measured) / median(baseline));
    std::fflush(stdout);
}

class Api
{
public:
    Api(const std::string &url, std::string key)
        : m_client(url)
        , m_key(std::move(key))
    { }

    int post(const std::string &path, const nlohmann::json &body)
    {
        const auto result = m_client.Post(
            ("/auth/v1" + path).c_str(), { { "apikey", m_key } }, body.dump(), "application/json");
        return result ? result->status : -1;
    }

private:
    httplib::Client m_client;
    std::string m_key;
};

} // namespace

int main(int argc, char *argv[])
{
    const std::string only = argc > 1 ? argv[1] : "";
    const auto wanted = [&](const char *name) { return std::string(name).find(only) != std::string::npos; };

    const std::filesystem::path dataDir
        = std::filesystem::temp_directory_path() / ("rapiko-account-bench-" + std::to_string(::getpid()));
    ConfigParse parsed
        = parseServerConfig({ "--port", "0", "--data-dir", dataDir.string(), "--email-interval", "0" },
            [](const std::string &) { return std::nullopt; });
    int failures = 0;
    // The server logs each request to std::cout; the figures go out through printf alone.
    std::ostringstream requestLog;
    std::streambuf *const console = std::cout.rdbuf(requestLog.rdbuf());
    {
        AccountServer server(*parsed.config);
        server.bind();
        std::thread serving([&server] { server.run(); });
        Api api(server.publicUrl(), server.config().publishableKey);

        const std::string known = "known@example.com";
        if (api.post("/signup", { { "email", known }, { "password", "bench-secret" } }) != 200)
            ++failures;
        const auto signIn = [&api](const std::string &email) {
            return [&api, email] {
                api.post(
                    "/token?grant_type=password", { { "email", email }, { "password", "wrong-secret" } });
            };
        };
        if (wanted("signin_known_vs_unknown"))
            report("signin_known_vs_unknown", alternatingRuns(signIn(known), signIn("nobody@example.com")));
        if (wanted("signup_known_vs_unknown")) {
            int fresh = 0;
            report("signup_known_vs_unknown",
                alternatingRuns(
                    [&] {
                        api.post("/signup", { { "email", known }, { "password", "bench-secret" } });
                    },
                    [&] {
                        api.post("/signup",
                            { { "email", "new" + std::to_string(++fresh) + "@example.com" },
                                { "password", "bench-secret" } });
                    }));
        }
        server.stop();
        serving.join();
    }
    std::cout.rdbuf(console);
    std::filesystem::remove_all(dataDir);
    return failures == 0 ? 0 : 1;
}
