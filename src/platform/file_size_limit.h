// A write past the process's file size limit (`ulimit -f`) reported as a failed write, like
// a full disk, rather than ending the process part-way through its writes.
#pragma once

namespace platform {

// From here on, a write that would take a file past the limit fails (EFBIG, "File too
// large"), so the file service throws and what was written can be put back; without this
// the system ends the process by SIGXFSZ there, leaving earlier writes in the file.
void ReportFileSizeLimit();

}  // namespace platform
