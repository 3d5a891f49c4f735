#include "window_bench.h"

#include <array>
#include <string>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "editor/editor_logic.h"
#include "editor/qt/frm_vorl.h"
#include "editor/qt/frm_vorl_controls.h"
#include "harness/fake_services.h"
#include "platform/native_file_system.h"
#include "roster/monster_names.h"

namespace bench {
namespace {

// Whether every contender's button and odds box shows `record`.
bool Shows(const editor::frmVorl& window, const rom::CasinoRecord& record)
{
    for (int k = 0; k < rom::kContenderCount; ++k) {
        const auto* enemy = static_cast<QPushButton*>(window.control(editor::MonsterControl(k)));
        const auto* odds = static_cast<QLineEdit*>(window.control(editor::OddsControl(k)));
        if (enemy->text() != QString::fromStdString(mdlVorl::MonsterName[record.monsterIds[k]])) return false;
        if (odds->text() != QString::number(record.odds[k])) return false;
    }
    return true;
}

// One keystroke's path check through the window: a new text in txtFile, whose change
// runs the logic's path check and mirrors the new record onto every control. With
// `paint`, the window also repaints what changed before the next keystroke.
void RunWindowPathCheck(benchmark::State& state, bool paint)
{
    const BenchFiles& files = Files();
    harness::FakeSettingsStore settings;
    settings.values[std::string(editor::kSettingsApplication) + "/" + editor::kSettingsSection + "/" +
                    editor::kSettingsKey] = files.accepted[0];
    platform::NativeFileSystem fileSystem;
    harness::CountingBeeper beeper;
    editor::EditorLogic logic(fileSystem, settings, beeper);
    editor::frmVorl window(logic);
    window.show();
    QCoreApplication::processEvents();

    auto* path = static_cast<QLineEdit*>(window.control(editor::txtFile));
    const std::array<QString, 2> texts = {QString::fromStdString(files.accepted[0]),
                                          QString::fromStdString(files.accepted[1])};
    std::size_t next = 0;
    for (auto _ : state) {
        next ^= 1;
        path->setText(texts[next]);
        if (paint) QCoreApplication::processEvents();
    }
    if (beeper.beeps != 0) state.SkipWithError("the path check beeped");
    if (!Shows(window, files.firstRecord[next])) state.SkipWithError("the window does not show the record");
    window.close();
}

void WindowPathCheckAccepted(benchmark::State& state) { RunWindowPathCheck(state, false); }
void WindowPathCheckAcceptedPainted(benchmark::State& state) { RunWindowPathCheck(state, true); }

}  // namespace

void RegisterWindowBenchmarks()
{
    benchmark::RegisterBenchmark("Window/PathCheck/accepted", WindowPathCheckAccepted)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Window/PathCheck/accepted+paint", WindowPathCheckAcceptedPainted)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
