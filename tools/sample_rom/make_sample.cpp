// vorl_make_sample PATH: writes the synthetic sample ROM image to PATH, unless a file
// is already there; an existing file is never touched.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sample_rom.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    // "x": fails when the file exists, in the same step that creates it.
    std::FILE* file = std::fopen(path, "wbx");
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
