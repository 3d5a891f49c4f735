/*
 * Writes the input files once and hands out their paths with the records expected in them. Files()
 * builds everything on its first call; later calls return the same object, so benchmarks share the
 * files on disk.
 */
#include "bench_files.h"

#include <algorithm>
#include <vector>

#include "harness/records.h"
#include "harness/temp_folder.h"
#include "rom/rom_layout.h"
#include "sample_rom/sample_rom.h"

namespace bench {
namespace {

BenchFiles MakeFiles(const harness::TempFolder& folder)
{
    const std::vector<std::uint8_t> image = sample_rom::MakeSampleRom();
    std::vector<std::uint8_t> otherImage = image;
    const rom::RecordBytes otherRecord = {1, 2, 3, 4, 10, 20, 30, 40};
    // Overwrites 8 bytes in place, so both images keep the same length and differ only in this
    // record.
    std::copy(otherRecord.begin(), otherRecord.end(), otherImage.begin() + rom::kChapter5TableOffset);
    const std::vector<std::uint8_t> shortImage(image.begin(), image.end() - 1);

    BenchFiles files;
    files.accepted = {folder.Write("a.nes", image), folder.Write("b.nes", otherImage)};
    files.tooShort = {folder.Write("s.nes", shortImage), folder.Write("t.nes", shortImage)};
    files.missing = {folder.PathOf("m.nes"), folder.PathOf("n.nes")};
    files.firstRecord = {harness::RecordAt(image, rom::kChapter5TableOffset),
                         harness::RecordAt(otherImage, rom::kChapter5TableOffset)};
    return files;
}

}  // namespace

const BenchFiles& Files()
{
    // Declared before files, because MakeFiles writes into it; statics are destroyed in reverse
    // order, so the folder outlives the paths.
    static const harness::TempFolder folder;
    static const BenchFiles files = MakeFiles(folder);
    return files;
}

}  // namespace bench
