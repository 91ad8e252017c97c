#pragma once

#include <QStringList>

#include <array>
#include <string_view>
#include <vector>

namespace Rapiko {

// Finds which of many name keys occur inside file keys, in one pass over each
// file key (an Aho-Corasick automaton over the UTF-8 bytes of the keys). Its
// alphabet is the bytes the keys use: any other byte restarts matching, so a list
// in Latin letters keeps a small table whatever the folder holds.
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
    int symbol(char c) const noexcept { return m_symbols[static_cast<unsigned char>(c)]; }
    int step(int state, char c) const noexcept;
    void propagateFound();

    std::array<qint16, 256> m_symbols; // byte -> symbol, -1 when no key holds it
    std::size_t m_alphabetSize = 0;
    std::vector<int> m_next; // state * m_alphabetSize + symbol -> state
    std::vector<bool> m_endsAMatch; // a key ends here or at a suffix of here
    std::vector<int> m_fallback; // longest proper suffix that is a state
    std::vector<int> m_breadthOrder;
    std::vector<int> m_keyState; // key index -> state where it ends
    std::vector<quint8> m_visited;
    bool m_propagated = true;
    qsizetype m_unfoundKeys = 0;
};

} // namespace Rapiko
