#include "runjournal.h"

#include <cstddef>
#include <cstdint>

// A journal read back from the disk is whatever is there: it parses to a run whose names are bare and
// whose folder is absolute, or to none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<Rapiko::RunRecord> record
        = Rapiko::RunRecord::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!record)
        return 0;
    if (!record->sourceFolder.startsWith(u'/') || record->folderName.isEmpty()
        || record->folderName.contains(u'/'))
        __builtin_trap();
    for (const Rapiko::JournalEntry &file : record->files) {
        for (const QString &name : { file.sourceName, file.target, file.returnedAs }) {
            if (name.contains(u'/') || name == u"." || name == u"..")
                __builtin_trap();
        }
        if (file.placed && file.target.isEmpty())
            __builtin_trap();
    }
    return 0;
}
