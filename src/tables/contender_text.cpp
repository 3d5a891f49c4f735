#include "tables/contender_text.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/letter_case.h"
#include "platform/number_text.h"
#include "roster/monster_names.h"
#include "tables/unsigned_text.h"

namespace tables {
namespace {

constexpr std::size_t kMostSuggestions = 3;

std::optional<std::uint8_t> HashForm(std::string_view text)
{
    if (text.size() != 3 || text[0] != '#') return std::nullopt;
    return UnsignedText<std::uint8_t>(text.substr(1), 16);
}

// Edits (insert, delete, replace one character) between two lower-case texts.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Names within a few edits of the text (a third of its length, at least two), and names
// that begin with it, such as both "Balzack-Chapter" names for "balzack". The distance is
// computed only for names whose length alone leaves them within reach, so a text far longer
// than any name costs one pass over its letters and nothing per name.
std::vector<std::string> ClosestNames(std::string_view text)
{
    const std::string lower = platform::LowerAscii(text);
    const std::size_t reach = std::max<std::size_t>(2, lower.size() / 3);
    std::vector<std::pair<std::size_t, std::int32_t>> near;
    for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) {
        const std::string name = platform::LowerAscii(mdlVorl::RosterName(id));
        if (lower.size() >= 3 && name.starts_with(lower)) {
            // Its distance is the letters the name has beyond the text.
            near.emplace_back(name.size() - lower.size(), id);
            continue;
        }
        const std::size_t lengthGap = std::max(lower.size(), name.size()) - std::min(lower.size(), name.size());
        if (lengthGap > reach) continue;
        const std::size_t distance = EditDistance(lower, name);
        if (distance <= reach) near.emplace_back(distance, id);
    }
    std::sort(near.begin(), near.end());
    std::vector<std::string> names;
    for (std::size_t k = 0; k < near.size() && k < kMostSuggestions; ++k)
        names.emplace_back(mdlVorl::RosterName(near[k].second));
    return names;
}

// Every monster's name in lower case with its ID, the lowest ID where names differ only in
// case: an import looks up four names a row, and a file may hold many rows.
const std::unordered_map<std::string, std::int32_t>& IdsByLowerCaseName()
{
    static const std::unordered_map<std::string, std::int32_t> ids = [] {
        std::unordered_map<std::string, std::int32_t> byName;
        for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id) {
            byName.emplace(platform::LowerAscii(mdlVorl::RosterName(id)), id);
        }
        return byName;
    }();
    return ids;
}

}  // namespace

std::string ContenderText(std::uint8_t id)
{
    std::string text;
    AppendContenderText(text, id);
    return text;
}

void AppendContenderText(std::string& text, std::uint8_t id)
{
    if (id == mdlVorl::kNoMonster) return;
    if (id < mdlVorl::kNamedMonsterCount) {
        text += mdlVorl::RosterName(id);
        return;
    }
    // Appended piece by piece, not concatenated, of which g++ 12 warns wrongly under mingw.
    text += '#';
    text += platform::HexText(id);
}

ContenderLookup LookUpContender(std::string_view text)
{
    if (text.empty()) return {mdlVorl::kNoMonster, {}};
    if (const auto id = HashForm(text)) return {id, {}};
    const std::unordered_map<std::string, std::int32_t>& ids = IdsByLowerCaseName();
    if (const auto found = ids.find(platform::LowerAscii(text)); found != ids.end()) {
        return {static_cast<std::uint8_t>(found->second), {}};
    }
    return {std::nullopt, ClosestNames(text)};
}

}  // namespace tables
