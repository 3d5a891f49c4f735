// A hack's casino tables as a patch of the original ROM image, holding the changed matches
// and nothing else of the hack.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tables/import_plan.h"

namespace tables {

enum class PatchFormat { Ips, Bps };

// BPS for a name ending in ".bps" (any letter case), else IPS.
PatchFormat PatchFormatOfName(const std::string& path);

// IPS: one record of eight bytes per changed match, so that the patch applies on top of
// other hacks that leave those matches alone. BPS: `original` as the source and `original`
// with the changed matches as the target, so that a patcher applies it to that image only.
std::vector<std::uint8_t> TablePatch(PatchFormat format, std::span<const std::uint8_t> original,
                                     const std::vector<Change>& changes);

}  // namespace tables
