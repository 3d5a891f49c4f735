/*
 * Ignores the file size signal process-wide, in every thread.
 */
#include "platform/file_size_limit.h"

#include <csignal>

namespace platform {

// Ignored signals stay ignored across exec, so child programs inherit this.
void ReportFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
