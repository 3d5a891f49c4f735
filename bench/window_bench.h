// Benchmarks of the path check through the real editor window on Qt's offscreen
// platform. Needs a QApplication before the benchmarks run.
#pragma once

namespace bench {

void RegisterWindowBenchmarks();

}  // namespace bench
