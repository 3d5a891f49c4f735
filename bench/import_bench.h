// Benchmarks of vorl-tables' import: one changed match against all 46, which share one
// open file and one flush, so that the second costs little more than the first; and one
// changed match in an input of the largest size an import reads.
#pragma once

namespace bench {

void RegisterImportBenchmarks();

}  // namespace bench
