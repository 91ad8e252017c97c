#pragma once

#include "keptext.h"

namespace Rapiko {

class AccountError;

// What a screen shows for a failed account operation: the service's own message when it refused (in the
// interface language where the catalogue has it), the address when nothing answers there or another
// program holds it, and the screen's own text for every other failure.
KeptText accountFailureText(const AccountError &error, KeptText otherFailure);

// The service's message of a refusal, translated by its error code or its text where the catalogue knows
// it, as it came otherwise.
KeptText serviceMessageText(const AccountError &error);

} // namespace Rapiko
