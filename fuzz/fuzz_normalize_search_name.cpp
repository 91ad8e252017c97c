#include "fuzzinput.h"
#include "searchnames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString key = Rapiko::normalizeSearchName(fuzzText(data, size));
    for (const QChar c : key) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            __builtin_trap();
    }
    // A key is its own key.
    if (Rapiko::normalizeSearchName(key) != key)
        __builtin_trap();
    return 0;
}
