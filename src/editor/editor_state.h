// Everything the editor window shows, as plain data: texts, captions, face colours,
// enabled and visible flags, and the three variables of the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rom/rom_layout.h"

namespace editor {

// The two desktop colours the chapter buttons wear: the button face (system colour 15)
// for the preset not in force, the 3D highlight (system colour 20) for the one in force.
enum class FaceColour { ButtonFace, Highlight3D };

// The controls a failure notice can stand beside: the one the user used.
enum class NoticeAnchor { txtFile, cmdDefault, cmdDefault2, cmdPrev, cmdNext, cmdSave, cmdUndo };

// The failure of the last input's load or save, in words; no text when it brought none.
struct Notice {
    std::string text;
    NoticeAnchor anchor = NoticeAnchor::txtFile;
    // Grows with every failure, so the window shows and announces each notice once, even
    // one whose text repeats the last.
    std::uint32_t serial = 0;

    bool operator==(const Notice&) const = default;
};

// What a screen reader is told once after the last input: the record now shown, or the
// offset box revealed. The serial grows with each, so the same words twice are said twice.
struct Announcement {
    std::string text;
    std::uint32_t serial = 0;

    bool operator==(const Announcement&) const = default;
};

struct EditorState {
    // The path's bytes, which need not be UTF-8; the box shows them through
    // platform::ShownText. Before start-up, in another spelling than the stored default
    // (kDefaultRomPath, "DW4Hack.nes"): putting the default in is a change of the text and
    // checks the path at once, where a stored path equal to this text changes nothing and
    // is checked only by start-up's own path check.
    std::string txtFile = "dw4hack.nes";
    std::string txtOffset;
    std::array<std::string, rom::kContenderCount> txtOdds{};
    std::array<std::string, rom::kContenderCount> cmdMonsterCaption{};

    FaceColour cmdDefaultFace = FaceColour::Highlight3D;  // "Chapter 5"
    FaceColour cmdDefault2Face = FaceColour::ButtonFace;  // "Chapter 2"

    std::array<bool, rom::kContenderCount> cmdMonsterEnabled{true, true, true, true};
    std::array<bool, rom::kContenderCount> txtOddsEnabled{true, true, true, true};
    bool cmdPrevEnabled = true;
    bool cmdNextEnabled = true;
    bool cmdSaveEnabled = true;
    bool cmdUndoEnabled = true;
    bool lblShowEnabled = false;

    bool lblShowVisible = true;
    bool lblOffsetVisible = false;
    bool txtOffsetVisible = false;

    // The shown record's number within its table; moved only by the presets and by
    // Next and Previous, and read only by the rules that enable Previous and Next.
    std::int32_t RecordNo = 0;
    // The last preset that ran: 5, 2, or 0 before any.
    std::int32_t Chapter = 0;
    // The four contenders' IDs as they will be saved.
    std::array<std::int32_t, rom::kContenderCount> MonsterID{};

    // The odds texts or the contenders differ from what the last load or save put there:
    // there are edits that no save has written yet.
    bool modified = false;

    // Why the path text is not taken for a ROM file, in words; empty while it is taken.
    std::string pathRejection;

    Notice notice;
    Announcement announcement;

    bool operator==(const EditorState&) const = default;
};

}  // namespace editor
