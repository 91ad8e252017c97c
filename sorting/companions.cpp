#include "companions.h"

#include "ecmatext.h"

#include <algorithm>

namespace Rapiko {

namespace {

QStringView bareName(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

// Lower case, without the dot; empty when the name has none after its stem.
QString extensionOf(QStringView name)
{
    const qsizetype stem = stemLength(name);
    return stem < name.size() ? name.sliced(stem + 1).toString().toLower() : QString();
}

} // namespace

const QSet<QString> &CompanionIndex::sidecarExtensions()
{
    // Lightroom, Camera Raw, darktable and digiKam (xmp), iPhone edits (aae), RawTherapee (pp3), ART
    // (arp), DxO PhotoLab (dop), ON1 Photo RAW (on1), camera thumbnails (thm).
    static const QSet<QString> extensions {
        QStringLiteral("aae"),
        QStringLiteral("arp"),
        QStringLiteral("dop"),
        QStringLiteral("on1"),
        QStringLiteral("pp3"),
        QStringLiteral("thm"),
        QStringLiteral("xmp"),
    };
    return extensions;
}

CompanionIndex::CompanionIndex(QStringList paths, QSet<QString> photoExtensions)
    : m_paths(std::move(paths))
    , m_photoExtensions(std::move(photoExtensions))
{
    m_stemStarts.reserve(std::size_t(m_paths.size()) + 1);
    m_byStem.reserve(std::size_t(m_paths.size()));
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const QStringView name = bareName(m_paths[i]);
        m_stemStarts.push_back(m_lowerStems.size());
        Text::appendLowerFull(name.first(stemLength(name)), m_lowerStems);
    }
    m_stemStarts.push_back(m_lowerStems.size());
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        m_byStem.emplace_back(qHash(lowerStem(i)), i);
    std::sort(m_byStem.begin(), m_byStem.end());
}

QStringView CompanionIndex::lowerStem(qsizetype file) const
{
    const auto at = std::size_t(file);
    return QStringView(m_lowerStems).sliced(m_stemStarts[at], m_stemStarts[at + 1] - m_stemStarts[at]);
}

void CompanionIndex::appendMatches(QStringView key, QStringView exceptPath, bool twins, bool wholeName,
    std::vector<std::pair<qsizetype, Companion>> &found) const
{
    const size_t hash = qHash(key);
    auto it = std::lower_bound(m_byStem.begin(), m_byStem.end(), std::pair<size_t, qsizetype>(hash, -1));
    for (; it != m_byStem.end() && it->first == hash; ++it) {
        const qsizetype i = it->second;
        if (lowerStem(i) != key || m_paths[i] == exceptPath)
            continue;
        const QStringView name = bareName(m_paths[i]);
        const QString extension = extensionOf(name);
        // Named after the whole name, the number goes where it goes in that name.
        const qsizetype stem = wholeName ? stemLength(name.first(stemLength(name))) : stemLength(name);
        if (sidecarExtensions().contains(extension))
            found.emplace_back(i, Companion { m_paths[i], Kind::Sidecar, stem });
        else if (twins && !wholeName && m_photoExtensions.contains(extension))
            found.emplace_back(i, Companion { m_paths[i], Kind::Twin, stem });
    }
}

QList<CompanionIndex::Companion> CompanionIndex::companionsOf(QStringView path) const
{
    if (m_paths.isEmpty())
        return {};
    const QStringView name = bareName(path);
    const QString lowerName = Text::toLowerFull(name);
    const QString lowerStem = Text::toLowerFull(name.first(stemLength(name)));
    std::vector<std::pair<qsizetype, Companion>> found;
    appendMatches(lowerStem, path, m_photoExtensions.contains(extensionOf(name)), false, found);
    // A name without an extension is its own stem: those were found above.
    if (lowerName != lowerStem)
        appendMatches(lowerName, path, false, true, found);
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Companion> companions;
    companions.reserve(qsizetype(found.size()));
    for (auto &[index, companion] : found)
        companions.append(std::move(companion));
    return companions;
}

QHash<QString, QList<CompanionIndex::Companion>> CompanionIndex::groups(
    const QStringList &sources, bool sidecars, bool twins) const
{
    QHash<QString, QList<Companion>> groups;
    if (!sidecars && !twins)
        return groups;
    const QSet<QString> sourceSet(sources.cbegin(), sources.cend());
    QSet<QString> taken;
    for (const QString &source : sources) {
        for (Companion &companion : companionsOf(source)) {
            const bool wanted = companion.kind == Kind::Sidecar ? sidecars : twins;
            if (!wanted || sourceSet.contains(companion.path) || taken.contains(companion.path))
                continue;
            taken.insert(companion.path);
            groups[source].append(std::move(companion));
        }
    }
    return groups;
}

qsizetype stemLength(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 || dot == name.size() - 1 ? name.size() : dot;
}

QString numberedName(QStringView name, qsizetype stemLength, int n)
{
    if (n == 0)
        return name.toString();
    QString numbered;
    numbered.reserve(name.size() + 8);
    numbered.append(name.first(stemLength)).append(u" (").append(QString::number(n)).append(u')');
    return numbered.append(name.sliced(stemLength));
}

GroupNumber firstFreeGroupNumber(const QList<GroupMember> &members, int from, int highest,
    const std::function<Existence(const QString &name)> &look)
{
    for (int n = from; n <= highest; ++n) {
        bool free = true;
        for (const GroupMember &member : members) {
            Existence taken = look(numberedName(member.name, member.stemLength, n));
            if (!taken.result.ok())
                return { -1, std::move(taken.result) };
            if (taken.exists) {
                free = false;
                break;
            }
        }
        if (free)
            return { n, {} };
    }
    return {};
}

} // namespace Rapiko
