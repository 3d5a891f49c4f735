#include "tables/checked_input.h"

#include <cerrno>
#include <cstring>
#include <ios>

namespace tables {

CheckedInputBuffer::int_type CheckedInputBuffer::underflow()
{
    errno = 0;
    const std::size_t read = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (read == 0) {
        if (!std::ferror(file_)) return traits_type::eof();
        // errno is read right after the call that failed, before anything can change it.
        if (failure_.empty()) failure_ = errno != 0 ? std::strerror(errno) : "read error";
        throw std::ios_base::failure(failure_);
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + read);
    return traits_type::to_int_type(*gptr());
}

CheckedInputFile::CheckedInputFile(const std::filesystem::path& path)
{
    errno = 0;
#ifdef _WIN32
    // The narrow name would be in the ANSI code page, which cannot spell every name.
    file_.reset(_wfopen(path.c_str(), L"rb"));
#else
    file_.reset(std::fopen(path.c_str(), "rb"));
#endif
    if (!file_) {
        openFailure_ = errno != 0 ? std::strerror(errno) : "cannot open";
        return;
    }
    buffer_ = std::make_unique<CheckedInputBuffer>(file_.get());
}

}  // namespace tables
