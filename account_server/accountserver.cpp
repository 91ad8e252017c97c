/*
 * Assembles the HTTP service. Parts owns the configuration, database, password hasher, outbox and
 * auth context, and its constructor installs the gates and routes. AccountServer forwards to
 * Parts: construct it, call bind() to learn the port, then call run(), which serves until stop().
 * Every request passes the host, body framing and API key gates in that order before a route sees
 * it. All handlers share one AuthContext, whose publicUrl is filled in only by bind().
 */
#include "accountserver.h"

#include "apikeygate.h"
#include "authcontext.h"
#include "autherror.h"
#include "authroutes.h"
#include "bodyframinggate.h"
#include "database.h"
#include "hostgate.h"
#include "jwtsecretfile.h"
#include "outbox.h"
#include "outboxpage.h"
#include "passwordhasher.h"
#include "resterror.h"
#include "restroutes.h"

#include <httplib.h>
#include <sys/socket.h>

#include <iostream>
#include <mutex>
#include <stdexcept>

namespace accountserver {

namespace {
// One mebibyte, 1048576 bytes, passed to set_payload_max_length below.
constexpr std::size_t maxBodyBytes = 1 << 20;
constexpr std::size_t workerThreads = 24;

std::string urlHost(const std::string &bind)
{
    if (bind == "0.0.0.0" || bind.empty())
        return "127.0.0.1";
    if (bind == "::")
        return "[::1]";
    if (bind.find(':') != std::string::npos)
        return "[" + bind + "]";
    return bind;
}

// The library listens with a backlog of 5, which drops connections when many clients start at once.
class HttpServer : public httplib::Server
{
public:
    // Calls listen again on the already bound socket to raise the backlog, so it has an effect
    // only after a successful bind.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

// Uses the configured secret first, then the secret file, then a secret kept in the data folder.
std::string secretFor(const ServerConfig &config)
{
    if (!config.jwtSecret.empty())
        return config.jwtSecret;
    if (!config.jwtSecretFile.empty())
        return readJwtSecretFile(config.jwtSecretFile);
    return loadOrCreateJwtSecret(config.dataDir);
}
} // namespace

class AccountServer::Parts
{
public:
    // Members are initialized in declaration order. That makes config ready before the database
    // and outbox paths are built from it, and lets context refer to config, database, passwords
    // and outbox after they exist. The comma operator runs prepareDataDir before config takes
    // ownership of the configuration.
    explicit Parts(ServerConfig configuration)
        : config((prepareDataDir(configuration.dataDir), std::move(configuration)))
        , database(config.dataDir / "accounts.sqlite3")
        , outbox(config.dataDir / "outbox")
        , context { config, secretFor(config), {}, database, passwords, outbox,
            RedirectPolicy(config.siteUrl) }
        , hostGate(config.bind)
    {
        // Requests run on a pool of workerThreads threads, so shared state touched by handlers and
        // the logger needs its own locking.
        http.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
        // The library's default adds SO_REUSEPORT, with which a second instance would share the port
        // unnoticed.
        http.set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http.set_payload_max_length(maxBodyBytes);
        http.set_read_timeout(10, 0);
        http.set_write_timeout(10, 0);

        // The gates short-circuit. The first one that fails has already written its refusal, and
        // Handled makes the library send that response without routing.
        http.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
            return hostGate.passes(request, response) && passesBodyFramingGate(request, response)
                    && passesApiKeyGate(request, response, config.publishableKey)
                ? httplib::Server::HandlerResponse::Unhandled
                : httplib::Server::HandlerResponse::Handled;
        });
        registerAuthRoutes(http, context);
        registerRestRoutes(http, context);
        registerOutboxPage(http, outbox);
        http.Get("/", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content("Local account service. Outbox: " + context.publicUrl + "/outbox\n",
                "text/plain; charset=utf-8");
        });

        // The client gets only a generic message and the log gets only method and path; the
        // exception itself is not inspected.
        http.set_exception_handler(
            [](const httplib::Request &request, httplib::Response &response, std::exception_ptr) {
                response.status = 500;
                response.set_content(R"({"message":"Unexpected failure"})", "application/json");
                std::cerr << "error: " << request.method << " " << request.path << ": unexpected exception"
                          << std::endl;
            });
        http.set_error_handler([](const httplib::Request &request, httplib::Response &response) {
            // A handler that already wrote a body keeps it. Only paths under the two API prefixes
            // get an API-shaped error; other paths keep the library's default.
            if (!response.body.empty())
                return;
            if (request.path.rfind("/rest/v1", 0) == 0) {
                writeRestError(response,
                    RestError(response.status == 404 ? 404 : response.status, "PGRST125",
                        "Invalid path specified in request URL"));
            } else if (request.path.rfind("/auth/v1", 0) == 0) {
                writeAuthError(request, response, AuthError(response.status, "not_found", "Not Found"));
            }
        });

        // Paths only: query strings may hold one-time link tokens, and tokens never go to the log.
        http.set_logger([this](const httplib::Request &request, const httplib::Response &response) {
            // Requests finish on several worker threads, so the lock keeps log lines from
            // interleaving.
            std::lock_guard lock(logMutex);
            std::cout << request.method << ' ' << request.path << ' ' << response.status << std::endl;
        });
    }

    ServerConfig config;
    Database database;
    PasswordHasher passwords;
    Outbox outbox;
    AuthContext context;
    HostGate hostGate;
    HttpServer http;
    std::mutex logMutex;
};

AccountServer::AccountServer(ServerConfig config)
    : m_parts(std::make_unique<Parts>(std::move(config)))
{ }

AccountServer::~AccountServer() = default;

int AccountServer::bind()
{
    ServerConfig &config = m_parts->config;
    int port = config.port;
    // Port 0 lets the library pick a free port. The chosen port is written back into config, so
    // both publicUrl() and the context's publicUrl name the real port.
    if (port == 0) {
        port = m_parts->http.bind_to_any_port(config.bind);
        if (port <= 0)
            throw std::runtime_error("cannot listen on " + config.bind);
    } else if (!m_parts->http.bind_to_port(config.bind, port)) {
        throw std::runtime_error("cannot listen on " + config.bind + ":" + std::to_string(port)
            + " (is another instance running?)");
    }
    // Must follow a successful bind, since it listens on the bound socket.
    m_parts->http.widenBacklog();
    config.port = port;
    m_parts->context.publicUrl = publicUrl();
    return port;
}

void AccountServer::run()
{
    // Serves on the socket that bind() prepared, so bind() has to be called first.
    m_parts->http.listen_after_bind();
}

void AccountServer::stop()
{
    m_parts->http.stop();
}

std::string AccountServer::publicUrl() const
{
    return "http://" + urlHost(m_parts->config.bind) + ":" + std::to_string(m_parts->config.port);
}

const ServerConfig &AccountServer::config() const
{
    return m_parts->config;
}

} // namespace accountserver
