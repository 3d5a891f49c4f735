// The page's one way into the core: a ROM as opened and its tables as edited, held by one
// WebSession, whose calls take and return bytes and texts. Every rule, word and byte comes
// from the core that the editor and vorl-tables run.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/failure_notice.h"
#include "picker/sorted_list.h"
#include "platform/memory_file_system.h"
#include "platform/platform_error.h"
#include "rom/ines_header.h"
#include "rom/match_tables.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"
#include "tables/contender_text.h"
#include "tables/diff_command.h"
#include "tables/export_command.h"
#include "tables/import_command.h"
#include "tables/import_plan.h"
#include "tables/match_rows.h"
#include "tables/patch_command.h"
#include "tables/rom_image.h"
#include "tables/table_columns.h"
#include "tables/table_diff.h"
#include "tables/table_writers.h"

namespace {

using emscripten::val;

// A copy of `bytes` that the page owns, so that no view into the module's memory escapes.
val BytesOf(std::span<const std::uint8_t> bytes)
{
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

val BytesOf(const std::string& text)
{
    return BytesOf(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The lines of `text`, each ended by a line feed.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

val ArrayOf(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts) array.call<void>("push", text);
    return array;
}

// The platform's reason for a failed read of a file the browser hands over, from the name
// of the DOMException it failed with.
platform::FailureReason ReasonOfDomError(const std::string& errorName)
{
    if (errorName == "NotFoundError") return platform::FailureReason::NotFound;
    if (errorName == "NotAllowedError" || errorName == "SecurityError") return platform::FailureReason::NoPermission;
    return platform::FailureReason::InputOutput;
}

class WebSession {
public:
    // Takes `bytes` as the ROM named `name` where the editor would take the file, read as
    // vorl-tables reads a ROM: {opened, message}, the message in the editor's words why not,
    // or of what it notices in a file it takes; nothing changes when it is not opened.
    val Open(const std::string& name, const std::string& bytes)
    {
        val result = val::object();
        result.set("opened", false);
        platform::MemoryFileSystem files;
        files.Put(name, {bytes.begin(), bytes.end()});
        std::vector<std::uint8_t> image;
        if (const std::string refusal = RefusalOf(files, name, image); !refusal.empty()) {
            result.set("message", refusal);
            return result;
        }
        const std::string mismatch = rom::HeaderMismatch(image);
        result.set("opened", true);
        result.set("message", mismatch.empty() ? std::string() : editor::ForeignImageText(name, mismatch));
        name_ = name;
        opened_ = std::move(image);
        openedMatches_ = tables::MatchesIn(opened_);
        current_ = openedMatches_;
        saved_ = current_;
        kept_ = current_;
        return result;
    }

    // The editor's words for a file the browser could not read.
    static std::string UnreadableText(const std::string& name, const std::string& errorName,
                                      const std::string& errorMessage)
    {
        return editor::NoticeText(editor::Attempt::Load, name,
                                  platform::PlatformError(ReasonOfDomError(errorName), errorMessage));
    }

    std::string Name() const { return name_; }
    int RowCount() const { return static_cast<int>(current_.size()); }

    // Row `index` of both tables as the tables tool shows it: table, match, offset, and each
    // contender's ID, text and odds; whether it differs from the file as opened.
    val Row(int index) const
    {
        const tables::Match& match = current_.at(static_cast<std::size_t>(index));
        val row = val::object();
        row.set("table", std::string(rom::LayoutOf(match.table).name));
        row.set("match", match.number);
        row.set("offset", tables::OffsetField(match.table, match.number));
        val ids = val::array();
        val texts = val::array();
        val odds = val::array();
        for (int k = 0; k < rom::kContenderCount; ++k) {
            ids.call<void>("push", match.record.monsterIds[k]);
            texts.call<void>("push", tables::ContenderText(match.record.monsterIds[k]));
            odds.call<void>("push", match.record.odds[k]);
        }
        row.set("ids", ids);
        row.set("contenders", texts);
        row.set("odds", odds);
        row.set("changed", IsChanged(index));
        return row;
    }

    // Every monster ID as the picker lists it, {id, text} each: the roster's names and its
    // empty entry for no monster in the picker's order, then the IDs without a name.
    static val Roster()
    {
        picker::SortedList list;
        for (std::int32_t id = 0; id < mdlVorl::kNamedMonsterCount; ++id)
            list.AddItem(std::string(mdlVorl::RosterName(id)));
        list.AddItem("");
        val entries = val::array();
        const auto add = [&](std::int32_t id, std::string_view text) {
            val entry = val::object();
            entry.set("id", id);
            entry.set("text", std::string(text));
            entries.call<void>("push", entry);
        };
        for (std::int32_t position = 0; position < list.ListCount(); ++position) {
            const std::string& text = list.List(position);
            add(*tables::LookUpContender(text).id, text.empty() ? mdlVorl::kNoMonsterSpoken : std::string_view(text));
        }
        for (std::int32_t id = mdlVorl::kNamedMonsterCount; id < mdlVorl::kNoMonster; ++id) {
            add(id, tables::ContenderText(static_cast<std::uint8_t>(id)));
        }
        return entries;
    }

    void SetContender(int index, int contender, int id)
    {
        current_.at(static_cast<std::size_t>(index)).record.monsterIds.at(static_cast<std::size_t>(contender)) =
            static_cast<std::uint8_t>(id);
    }

    // Takes the odds text of contender `contender` (from 0) as an import takes a CSV field:
    // empty when taken, else the tables tool's words for it, and the odds stay as they were.
    std::string SetOdds(int index, int contender, const std::string& text)
    {
        const tables::OddsValue read = tables::ReadOddsValue({.text = text}, tables::OddsColumn(contender));
        if (!read.odds) return read.problem;
        current_.at(static_cast<std::size_t>(index)).record.odds.at(static_cast<std::size_t>(contender)) = *read.odds;
        return {};
    }

    bool IsChanged(int index) const
    {
        const auto at = static_cast<std::size_t>(index);
        return current_.at(at).record != openedMatches_.at(at).record;
    }

    void Revert(int index)
    {
        const auto at = static_cast<std::size_t>(index);
        current_.at(at).record = openedMatches_.at(at).record;
    }

    int ChangedCount() const { return static_cast<int>(Changes().size()); }

    // Whether the tables differ from what was last downloaded or saved (or opened).
    bool HasUnkeptChanges() const { return !tables::ChangesBetween(kept_, current_).empty(); }
    void MarkKept() { kept_ = current_; }

    // Imports the CSV or JSON text of the file named `fileName` as `vorl-tables import` does:
    // the format its name says, every row checked before any applies, and its messages.
    // {applied, messages}.
    val Import(const std::string& fileName, const std::string& text)
    {
        val result = val::object();
        result.set("applied", false);
        if (text.size() > tables::kLargestInput) {
            result.set("messages", ArrayOf({tables::TooLargeText(fileName)}));
            return result;
        }
        const tables::CheckedTable checked = tables::CheckTableText(text, tables::FormatOfName(fileName), fileName);
        if (!checked.rows) {
            result.set("messages", ArrayOf(LinesOf(checked.notes + checked.problems)));
            return result;
        }
        const std::vector<tables::Change> changes = tables::PlanChanges(*checked.rows, current_);
        std::vector<std::string> messages = LinesOf(checked.notes);
        for (const tables::Change& change : changes) {
            messages.push_back(tables::ChangeText(change));
            MatchAt(change.before.table, change.before.number).record = change.after;
        }
        messages.push_back(std::to_string(changes.size()) + " of " + tables::MatchCount(checked.rows->size()) +
                           " changed");
        result.set("applied", true);
        result.set("messages", ArrayOf(messages));
        return result;
    }

    // Both tables as `vorl-tables export` writes them.
    val Export(bool json) const
    {
        return BytesOf(tables::ExportText(current_, json ? tables::Format::Json : tables::Format::Csv));
    }

    // The Save into the file named `name`, which holds `bytes` now: {bytes}, the file's bytes
    // with each match that differs from the file as last saved (or opened) written in place
    // and its other bytes as they are; or {refusal}, why nothing may be written, in the core's
    // words: the file no longer opens as a ROM image, or a match in it is not what the page
    // read there, which another program wrote meanwhile or which is another file.
    val SaveInto(const std::string& name, const std::string& bytes) const
    {
        val result = val::object();
        platform::MemoryFileSystem files;
        files.Put(name, {bytes.begin(), bytes.end()});
        std::vector<std::uint8_t> image;
        std::string refusal = RefusalOf(files, name, image);
        if (refusal.empty()) {
            const auto changed =
                tables::ChangedSinceRead(tables::OpenRom(files, name, platform::FileAccess::ReadOnly), saved_);
            if (changed) {
                refusal =
                    name + ": " + *changed +
                    ". Save again to pick another file, or open this one again to see its tables as they are now.";
            }
        }
        if (!refusal.empty()) {
            result.set("refusal", refusal);
            return result;
        }
        result.set("bytes", Written(image, tables::ChangesBetween(saved_, current_)));
        return result;
    }

    // After `bytes` from SaveInto are written: the file now holds their tables, which the
    // next Save checks it against and which need no download or Save any more.
    void Saved(const std::string& bytes)
    {
        saved_ = tables::MatchesIn(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        kept_ = saved_;
    }

    // The ROM as opened with each changed match written in place.
    val RomBytes() const { return Written(opened_, Changes()); }

    // The patch from the ROM as opened to its changed tables, as `vorl-tables patch` makes it.
    val Patch(bool bps) const
    {
        return BytesOf(
            tables::PatchBetween(bps ? tables::PatchFormat::Bps : tables::PatchFormat::Ips, opened_, current_).bytes);
    }

    // The changes as `vorl-tables diff` lists them for a terminal.
    std::string Diff() const { return tables::DiffText(Changes(), std::nullopt); }

private:
    // Why the file `name` is not taken as a ROM where the editor would take it, in the
    // editor's words; empty when it is taken, and `image` then holds it.
    static std::string RefusalOf(platform::MemoryFileSystem& files, const std::string& name,
                                 std::vector<std::uint8_t>& image)
    {
        const std::string rejection = editor::PathRejectionText(name, files.LengthByPath(name));
        if (!rejection.empty()) return rejection;
        try {
            image = tables::ReadRomImage(tables::OpenRom(files, name, platform::FileAccess::ReadOnly));
        } catch (const platform::PlatformError& error) {
            return editor::NoticeText(editor::Attempt::Load, name, error);
        }
        return {};
    }

    // `image` with each change's record written in place as the editor writes one, through
    // the file-system seam.
    val Written(const std::vector<std::uint8_t>& image, const std::vector<tables::Change>& changes) const
    {
        platform::MemoryFileSystem files;
        files.Put(name_, image);
        for (const tables::Change& change : changes) {
            rom::WriteRecord(files, name_, rom::OffsetOf(change.before.table, change.before.number), change.after);
        }
        return BytesOf(*files.Bytes(name_));
    }

    tables::Match& MatchAt(rom::TableId table, int number)
    {
        return *std::find_if(current_.begin(), current_.end(),
                             [&](const tables::Match& m) { return m.table == table && m.number == number; });
    }

    std::vector<tables::Change> Changes() const { return tables::ChangesBetween(openedMatches_, current_); }

    std::string name_;
    std::vector<std::uint8_t> opened_;
    tables::MatchList openedMatches_;
    tables::MatchList current_;
    // The tables as the file held them when last saved into, or opened.
    tables::MatchList saved_;
    tables::MatchList kept_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(vorl)
{
    emscripten::class_<WebSession>("WebSession")
        .constructor<>()
        .function("open", &WebSession::Open)
        .class_function("unreadableText", &WebSession::UnreadableText)
        .function("name", &WebSession::Name)
        .function("rowCount", &WebSession::RowCount)
        .function("row", &WebSession::Row)
        .class_function("roster", &WebSession::Roster)
        .function("setContender", &WebSession::SetContender)
        .function("setOdds", &WebSession::SetOdds)
        .function("isChanged", &WebSession::IsChanged)
        .function("revert", &WebSession::Revert)
        .function("changedCount", &WebSession::ChangedCount)
        .function("hasUnkeptChanges", &WebSession::HasUnkeptChanges)
        .function("markKept", &WebSession::MarkKept)
        .function("importText", &WebSession::Import)
        .function("exportTables", &WebSession::Export)
        .function("saveInto", &WebSession::SaveInto)
        .function("saved", &WebSession::Saved)
        .function("romBytes", &WebSession::RomBytes)
        .function("patch", &WebSession::Patch)
        .function("diff", &WebSession::Diff);
}
