#include "companions.h"

#include "destinationnaming.h"
#include "ecmatext.h"
#include "unitsearch.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Rapiko {

namespace {

QStringView bareName(QStringView path)
{
    return path.sliced(lastIndexOfUnit(path, u'/') + 1);
}

// Whether the lower-cased extension is in the set; a short ASCII one without a copy of its own.
bool extensionIn(const QSet<QString> &set, QStringView extension)
{
    constexpr qsizetype shortest = 16;
    char16_t lower[shortest];
    if (extension.size() > shortest)
        return set.contains(extension.toString().toLower());
    for (qsizetype i = 0; i < extension.size(); ++i) {
        const char16_t c = extension[i].unicode();
        if (c >= 0x80)
            return set.contains(extension.toString().toLower());
        lower[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return set.contains(QString::fromRawData(reinterpret_cast<const QChar *>(lower), extension.size()));
}

// Whether the lower-cased stem of the path's name is `lower`, without a copy for an ASCII name.
bool hasLowerStem(QStringView path, QStringView lower)
{
    const QStringView name = bareName(path);
    const QStringView stem = name.first(stemLength(name));
    if (!std::all_of(stem.begin(), stem.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return Text::toLowerFull(stem) == lower;
    if (stem.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const char16_t c = stem[i].unicode();
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c) != lower[i].unicode())
            return false;
    }
    return true;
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
    m_kinds.reserve(std::size_t(m_paths.size()));
    QString lower;
    // A folder spells its extensions a handful of ways: each spelling is looked up once.
    QHash<QStringView, quint8> kinds;
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        // Read through the const list: the paths are shared with the folder's, and must stay so.
        const QStringView name = bareName(m_paths.at(i));
        const qsizetype stem = stemLength(name);
        const QStringView extension = stem < name.size() ? name.sliced(stem + 1) : QStringView();
        quint8 kind = kinds.value(extension, 0xFF);
        if (kind == 0xFF) {
            kind = quint8((extensionIn(sidecarExtensions(), extension) ? sidecarBit : 0)
                | (extensionIn(m_photoExtensions, extension) ? photoBit : 0));
            // Numbered extensions ("scan.001") are not worth keeping.
            if (kinds.size() < 256)
                kinds.insert(extension, kind);
        }
        m_kinds.push_back(kind);
        if (!kind)
            continue;
        lower.clear();
        Text::appendLowerFull(name.first(stem), lower);
        m_byStem.emplace_back(quint32(qHash(QStringView(lower))), quint32(i));
        // A sidecar whose stem has an extension of its own may be named after a whole file name.
        if ((kind & sidecarBit) && stemLength(name.first(stem)) < stem)
            m_byWholeName[lower].push_back(i);
    }
    std::sort(m_byStem.begin(), m_byStem.end());
}

QString CompanionIndex::lowerStem(qsizetype file) const
{
    const QStringView name = bareName(m_paths[file]);
    QString lower;
    Text::appendLowerFull(name.first(stemLength(name)), lower);
    return lower;
}

QList<CompanionIndex::Companion> CompanionIndex::collect(
    QStringView path, qsizetype self, QStringView lowerStemOfPath, QStringView lowerName, bool photo) const
{
    // A file has a few companions at most: no allocation for them.
    QVarLengthArray<std::pair<qsizetype, Companion>, 8> found;
    const auto hash = quint32(qHash(lowerStemOfPath));
    auto it = std::lower_bound(m_byStem.begin(), m_byStem.end(), std::pair<quint32, quint32>(hash, 0));
    for (; it != m_byStem.end() && it->first == hash; ++it) {
        const auto i = qsizetype(it->second);
        const quint8 kind = m_kinds[std::size_t(i)];
        if (!(kind & (sidecarBit | photoBit)) || i == self || !hasLowerStem(m_paths[i], lowerStemOfPath)
            || (self < 0 && m_paths[i] == path))
            continue;
        const qsizetype stem = stemLength(bareName(m_paths[i]));
        if (kind & sidecarBit)
            found.emplace_back(i, Companion { m_paths[i], Kind::Sidecar, stem });
        else if (photo)
            found.emplace_back(i, Companion { m_paths[i], Kind::Twin, stem });
    }
    // A name without an extension is its own stem: those were found above.
    if (!lowerName.isNull() && lowerName != lowerStemOfPath) {
        const auto named = m_byWholeName.constFind(lowerName.toString());
        if (named != m_byWholeName.cend()) {
            for (const qsizetype i : *named) {
                const QStringView name = bareName(m_paths[i]);
                // The number goes where it goes in the name it is named after.
                if (i != self && (self >= 0 || m_paths[i] != path))
                    found.emplace_back(
                        i, Companion { m_paths[i], Kind::Sidecar, stemLength(name.first(stemLength(name))) });
            }
        }
    }
    if (found.size() > 1)
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Companion> companions;
    companions.reserve(qsizetype(found.size()));
    for (auto &[index, companion] : found)
        companions.append(std::move(companion));
    return companions;
}

QList<CompanionIndex::Companion> CompanionIndex::companionsOf(QStringView path) const
{
    if (m_paths.isEmpty())
        return {};
    const QStringView name = bareName(path);
    const qsizetype stem = stemLength(name);
    const QString extension = stem < name.size() ? name.sliced(stem + 1).toString().toLower() : QString();
    const QString lowerName = m_byWholeName.isEmpty() ? QString() : Text::toLowerFull(name);
    return collect(
        path, -1, Text::toLowerFull(name.first(stem)), lowerName, m_photoExtensions.contains(extension));
}

QList<CompanionIndex::Companion> CompanionIndex::companionsOfFile(qsizetype file) const
{
    const QString &path = m_paths[file];
    const QString stem = lowerStem(file);
    QString lowerName;
    if (!m_byWholeName.isEmpty()) {
        const QStringView name = bareName(path);
        lowerName = stem;
        Text::appendLowerFull(name.sliced(stemLength(name)), lowerName);
    }
    return collect(path, file, stem, lowerName, m_kinds[std::size_t(file)] & photoBit);
}

QHash<QString, QList<CompanionIndex::Companion>> CompanionIndex::groups(
    const QStringList &sources, bool sidecars, bool twins) const
{
    QHash<QString, QList<Companion>> groups;
    if (!sidecars && !twins)
        return groups;
    const QSet<QString> sourceSet(sources.cbegin(), sources.cend());
    QSet<QString> taken;
    const auto add = [&](const QString &source, Companion &&companion) {
        const bool wanted = companion.kind == Kind::Sidecar ? sidecars : twins;
        if (!wanted || sourceSet.contains(companion.path) || taken.contains(companion.path))
            return false;
        taken.insert(companion.path);
        groups[source].append(std::move(companion));
        return true;
    };
    for (const QString &source : sources) {
        QStringList twinsTaken;
        for (Companion &companion : companionsOf(source)) {
            const QString path = companion.path;
            if (add(source, std::move(companion)) && groups[source].constLast().kind == Kind::Twin)
                twinsTaken.append(path);
        }
        // A twin that travels brings the edits named after it ("IMG_1.JPG.xmp").
        for (const QString &twin : std::as_const(twinsTaken)) {
            for (Companion &companion : companionsOf(twin)) {
                if (companion.kind == Kind::Sidecar)
                    add(source, std::move(companion));
            }
        }
    }
    return groups;
}

} // namespace Rapiko
