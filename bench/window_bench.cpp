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
#include "harness/editor_on_rom.h"
#include "harness/qt/editor_window.h"

namespace bench {
namespace {

// One keystroke's path check through the window: a new text in txtFile, whose change
// runs the logic's path check and mirrors the new record onto every control. With
// `paint`, the window also repaints what changed before the next keystroke.
void RunWindowPathCheck(benchmark::State& state, bool paint)
{
    const BenchFiles& files = Files();
    harness::EditorSeams seams;
    harness::StorePath(seams.settings, files.accepted[0]);
    editor::EditorLogic logic = seams.NewEditor();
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
    if (seams.beeper.beeps != 0) state.SkipWithError("the path check beeped");
    if (!harness::WindowShownOtherwise(window, files.firstRecord[next]).empty())
        state.SkipWithError("the window does not show the record");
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
