// A fresh folder per test, removed afterwards, with helpers to make and read files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace harness {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

    // Writes `bytes` as the whole content of `name`; returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

    // The names of everything in the folder, to see that nothing came or went.
    std::set<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace harness
