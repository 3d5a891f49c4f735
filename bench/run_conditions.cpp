/*
 * Asks the system for the time, processor, usable CPUs and load, and formats them for the report.
 * A query that fails yields an empty string, a zero count or -1, and MachineAndCpus builds its
 * text from whichever parts are present.
 */
#include "run_conditions.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace bench {
namespace {

std::string CpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    const std::string key = "model name";
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        // Skips the blanks after the colon, so "model name : X" gives "X"; a line with nothing
        // after the colon gives an empty string.
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

// "12-13" or "0,4,6-7": the CPUs this process may run on, as taskset writes a list.
std::string AllowedCpuList(int* count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    *count = 0;
    // On failure the count stays 0, which tells the caller to leave this part out.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    }
    *count = static_cast<int>(cpus.size());
    std::string list;
    // Each pass takes one run of consecutive numbers. For {2, 3, 5}, last moves from 0 to 1 and
    // "2-3" is added; first then becomes 2 and ",5" follows.
    for (std::size_t first = 0; first < cpus.size();) {
        std::size_t last = first;
        while (last + 1 < cpus.size() && cpus[last + 1] == cpus[last] + 1) ++last;
        if (!list.empty()) list += ',';
        list += std::to_string(cpus[first]);
        if (last > first) list += '-' + std::to_string(cpus[last]);
        first = last + 1;
    }
    return list;
}

}  // namespace

std::string UtcTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

std::string MachineAndCpus()
{
    std::string text = CpuModel();
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0) text += (text.empty() ? "" : ", ") + std::to_string(online) + " CPUs";
    int allowed = 0;
    const std::string list = AllowedCpuList(&allowed);
    // The list is spelled out only when the run is confined to some of the CPUs, or when the
    // number on line is unknown.
    if (allowed > 0 && allowed == online) {
        text += "; this run on all of them";
    } else if (allowed > 0) {
        text += "; this run on " + std::to_string(allowed) + " (CPU" + (allowed > 1 ? "s " : " ") + list + ")";
    }
    return text;
}

double LoadAverageNow()
{
    double load = -1;
    // getloadavg returns how many samples it filled in, so anything but 1 means there is no
    // figure, and Finalize then omits the load line.
    return getloadavg(&load, 1) == 1 ? load : -1;
}

}  // namespace bench
