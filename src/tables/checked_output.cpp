/*
 * Hands characters straight to the C stream without a put area of its own; failed calls go through
 * NoteFailure, which keeps only the first reason.
 */
#include "tables/checked_output.h"

#include <cerrno>
#include <cstring>

namespace tables {

void CheckedOutputBuffer::NoteFailure()
{
    // errno is read right after the call that failed, before anything can change it.
    if (failure_.empty()) failure_ = errno != 0 ? std::strerror(errno) : "write error";
}

std::streamsize CheckedOutputBuffer::xsputn(const char* text, std::streamsize count)
{
    // Cleared so that an errno left by earlier code is not taken for this call's reason.
    errno = 0;
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), file_);
    if (written != static_cast<std::size_t>(count)) NoteFailure();
    return static_cast<std::streamsize>(written);
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type character)
{
    // An eof argument carries no character: nothing is written, and not_eof reports success.
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    errno = 0;
    if (std::fputc(traits_type::to_char_type(character), file_) == EOF) {
        NoteFailure();
        return traits_type::eof();
    }
    return character;
}

int CheckedOutputBuffer::sync()
{
    errno = 0;
    // Earlier writes may have only filled the C stream's buffer, so their failure can first show
    // here.
    if (std::fflush(file_) == 0) return 0;
    NoteFailure();
    return -1;
}

}  // namespace tables
