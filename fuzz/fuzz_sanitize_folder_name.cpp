/*
 * Runs any UTF-16 text through the folder-name cleaner and traps when the result breaks one of its
 * rules.
 */
#include "destinationnaming.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = Rapiko::sanitizeFolderName(fuzzText(data, size));
    if (name.size() > 64 || name == u"." || name == u"..")
        __builtin_trap();
    for (const QChar c : name) {
        // Each of these nine characters, both slashes among them, is forbidden in the result.
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            __builtin_trap();
    }
    // Cleaning a clean name changes nothing.
    if (!name.isEmpty() && Rapiko::sanitizeFolderName(name) != name)
        __builtin_trap();
    return 0;
}
