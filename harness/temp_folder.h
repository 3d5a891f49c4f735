// A fresh folder per test, removed afterwards, with helpers to make and read files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace harness {

// Paths as UTF-8 text and back. The narrow form of a path on Windows is the ANSI code page
// instead, which cannot hold every name.
std::string Utf8Text(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of `name` (UTF-8, '/' between folders) as UTF-8 text, the form the editor takes.
    std::string PathOf(const std::string& name) const { return Utf8Text(path_ / PathFromUtf8(name)); }

    // Writes `bytes` as the whole content of `name`; returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

    // The names of everything in the folder, to see that nothing came or went.
    std::set<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace harness
