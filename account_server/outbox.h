#pragma once

#include "timeutil.h"

#include <filesystem>
#include <string>
#include <vector>

namespace accountserver {

struct OutboxMail
{
    std::string id;
    Micros createdAt = 0;
    std::string to;
    std::string subject;
    std::string kind; // "signup" or "recovery"
    std::string link;
    std::string body;
};

// E-mails the service would send, each kept as one .eml file in a folder instead.
class Outbox
{
public:
    explicit Outbox(std::filesystem::path folder);

    // Writes the mail under a fresh id; the file appears whole or not at all.
    OutboxMail deliver(OutboxMail mail);

    std::vector<OutboxMail> newestFirst(std::size_t limit) const;

    const std::filesystem::path &folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace accountserver
