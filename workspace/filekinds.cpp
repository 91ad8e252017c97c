/*
 * Holds the fixed photo and document extension sets, in lower case, and derives from them the
 * extensions a kind searches, a path's lower-cased extension, and a sorted list for choosing a
 * format.
 */
#include "filekinds.h"

#include "ecmatext.h"
#include "unitsearch.h"

#include <algorithm>

namespace Rapiko {

const QSet<QString> &photoExtensions()
{
    // A function-local static, built once on first use; C++ makes that first initialisation safe
    // across threads.
    static const QSet<QString> extensions {
        QStringLiteral("3fr"),
        QStringLiteral("ari"),
        QStringLiteral("arw"),
        QStringLiteral("avif"),
        QStringLiteral("bmp"),
        QStringLiteral("cr2"),
        QStringLiteral("cr3"),
        QStringLiteral("dng"),
        QStringLiteral("gif"),
        QStringLiteral("heic"),
        QStringLiteral("heif"),
        QStringLiteral("jpeg"),
        QStringLiteral("jpg"),
        QStringLiteral("nef"),
        QStringLiteral("orf"),
        QStringLiteral("png"),
        QStringLiteral("raf"),
        QStringLiteral("raw"),
        QStringLiteral("rw2"),
        QStringLiteral("tif"),
        QStringLiteral("tiff"),
        QStringLiteral("webp"),
    };
    return extensions;
}

const QSet<QString> &documentExtensions()
{
    static const QSet<QString> extensions {
        QStringLiteral("csv"),
        QStringLiteral("doc"),
        QStringLiteral("docx"),
        QStringLiteral("epub"),
        QStringLiteral("key"),
        QStringLiteral("md"),
        QStringLiteral("numbers"),
        QStringLiteral("odp"),
        QStringLiteral("ods"),
        QStringLiteral("odt"),
        QStringLiteral("pages"),
        QStringLiteral("pdf"),
        QStringLiteral("ppt"),
        QStringLiteral("pptx"),
        QStringLiteral("rtf"),
        QStringLiteral("tsv"),
        QStringLiteral("txt"),
        QStringLiteral("xls"),
        QStringLiteral("xlsx"),
    };
    return extensions;
}

QSet<QString> searchExtensions(FileKind kind)
{
    switch (kind) {
    case FileKind::Photos:
        return photoExtensions();
    case FileKind::Documents:
        return documentExtensions();
    case FileKind::All:
        break;
    }
    // The union of both sets, returned as a copy.
    return photoExtensions() | documentExtensions();
}

QString fileExtension(QStringView path)
{
    const QStringView name = fileName(path);
    const qsizetype dot = lastIndexOfUnit(name, u'.');
    // "IMG.Final.JPG" gives "jpg", while ".bashrc" (dot at 0) and "notes." (dot last) give an
    // empty string.
    if (dot <= 0 || dot >= name.size() - 1)
        return {};
    return Text::toLowerFull(name.sliced(dot + 1));
}

QStringList availableExtensions(FileKind kind)
{
    QStringList extensions = searchExtensions(kind).values();
    // A QSet's order is arbitrary, so the list is sorted to come out the same each time.
    std::sort(extensions.begin(), extensions.end());
    return extensions;
}

} // namespace Rapiko
