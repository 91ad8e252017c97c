/*
 * Keeps each would-be e-mail as one file and reads the files back. deliver writes header lines, a
 * blank line and the body to a hidden temporary file, then renames it to <id>.eml. newestFirst
 * lists the .eml files, sorts their names descending and parses each with readMail. Because the id
 * starts with the zero-padded creation time, name order is age order.
 */
#include "outbox.h"

#include "cryptoutil.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace accountserver {

namespace {
// Writer and reader share these prefixes; changing one stops existing files from being read back.
constexpr std::string_view kindHeader = "X-Rapiko-Kind: ";
constexpr std::string_view linkHeader = "X-Rapiko-Link: ";
constexpr std::string_view toHeader = "To: ";
constexpr std::string_view subjectHeader = "Subject: ";
constexpr std::string_view createdHeader = "X-Rapiko-Created: ";

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text, so a text shorter than the prefix just compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Header values come from validated addresses and our own links; anything that could break a line is dropped.
std::string headerValue(std::string_view text)
{
    // Only CR and LF are removed, so a value cannot start a new header line.
    std::string out;
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

std::optional<OutboxMail> readMail(const std::filesystem::path &file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    OutboxMail mail;
    // The id is the file name without ".eml".
    mail.id = file.stem().string();
    std::string line;
    // Headers end at the first empty line; unrecognized ones such as Date and From are skipped,
    // and the rest of the file is the body.
    while (std::getline(in, line) && !line.empty()) {
        if (startsWith(line, toHeader))
            mail.to = line.substr(toHeader.size());
        else if (startsWith(line, subjectHeader))
            mail.subject = line.substr(subjectHeader.size());
        else if (startsWith(line, kindHeader))
            mail.kind = line.substr(kindHeader.size());
        else if (startsWith(line, linkHeader))
            mail.link = line.substr(linkHeader.size());
        else if (startsWith(line, createdHeader))
            mail.createdAt = std::stoll(line.substr(createdHeader.size()));
    }
    std::stringstream body;
    body << in.rdbuf();
    mail.body = body.str();
    return mail;
}
} // namespace

Outbox::Outbox(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
    // Parents are created too, then the folder is limited to its owner.
    std::filesystem::create_directories(m_folder);
    ::chmod(m_folder.c_str(), S_IRWXU);
}

OutboxMail Outbox::deliver(OutboxMail mail)
{
    // Zero-padded creation time first, so names sort by age.
    char stamp[32];
    // 20 digits hold any non-negative 64-bit value: 42 becomes "00000000000000000042".
    std::snprintf(stamp, sizeof stamp, "%020lld", static_cast<long long>(mail.createdAt));
    // The random suffix separates mails made in the same microsecond.
    mail.id = std::string(stamp) + "-" + randomBase32(6);

    std::ostringstream text;
    text << "Date: " << formatRfc3339(mail.createdAt) << "\n"
         << createdHeader << mail.createdAt << "\n"
         << "From: Rapiko accounts <noreply@localhost>\n"
         << toHeader << headerValue(mail.to) << "\n"
         << subjectHeader << headerValue(mail.subject) << "\n"
         << kindHeader << headerValue(mail.kind) << "\n"
         << linkHeader << headerValue(mail.link) << "\n"
         << "Content-Type: text/plain; charset=utf-8\n\n"
         << mail.body;

    // The leading dot and the .tmp extension keep newestFirst from listing a half-written draft.
    const std::filesystem::path draft = m_folder / ("." + mail.id + ".tmp");
    {
        std::ofstream out(draft, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        if (!out)
            throw std::runtime_error("cannot write the outbox mail " + draft.string());
    }
    // A rename within one folder replaces the name atomically, so readers see the whole file or
    // none.
    std::filesystem::rename(draft, m_folder / (mail.id + ".eml"));
    return mail;
}

std::vector<OutboxMail> Outbox::newestFirst(std::size_t limit) const
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(m_folder, error)) {
        if (entry.path().extension() == ".eml" && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    }
    // Descending name order is newest first.
    std::sort(
        files.begin(), files.end(), [](const auto &a, const auto &b) { return a.filename() > b.filename(); });
    // The limit is applied before any file is read, so at most limit files are opened; unreadable
    // ones are dropped, which can make the result shorter.
    if (files.size() > limit)
        files.resize(limit);

    std::vector<OutboxMail> mails;
    for (const auto &file : files) {
        if (auto mail = readMail(file))
            mails.push_back(std::move(*mail));
    }
    return mails;
}

} // namespace accountserver
