#pragma once

#include "accounterror.h"
#include "bilingual.h"

namespace Rapiko {

// What a screen shows for a failed account operation: the service's own message when it refused, the
// address when nothing answers there or another program holds it, and the screen's own text (Indonesian,
// English) for every other failure.
QString accountFailureText(
    const AccountError &error, const Bilingual &texts, const QString &indonesian, const QString &english);

} // namespace Rapiko
