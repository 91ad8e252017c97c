#include "destinationnaming.h"

#include "ecmatext.h"

namespace Rapiko {

namespace {
constexpr qsizetype longestFolderName = 64;

bool isReplacedInFolderName(QChar c)
{
    switch (c.unicode()) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

QString collapseWhitespace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (Text::isEcmaWhitespace(c.unicode())) {
            if (!inRun)
                result += u' ';
            inRun = true;
        } else {
            result += c;
            inRun = false;
        }
    }
    return result;
}
} // namespace

QString sanitizeFolderName(const QString &name)
{
    QString text = Text::trimmed(name).toString();
    if (text.isEmpty())
        return {};
    for (QChar &c : text) {
        if (isReplacedInFolderName(c))
            c = u'_';
    }
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'.'; }))
        return {};
    text = Text::trimmed(collapseWhitespace(text)).toString();
    if (text.isEmpty() || text == u"." || text == u"..")
        return {};
    if (text.size() > longestFolderName) {
        // Never keep half of a surrogate pair: the folder would get a different name on disk.
        const bool splitsPair = text[longestFolderName - 1].isHighSurrogate();
        text = Text::trimmed(QStringView(text).first(longestFolderName - (splitsPair ? 1 : 0))).toString();
    }
    return text;
}

DestinationCandidates::DestinationCandidates(const QString &folder, const QString &fileName)
    : m_folder(folder)
    , m_fileName(fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= 0 || dot == fileName.size() - 1) {
        m_stem = fileName;
    } else {
        m_stem = fileName.first(dot);
        m_extension = fileName.sliced(dot);
    }
}

QString DestinationCandidates::path(int n) const
{
    return m_folder + u'/' + fileName(n);
}

QString DestinationCandidates::fileName(int n) const
{
    if (n == 0)
        return m_fileName;
    return m_stem + QStringLiteral(" (") + QString::number(n) + u')' + m_extension;
}

} // namespace Rapiko
