// The editor window on a synthetic ROM image in a folder of its own, with the stand-ins for
// the file-open dialog and the user of the enemy picker; and the check that the window's
// controls show a record.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "editor/qt/frm_vorl.h"
#include "editor/qt/frm_vorl_controls.h"
#include "editor/qt/text_box.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "rom/casino_record.h"
#include "rom/rom_layout.h"
#include "roster/monster_names.h"

namespace harness {

// What the enemy buttons and odds boxes of `window` show otherwise than `record`, with the
// enemy buttons' accessible names; empty when they show exactly that record.
inline std::string WindowShownOtherwise(const editor::frmVorl& window, const rom::CasinoRecord& record)
{
    std::ostringstream differences;
    for (int Index = 0; Index < rom::kContenderCount; ++Index) {
        const std::string& name = mdlVorl::MonsterName[record.monsterIds[Index]];
        const QString caption = QString::fromStdString(name);
        // Spelt out rather than taken from the product, so that a change of the words shows.
        const QString accessibleName = QStringLiteral("Contender %1: %2")
                                           .arg(Index + 1)
                                           .arg(name.empty() ? QStringLiteral("no monster") : caption);
        const auto* monster = static_cast<const QPushButton*>(window.control(editor::MonsterControl(Index)));
        const auto* odds = static_cast<const QLineEdit*>(window.control(editor::OddsControl(Index)));
        if (monster->text() == caption && monster->accessibleName() == accessibleName &&
            odds->text() == QString::number(record.odds[Index]))
            continue;
        differences << "contender " << Index << " shows \"" << monster->text().toStdString() << "\" (\""
                    << monster->accessibleName().toStdString() << "\") odds \"" << odds->text().toStdString()
                    << "\", the record holds \"" << name << "\" odds " << int{record.odds[Index]} << "\n";
    }
    return differences.str();
}

enum class StartPath { SampleRom, NoFile };

// The sample image as "rom.nes"; the stored path names it, or a file that is not there.
// The window runs Form_Load as it is built; a start path stands for a file named on the
// command line.
class EditorWindow {
public:
    explicit EditorWindow(StartPath start = StartPath::SampleRom,
                          const std::optional<std::string>& startPath = std::nullopt)
        : EditorWindow(std::make_unique<EditorOnRom>(), start, startPath)
    {
    }
    // The same, the editor keeping its settings in `store`.
    explicit EditorWindow(platform::SettingsStore& store, StartPath start = StartPath::SampleRom)
        : EditorWindow(std::make_unique<EditorOnRom>(EditorOptions{.store = &store}), start, std::nullopt)
    {
    }

    QWidget* operator[](editor::Control which) const { return window->control(which); }
    QPushButton* Button(editor::Control which) const { return qobject_cast<QPushButton*>(window->control(which)); }
    editor::TextBox* Box(editor::Control which) const { return qobject_cast<editor::TextBox*>(window->control(which)); }
    const editor::EditorState& State() const { return logic.State(); }

    // The record at a file offset of the image as written.
    rom::CasinoRecord RecordAt(std::int64_t offset) const { return harness::RecordAt(rom->image, offset); }

    // Also lets the window tell screen readers what start-up had to say, which it does just
    // after its activation.
    bool ShowAndActivate() const
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) return false;
        QCoreApplication::processEvents();
        return true;
    }

    // The record byte at a file offset of the image as written.
    std::uint8_t ByteAt(std::int64_t offset) const { return rom->image.at(static_cast<std::size_t>(offset)); }

    std::unique_ptr<EditorOnRom> rom;
    const std::string& romPath;
    const std::string missingPath;
    platform::SettingsStore& settings;
    editor::EditorLogic& logic;
    ScriptedFileDialog* dialog;
    ScriptedPicker* picker;
    CountingBeeper& beeper;
    std::unique_ptr<editor::frmVorl> window;

private:
    EditorWindow(std::unique_ptr<EditorOnRom> started, StartPath start, const std::optional<std::string>& startPath)
        : rom(std::move(started)),
          romPath(rom->romPath),
          missingPath(rom->folder.PathOf("missing.nes")),
          settings(rom->settings),
          logic(rom->editor),
          dialog(&rom->seams.fileDialog),
          picker(&rom->seams.pickerUser),
          beeper(rom->seams.beeper)
    {
        StorePath(settings, start == StartPath::SampleRom ? romPath : missingPath);
        if (startPath) logic.SetStartPath(*startPath);
        window = std::make_unique<editor::frmVorl>(logic);
    }
};

}  // namespace harness
