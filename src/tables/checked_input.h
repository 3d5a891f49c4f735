// A C stream as a stream buffer that keeps the system's words for the first read that
// failed, which an input stream itself forgets: it only turns bad.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <streambuf>
#include <string>

namespace tables {

class CheckedInputBuffer final : public std::streambuf {
public:
    // Reads through the C stream `file` (standard input in the program), which stays open.
    explicit CheckedInputBuffer(std::FILE* file) : file_(file) {}

    // Why a read failed, such as "Input/output error"; empty while none did.
    const std::string& Failure() const { return failure_; }

protected:
    // A read that fails throws, which turns the input stream bad, as a file buffer does.
    int_type underflow() override;

private:
    std::FILE* file_;
    std::array<char, 65536> buffer_{};
    std::string failure_;
};

// The file at `path` open to read its bytes, and closed with this; or why it could not be
// opened, such as "No such file or directory".
class CheckedInputFile {
public:
    explicit CheckedInputFile(const std::filesystem::path& path);

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& OpenFailure() const { return openFailure_; }
    // Only while the file is open.
    CheckedInputBuffer& Buffer() { return *buffer_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::unique_ptr<CheckedInputBuffer> buffer_;
    std::string openFailure_;
};

}  // namespace tables
