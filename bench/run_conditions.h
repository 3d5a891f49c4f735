// What a measurement's figures depend on besides the code: when it ran, on which machine,
// on how many of its CPUs, and at what load. Printed beside the figures, so that none is
// quoted without them.
#pragma once

#include <string>

namespace bench {

// "2026-12-21 16:45 UTC", now.
std::string UtcTimeNow();

// "AMD EPYC, 15 CPUs; this run on 2 (CPUs 12-13)": the processor's model as the system
// names it, the CPUs on line and those this process may run on (taskset's pinning).
// Parts the system does not tell are left out.
std::string MachineAndCpus();

// The 1-minute load average, or a negative value where the system does not tell it.
double LoadAverageNow();

}  // namespace bench
