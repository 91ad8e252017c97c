#pragma once

#include "serverconfig.h"

#include <memory>
#include <string>

namespace accountserver {

// The whole service: data folder, database, outbox and the HTTP routes on one port.
class AccountServer
{
public:
    // Prepares the data folder, the signing secret and the database; throws when any of them is unusable.
    explicit AccountServer(ServerConfig config);
    ~AccountServer();

    // Binds the configured address and port and returns the port (the chosen one for port 0); throws on
    // failure.
    int bind();
    // Serves until stop() is called.
    void run();
    void stop();

    std::string publicUrl() const;
    const ServerConfig &config() const;

private:
    class Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace accountserver
