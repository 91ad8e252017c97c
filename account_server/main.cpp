/*
 * Runs the account server from command-line arguments and environment variables. It exits 0 after
 * help and 2 after bad input. Otherwise it blocks SIGINT and SIGTERM, binds, prints where it
 * listens and runs until a signal thread calls stop; an exception anywhere in start-up or running
 * exits with 1.
 */
#include "accountserver.h"
#include "hostgate.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <thread>

using namespace accountserver;

int main(int argc, char **argv)
{
    // Unset variables come back as nullopt, not as an empty string.
    const EnvironmentLookup environment = [](const std::string &name) -> std::optional<std::string> {
        const char *value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // argv + 1 skips the program name.
    const ConfigParse parsed
        = parseServerConfig(std::vector<std::string>(argv + 1, argv + argc), environment);
    if (parsed.helpRequested) {
        std::cout << serverUsage();
        return 0;
    }
    if (!parsed.config) {
        std::cerr << "rapiko_account_server: " << parsed.error << "\n\n" << serverUsage();
        return 2;
    }

    // Termination signals are taken by one thread that stops the server, so every worker finishes cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so every later thread inherits the mask and the waiter's
    // sigwait is the only taker.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a closed socket then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Only the default folder goes through moveEarlierDataDir; a folder given explicitly is
        // used as it stands.
        if (parsed.config->dataDir == defaultDataDir(environment))
            moveEarlierDataDir(parsed.config->dataDir);
        AccountServer server(*parsed.config);
        server.bind();
        const ServerConfig &config = server.config();
        std::cout << "rapiko_account_server listening on " << server.publicUrl() << "\n"
                  << "Outbox: " << server.publicUrl() << "/outbox\n"
                  << "Data folder: " << config.dataDir.string() << "\n"
                  << "E-mail confirmation: " << (config.confirmEmail ? "on" : "off") << std::endl;
        // The warning goes to stderr, so stdout carries only the start-up lines.
        if (!isLoopbackName(config.bind))
            std::cerr << "rapiko_account_server: warning: listening on " << config.bind
                      << ", beyond this machine: other machines can reach the API (the outbox stays local)"
                      << std::endl;

        // stopSignals is captured by copy; server by reference, which outlives the thread because
        // it is joined below.
        std::thread signalWaiter([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        server.run();
        // Wakes the waiter when the server ended for another reason.
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
    } catch (const std::exception &error) {
        std::cerr << "rapiko_account_server: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
