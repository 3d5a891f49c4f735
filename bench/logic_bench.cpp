/*
 * Times path checks and saves through the editor logic, and the matching bare system calls, on the
 * shared benchmark files. The Run functions hold the timed loops; thin wrappers fix their paths
 * and flags, so that each has the plain signature registration takes. Outcomes are checked after
 * the loop, outside the measured time, and a wrong one marks the benchmark as failed through
 * SkipWithError.
 */
#include "logic_bench.h"

#include <array>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "editor/editor_logic.h"
#include "floor_calls.h"
#include "harness/editor_on_rom.h"
#include "harness/records.h"
#include "rom/rom_layout.h"

namespace bench {
namespace {

// An editor started on `path` as the program starts: stored path, Form_Load, Chapter 5.
struct StartedEditor {
    // The path has to be stored before Form_Load, which starts the editor from the settings. Beeps
    // are then reset, so that a later count covers the timed operations alone.
    explicit StartedEditor(const std::string& path)
    {
        harness::StorePath(seams.settings, path);
        logic.Form_Load();
        seams.beeper.beeps = 0;
    }

    // ShownOtherwise describes what differs from the record, so an empty result means a match.
    bool Shows(const rom::CasinoRecord& record) const { return harness::ShownOtherwise(logic.State(), record).empty(); }

    // Declared before `logic`, whose initializer uses it: members are built in declaration order
    // and destroyed in reverse.
    harness::EditorSeams seams;
    editor::EditorLogic logic{seams.NewEditor()};
};

// One keystroke's path check: a new path text, so txtFile_Change runs VerifyIt and,
// for an accepted file, LoadRecord. Alternating two paths keeps every text new.
void RunPathCheck(benchmark::State& state, const std::array<std::string, 2>& paths, bool accepted)
{
    StartedEditor editor(paths[0]);
    // The editor already shows paths[0], and `next` flips before use, so the first timed text is
    // paths[1] and differs. After the loop `next` still names the last path set: three iterations
    // give 1, 0, 1, and the record checked is firstRecord[1].
    std::size_t next = 0;
    for (auto _ : state) {
        next ^= 1;
        editor.logic.SetPathText(paths[next]);
    }
    if (editor.seams.beeper.beeps != 0) state.SkipWithError("the path check beeped");
    // An enabled Save button is the sign that the path was accepted.
    if (editor.logic.State().cmdSaveEnabled != accepted) state.SkipWithError("wrong acceptance");
    if (accepted && !editor.Shows(Files().firstRecord[next])) state.SkipWithError("the record is not shown");
}

void LogicPathCheckAccepted(benchmark::State& state) { RunPathCheck(state, Files().accepted, true); }
void LogicPathCheckMissing(benchmark::State& state) { RunPathCheck(state, Files().missing, false); }
void LogicPathCheckTooShort(benchmark::State& state) { RunPathCheck(state, Files().tooShort, false); }

void LogicSave(benchmark::State& state)
{
    StartedEditor editor(Files().accepted[0]);
    // The record loaded at the start is saved again each time, with no edit in between.
    for (auto _ : state) editor.logic.SaveRecord();
    if (editor.seams.beeper.beeps != 0) state.SkipWithError("the save beeped");
}

void RunFloorPathCheckAccepted(benchmark::State& state, bool typeFirst)
{
    const BenchFiles& files = Files();
    // Lives outside the loop so that the last read can be compared with the expected record
    // afterwards.
    std::array<std::uint8_t, 8> bytes{};
    std::size_t next = 0;
    bool ok = true;
    for (auto _ : state) {
        next ^= 1;
        ok &= FloorPathCheck(files.accepted[next].c_str(), rom::kChapter5TableOffset, bytes, typeFirst);
        benchmark::DoNotOptimize(bytes);
    }
    if (!ok || rom::CasinoRecord::FromBytes(bytes) != files.firstRecord[next]) state.SkipWithError("floor failed");
}

void FloorPathCheckAccepted(benchmark::State& state) { RunFloorPathCheckAccepted(state, false); }
void FloorPathCheckAcceptedTyped(benchmark::State& state) { RunFloorPathCheckAccepted(state, true); }

// `exists` is the result expected from every call: false for a missing path, whose open fails, and
// true for a file that is too short, which still opens.
void RunFloorRejectedCheck(benchmark::State& state, const std::array<std::string, 2>& paths, bool exists,
                           bool typeFirst)
{
    std::size_t next = 0;
    bool ok = true;
    for (auto _ : state) {
        next ^= 1;
        ok &= FloorRejectedCheck(paths[next].c_str(), typeFirst) == exists;
    }
    if (!ok) state.SkipWithError("floor failed");
}

void FloorPathCheckMissing(benchmark::State& state) { RunFloorRejectedCheck(state, Files().missing, false, false); }
void FloorPathCheckMissingTyped(benchmark::State& state) { RunFloorRejectedCheck(state, Files().missing, false, true); }
void FloorPathCheckTooShort(benchmark::State& state) { RunFloorRejectedCheck(state, Files().tooShort, true, false); }
void FloorPathCheckTooShortTyped(benchmark::State& state)
{
    RunFloorRejectedCheck(state, Files().tooShort, true, true);
}

void RunFloorSave(benchmark::State& state, bool lock)
{
    const BenchFiles& files = Files();
    // Writing back the image's own first record leaves its contents as they were. The path checks
    // that run interleaved with this one on the same file still find the record they expect.
    const rom::RecordBytes bytes = files.firstRecord[0].ToBytes();
    bool ok = true;
    for (auto _ : state) ok &= FloorSave(files.accepted[0].c_str(), rom::kChapter5TableOffset, bytes, lock);
    if (!ok) state.SkipWithError("floor failed");
}

void FloorSaveRecord(benchmark::State& state) { RunFloorSave(state, false); }
void FloorSaveRecordLocked(benchmark::State& state) { RunFloorSave(state, true); }

}  // namespace

void RegisterLogicBenchmarks()
{
    // Shows times in microseconds, the unit the comparison limits use too. The names below are
    // also the keys of the comparison table in bench_main.cpp, so a rename has to be made in both
    // places.
    const auto add = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond);
    };
    add("Floor/PathCheck/accepted", FloorPathCheckAccepted);
    add("Floor/PathCheck/accepted+type", FloorPathCheckAcceptedTyped);
    add("Logic/PathCheck/accepted", LogicPathCheckAccepted);
    add("Floor/PathCheck/missing", FloorPathCheckMissing);
    add("Floor/PathCheck/missing+type", FloorPathCheckMissingTyped);
    add("Logic/PathCheck/missing", LogicPathCheckMissing);
    add("Floor/PathCheck/tooShort", FloorPathCheckTooShort);
    add("Floor/PathCheck/tooShort+type", FloorPathCheckTooShortTyped);
    add("Logic/PathCheck/tooShort", LogicPathCheckTooShort);
    add("Floor/Save", FloorSaveRecord);
    add("Floor/Save+lock", FloorSaveRecordLocked);
    add("Logic/Save", LogicSave);
}

}  // namespace bench
