// The one exception type through which every platform service reports a failure.
#pragma once

#include <stdexcept>

namespace platform {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
