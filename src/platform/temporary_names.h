// Names for a file written beside another before it takes that file's place: the stem the
// caller gives (hidden, in the same folder) followed by eight random letters or digits.
#pragma once

#include <random>
#include <string>

namespace platform {

class TemporaryNames {
public:
    explicit TemporaryNames(std::string stem);

    // Another candidate; the caller creates it exclusively and asks again where it is taken.
    std::string Next();

private:
    std::string stem_;
    std::mt19937 random_;
};

}  // namespace platform
