#include "bench_files.h"

#include <cstddef>
#include <vector>

#include "rom/rom_layout.h"
#include "sample_rom.h"
#include "temp_folder.h"

namespace bench {
namespace {

BenchFiles MakeFiles(const test_support::TempFolder& folder)
{
    const std::vector<std::uint8_t> image = sample_rom::MakeSampleRom();
    const std::vector<std::uint8_t> shortImage(image.begin(), image.end() - 1);

    BenchFiles files;
    files.accepted = {folder.Write("a.nes", image), folder.Write("b.nes", image)};
    files.tooShort = {folder.Write("s.nes", shortImage), folder.Write("t.nes", shortImage)};
    files.missing = {folder.PathOf("m.nes"), folder.PathOf("n.nes")};

    rom::RecordBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = image[static_cast<std::size_t>(rom::kChapter5TableOffset) + i];
    }
    files.firstRecord = rom::CasinoRecord::FromBytes(bytes);
    return files;
}

}  // namespace

const BenchFiles& Files()
{
    static const test_support::TempFolder folder;
    static const BenchFiles files = MakeFiles(folder);
    return files;
}

}  // namespace bench
