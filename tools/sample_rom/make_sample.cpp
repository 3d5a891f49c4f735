// vorl_make_sample PATH: writes the synthetic sample ROM image to PATH, unless a file
// is already there; an existing file is never touched. --help says so; any other argument
// that starts with "-" is taken for a mistyped option rather than written as a file.
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

#include "sample_rom/sample_rom.h"

namespace {

// Creates the file at `path` for writing, failing with EEXIST when one is there, in the same
// step that creates it. The C runtime of Windows knows no "x" in fopen's mode and would
// truncate the existing file instead.
std::FILE* CreateNewFile(const char* path)
{
#ifdef _WIN32
    const int descriptor = ::_open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    return descriptor < 0 ? nullptr : ::_fdopen(descriptor, "wb");
#else
    return std::fopen(path, "wbx");
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: vorl_make_sample PATH\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "%sWrites the synthetic sample ROM image, which holds no data of the game, to PATH;\n"
            "an existing file is left as it is.\n",
            usage);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* path = argv[1];
    std::FILE* file = CreateNewFile(path);
    if (file == nullptr) {
        if (errno == EEXIST) {
            std::printf("%s exists; left as it is\n", path);
            return 0;
        }
        std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
        return 1;
    }
    const auto image = sample_rom::MakeSampleRom();
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "%s: could not write the sample image\n", path);
        std::remove(path);
        return 1;
    }
    std::printf("%s written (%zu bytes)\n", path, image.size());
    return 0;
}
