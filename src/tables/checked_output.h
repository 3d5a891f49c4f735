// The standard output as a stream buffer that keeps the system's words for the first write
// that failed, which an output stream itself forgets: it only turns bad.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace tables {

class CheckedOutputBuffer final : public std::streambuf {
public:
    // Writes through the C stream `file` (standard output in the program), whose own buffer
    // gathers the small writes.
    explicit CheckedOutputBuffer(std::FILE* file) : file_(file) {}

    // Why a write or flush failed, such as "No space left on device"; empty while none did.
    const std::string& Failure() const { return failure_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type character) override;
    int sync() override;

private:
    void NoteFailure();

    std::FILE* file_;
    std::string failure_;
};

}  // namespace tables
