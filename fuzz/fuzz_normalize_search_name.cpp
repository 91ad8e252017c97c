#include "fuzzinput.h"
#include "searchnames.h"

#include <QChar>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString key = Rapiko::normalizeSearchName(fuzzText(data, size));
    // Outside ASCII only letters, digits and marks; inside it only a-z and 0-9.
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u < 0x80 && !((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')))
            __builtin_trap();
        if (!c.isSurrogate() && u >= 0x80 && !c.isLetterOrNumber() && !c.isMark())
            __builtin_trap();
    }
    // A key is its own key.
    if (Rapiko::normalizeSearchName(key) != key)
        __builtin_trap();
    return 0;
}
