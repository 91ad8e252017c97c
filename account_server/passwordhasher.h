#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace accountserver {

struct ScryptCost
{
    int log2N = 15;
    int r = 8;
    int p = 1;
};

// Salted scrypt hashes in the self-describing form "$scrypt$ln=15,r=8,p=1$<salt>$<hash>" (unpadded
// base64url), so stored hashes stay verifiable when the cost changes.
class PasswordHasher
{
public:
    using Cost = ScryptCost;

    // At most maxParallel hashes run at once: each holds 128 * r * 2^log2N bytes while it works.
    explicit PasswordHasher(ScryptCost cost = ScryptCost {}, int maxParallel = 4);
    ~PasswordHasher();

    std::string hash(std::string_view password) const;

    // False for a wrong password and for any text that is not a well-formed hash of this kind.
    bool verify(std::string_view password, std::string_view encoded) const;

    // The work of verify, against a hash no password matches: what a check for an account that does not
    // exist spends, so its time does not tell that it does not.
    void verifyAgainstNothing(std::string_view password) const;

private:
    class Gate;
    Cost m_cost;
    std::unique_ptr<Gate> m_gate;
    mutable std::once_flag m_decoyMade;
    mutable std::string m_decoy;
};

} // namespace accountserver
