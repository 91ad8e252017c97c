/*
 * Aho-Corasick matching over the UTF-8 bytes of the keys. The constructor gives each byte a key
 * uses a compact symbol and builds a trie in a flat table. It then completes transitions and
 * fallbacks breadth-first. matchesAny() tests one text. collect() marks the states a text visits,
 * and found() and allFound() spread those marks along fallbacks before answering.
 */
#include "keymatcher.h"

namespace Rapiko {

KeyMatcher::KeyMatcher(const QStringList &keys)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(std::size_t(keys.size()));
    // Bytes no key contains keep -1, and step() sends them back to the root.
    m_symbols.fill(-1);
    for (const QString &key : keys) {
        bytes.push_back(key.toUtf8());
        for (const char c : bytes.back()) {
            qint16 &symbol = m_symbols[static_cast<unsigned char>(c)];
            if (symbol < 0)
                symbol = qint16(m_alphabetSize++);
        }
    }
    const std::size_t alphabetSize = m_alphabetSize;

    m_next.assign(alphabetSize, -1);
    m_endsAMatch.push_back(0);
    m_keyState.reserve(bytes.size());
    for (const QByteArray &key : bytes) {
        int state = 0;
        for (const char c : key) {
            // The table holds one row of alphabetSize entries per state. Each new state appends
            // its row filled with -1.
            const std::size_t edge = std::size_t(state) * alphabetSize + std::size_t(symbol(c));
            if (m_next[edge] < 0) {
                m_next[edge] = int(m_endsAMatch.size());
                m_endsAMatch.push_back(0);
                m_next.resize(m_next.size() + alphabetSize, -1);
            }
            state = m_next[edge];
        }
        m_keyState.push_back(state);
        m_endsAMatch[std::size_t(state)] = 1;
    }

    // Breadth-first: complete the transitions and the fallbacks.
    const std::size_t stateCount = m_endsAMatch.size();
    m_fallback.assign(stateCount, 0);
    m_breadthOrder.reserve(stateCount);
    m_breadthOrder.push_back(0);
    // In the root row, missing edges loop back to the root, and each child's fallback is the root.
    for (std::size_t s = 0; s < alphabetSize; ++s) {
        int &next = m_next[s];
        if (next < 0) {
            next = 0;
        } else {
            m_fallback[std::size_t(next)] = 0;
            m_breadthOrder.push_back(next);
        }
    }
    for (std::size_t head = 1; head < m_breadthOrder.size(); ++head) {
        const int state = m_breadthOrder[head];
        const int fallback = m_fallback[std::size_t(state)];
        // A state also ends a match when its fallback does, because the fallback's string is its
        // suffix. Breadth-first order settles the fallback first.
        if (m_endsAMatch[std::size_t(fallback)])
            m_endsAMatch[std::size_t(state)] = 1;
        for (std::size_t s = 0; s < alphabetSize; ++s) {
            int &next = m_next[std::size_t(state) * alphabetSize + s];
            const int viaFallback = m_next[std::size_t(fallback) * alphabetSize + s];
            if (next < 0) {
                // A missing edge copies the fallback's transition, already complete because the
                // fallback is shallower. A real child's fallback is where the fallback goes on the
                // same symbol.
                next = viaFallback;
            } else {
                m_fallback[std::size_t(next)] = viaFallback;
                m_breadthOrder.push_back(next);
            }
        }
    }

    m_visited.assign(stateCount, 0);
    m_unfoundKeys = qsizetype(m_keyState.size());
}

inline int KeyMatcher::step(int state, char c) const noexcept
{
    const int s = symbol(c);
    return s < 0 ? 0 : m_next[std::size_t(state) * m_alphabetSize + std::size_t(s)];
}

bool KeyMatcher::matchesAny(std::string_view text) const
{
    int state = 0;
    // An empty key makes the root end a match, so every text matches, even an empty one.
    if (m_endsAMatch[0])
        return true;
    for (const char c : text) {
        state = step(state, c);
        if (m_endsAMatch[std::size_t(state)])
            return true;
    }
    return false;
}

void KeyMatcher::collect(std::string_view text)
{
    int state = 0;
    m_visited[0] = 1;
    for (const char c : text) {
        state = step(state, c);
        m_visited[std::size_t(state)] = 1;
    }
    // Marks accumulate over several collect() calls. Each new text only makes the earlier
    // spreading stale.
    m_propagated = false;
}

void KeyMatcher::propagateFound()
{
    if (m_propagated)
        return;
    // A state reached means every key ending at one of its suffixes occurred.
    for (auto it = m_breadthOrder.rbegin(); it != m_breadthOrder.rend(); ++it) {
        if (m_visited[std::size_t(*it)])
            m_visited[std::size_t(m_fallback[std::size_t(*it)])] = 1;
    }
    m_unfoundKeys = 0;
    for (const int state : m_keyState)
        m_unfoundKeys += m_visited[std::size_t(state)] ? 0 : 1;
    m_propagated = true;
}

bool KeyMatcher::found(qsizetype i)
{
    propagateFound();
    return m_visited[std::size_t(m_keyState[std::size_t(i)])] != 0;
}

bool KeyMatcher::allFound()
{
    propagateFound();
    return m_unfoundKeys == 0;
}

} // namespace Rapiko
