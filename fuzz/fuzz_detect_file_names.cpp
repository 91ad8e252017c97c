/*
 * Feeds any UTF-16 text to the file-name detector with every searchable extension and checks the
 * names it returns.
 */
#include "filekinds.h"
#include "fuzzinput.h"
#include "searchnames.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzzText(data, size);
    const QStringList names = Rapiko::detectFileNames(text, Rapiko::searchExtensions(Rapiko::FileKind::All));
    QSet<QString> keys;
    for (const QString &name : names) {
        const QString key = Rapiko::normalizeSearchName(name);
        // Names that differ only in what normalization drops share a key, so they count as
        // duplicates.
        if (name.isEmpty() || key.isEmpty() || keys.contains(key))
            __builtin_trap();
        keys.insert(key);
    }
    return 0;
}
