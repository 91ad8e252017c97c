/*
 * Hashes and checks passwords with scrypt, producing strings of the form
 * $scrypt$ln=…,r=…,p=…$salt$hash with a base64url salt and hash. A shared Gate limits how many
 * derivations run at once; hash and verify hold one slot only while deriving. verify reads the
 * cost back from the stored string, so hashes made with another cost still check.
 * verifyAgainstNothing spends comparable work when no stored hash exists.
 */
#include "passwordhasher.h"

#include "cryptoutil.h"
#include "textsplit.h"

#include <openssl/evp.h>

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace accountserver {

namespace {
constexpr std::string_view prefix = "$scrypt$";
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;

bool costIsSane(const PasswordHasher::Cost &cost)
{
    // Bounds keep a tampered stored hash from asking for absurd memory or time.
    return cost.log2N >= 10 && cost.log2N <= 20 && cost.r >= 1 && cost.r <= 32 && cost.p >= 1 && cost.p <= 16;
}

std::string derive(std::string_view password, std::string_view salt, const PasswordHasher::Cost &cost)
{
    // log2N 15 with r 8 gives n = 32768 and a limit of 256·8·32768 bytes (64 MiB) plus 64 MiB of
    // headroom, 128 MiB in all.
    const std::uint64_t n = std::uint64_t { 1 } << cost.log2N;
    const std::uint64_t maxMemory = 256ull * static_cast<std::uint64_t>(cost.r) * n + (64ull << 20);
    std::string out(hashBytes, '\0');
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char *>(salt.data()),
            salt.size(), n, static_cast<std::uint64_t>(cost.r), static_cast<std::uint64_t>(cost.p), maxMemory,
            reinterpret_cast<unsigned char *>(out.data()), out.size())
        != 1)
        throw std::runtime_error("scrypt failed");
    return out;
}

// "ln=15" gives 15; "ln=", "ln=15x" and "n=15" fail because of the size, prefix, '=' and
// full-parse checks.
bool readParameter(std::string_view field, std::string_view name, int &value)
{
    if (field.size() <= name.size() + 1 || field.substr(0, name.size()) != name || field[name.size()] != '=')
        return false;
    const std::string_view digits = field.substr(name.size() + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}
} // namespace

class PasswordHasher::Gate
{
public:
    // A counting semaphore with slots free places.
    explicit Gate(int slots)
        : m_free(slots)
    { }

    // Holds one slot for its lifetime.
    class Slot
    {
    public:
        explicit Slot(Gate &gate)
            : m_gate(gate)
        {
            m_gate.enter();
        }
        ~Slot() { m_gate.leave(); }
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;

    private:
        Gate &m_gate;
    };

private:
    void enter()
    {
        std::unique_lock lock(m_mutex);
        // The predicate repeats the check after each wakeup, including spurious ones.
        m_changed.wait(lock, [this] { return m_free > 0; });
        --m_free;
    }

    void leave()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_free;
        }
        // Notified after unlocking, so the woken waiter can take the mutex at once.
        m_changed.notify_one();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
};

PasswordHasher::PasswordHasher(Cost cost, int maxParallel)
    : m_cost(cost)
    , m_gate(std::make_unique<Gate>(maxParallel > 0 ? maxParallel : 1))
{
    // The same bounds apply to stored hashes in verify, so this hasher never writes a hash it
    // would refuse.
    if (!costIsSane(cost))
        throw std::invalid_argument("scrypt cost out of range");
}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::hash(std::string_view password) const
{
    // The salt is drawn outside the gate; only the scrypt work holds a slot.
    const std::string salt = randomBytes(saltBytes);
    std::string derived;
    {
        Gate::Slot slot(*m_gate);
        derived = derive(password, salt, m_cost);
    }
    return std::string(prefix) + "ln=" + std::to_string(m_cost.log2N) + ",r=" + std::to_string(m_cost.r)
        + ",p=" + std::to_string(m_cost.p) + "$" + base64UrlEncode(salt) + "$" + base64UrlEncode(derived);
}

bool PasswordHasher::verify(std::string_view password, std::string_view encoded) const
{
    if (encoded.substr(0, prefix.size()) != prefix)
        return false;
    // The three fields are the parameters, the salt and the hash.
    const std::vector<std::string_view> fields = split(encoded.substr(prefix.size()), '$');
    if (fields.size() != 3)
        return false;
    const std::vector<std::string_view> parameters = split(fields[0], ',');
    Cost cost;
    if (parameters.size() != 3 || !readParameter(parameters[0], "ln", cost.log2N)
        || !readParameter(parameters[1], "r", cost.r) || !readParameter(parameters[2], "p", cost.p)
        || !costIsSane(cost))
        return false;
    const auto salt = base64UrlDecode(fields[1]);
    const auto expected = base64UrlDecode(fields[2]);
    // A salt longer than 16 bytes is accepted, a shorter one is not; the hash must be exactly 32
    // bytes.
    if (!salt || !expected || salt->size() < saltBytes || expected->size() != hashBytes)
        return false;

    std::string derived;
    {
        Gate::Slot slot(*m_gate);
        derived = derive(password, *salt, cost);
    }
    // Constant-time, so the time taken does not reveal how many leading bytes matched.
    return constantTimeEquals(derived, *expected);
}

void PasswordHasher::verifyAgainstNothing(std::string_view password) const
{
    // The decoy is made once, on first use, from a random password; call_once makes concurrent
    // first calls safe.
    std::call_once(m_decoyMade, [this] { m_decoy = hash(randomBytes(saltBytes)); });
    // The result is discarded; only the time spent matters, matching a real verify.
    verify(password, m_decoy);
}

} // namespace accountserver
