#include "platform/file_size_limit.h"

namespace platform {

// Windows has no per-process file size limit; a write that the disk cannot take fails already.
void ReportFileSizeLimit() {}

}  // namespace platform
