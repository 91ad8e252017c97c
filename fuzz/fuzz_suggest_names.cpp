#include "foldernames.h"
#include "fuzzinput.h"
#include "namesuggestions.h"
#include "searchnames.h"

#include <QSet>

// Any text against a small folder: names of its files only, no two with one key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QStringList files { "IMG_0001.jpg", "IMG_0042.CR2", "IMG_0050.jpg", "My Photo.jpg",
        "DSC_45.NEF", "\u5199\u771F.png", "Caf\u00E9.jpg", "report final.pdf" };
    static const Rapiko::FolderNames folder(files);
    QSet<QString> keys;
    for (const QString &name : Rapiko::suggestNames(fuzzText(data, size), folder)) {
        const QString key = Rapiko::normalizeSearchName(name);
        if (!files.contains(name) || keys.contains(key))
            __builtin_trap();
        keys.insert(key);
    }
    return 0;
}
