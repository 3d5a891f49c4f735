// Benchmarks of the editor logic's path check and save, each beside its floor of bare
// system calls on the same files.
#pragma once

namespace bench {

void RegisterLogicBenchmarks();

}  // namespace bench
