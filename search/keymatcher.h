#pragma once

#include <QStringList>

#include <string_view>
#include <vector>

namespace Rapiko {

// Finds which of many name keys occur inside file keys, in one pass over each
// file key (an Aho-Corasick automaton over the key alphabet a-z, 0-9).
// Characters outside that alphabet never occur in a key; they restart matching.
class KeyMatcher
{
public:
    explicit KeyMatcher(const QStringList &keys);

    // Whether any key occurs in text.
    bool matchesAny(std::string_view text) const;

    // Scans text and remembers every key that occurs in it; read with found().
    void collect(std::string_view text);
    // Whether key number i has occurred in a collected text.
    bool found(qsizetype i);
    bool allFound();

private:
    static constexpr int alphabetSize = 36;
    static int symbol(char c) noexcept;
    int step(int state, char c) const noexcept;
    void propagateFound();

    std::vector<int> m_next; // state * alphabetSize + symbol -> state
    std::vector<bool> m_endsAMatch; // a key ends here or at a suffix of here
    std::vector<int> m_fallback; // longest proper suffix that is a state
    std::vector<int> m_breadthOrder;
    std::vector<int> m_keyState; // key index -> state where it ends, -1 if outside the alphabet
    std::vector<quint8> m_visited;
    bool m_propagated = true;
    qsizetype m_unfoundKeys = 0;
};

} // namespace Rapiko
