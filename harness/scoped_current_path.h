// The working folder changed for one scope and put back when it ends, even when a failed
// assertion leaves the test early.
#pragma once

#include <filesystem>

namespace harness {

class ScopedCurrentPath {
public:
    explicit ScopedCurrentPath(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentPath()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    ScopedCurrentPath(const ScopedCurrentPath&) = delete;
    ScopedCurrentPath& operator=(const ScopedCurrentPath&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace harness
