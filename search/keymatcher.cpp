#include "keymatcher.h"

#include <array>

namespace Rapiko {

namespace {
constexpr auto symbolTable = [] {
    std::array<qint8, 256> table {};
    table.fill(-1);
    for (int c = 'a'; c <= 'z'; ++c)
        table[std::size_t(c)] = qint8(c - 'a');
    for (int c = '0'; c <= '9'; ++c)
        table[std::size_t(c)] = qint8(26 + c - '0');
    return table;
}();
} // namespace

inline int KeyMatcher::symbol(char c) noexcept
{
    return symbolTable[static_cast<unsigned char>(c)];
}

KeyMatcher::KeyMatcher(const QStringList &keys)
{
    m_next.assign(alphabetSize, -1);
    m_endsAMatch.push_back(0);
    m_keyState.reserve(keys.size());
    for (const QString &key : keys) {
        int state = 0;
        for (const QChar c : key) {
            const int s = c.unicode() < 0x80 ? symbol(char(c.unicode())) : -1;
            if (s < 0) {
                state = -1;
                break;
            }
            const std::size_t edge = std::size_t(state) * alphabetSize + s;
            if (m_next[edge] < 0) {
                m_next[edge] = int(m_endsAMatch.size());
                m_endsAMatch.push_back(0);
                m_next.resize(m_next.size() + alphabetSize, -1);
            }
            state = m_next[edge];
        }
        m_keyState.push_back(state);
        if (state >= 0)
            m_endsAMatch[std::size_t(state)] = 1;
    }

    // Breadth-first: complete the transitions and the fallbacks.
    const std::size_t stateCount = m_endsAMatch.size();
    m_fallback.assign(stateCount, 0);
    m_breadthOrder.reserve(stateCount);
    m_breadthOrder.push_back(0);
    for (int s = 0; s < alphabetSize; ++s) {
        int &next = m_next[std::size_t(s)];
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
        if (m_endsAMatch[std::size_t(fallback)])
            m_endsAMatch[std::size_t(state)] = 1;
        for (int s = 0; s < alphabetSize; ++s) {
            int &next = m_next[std::size_t(state) * alphabetSize + s];
            const int viaFallback = m_next[std::size_t(fallback) * alphabetSize + s];
            if (next < 0) {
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
    return s < 0 ? 0 : m_next[std::size_t(state) * alphabetSize + s];
}

bool KeyMatcher::matchesAny(std::string_view text) const
{
    int state = 0;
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
        m_unfoundKeys += state >= 0 && m_visited[std::size_t(state)] ? 0 : 1;
    m_propagated = true;
}

bool KeyMatcher::found(qsizetype i)
{
    propagateFound();
    const int state = m_keyState[std::size_t(i)];
    return state >= 0 && m_visited[std::size_t(state)];
}

bool KeyMatcher::allFound()
{
    propagateFound();
    return m_unfoundKeys == 0;
}

} // namespace Rapiko
