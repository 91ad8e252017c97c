#pragma once

#include <stdexcept>

namespace Rapiko {

// A platform service's failure; what() is the system's own description, shown to the user as it is.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Rapiko
