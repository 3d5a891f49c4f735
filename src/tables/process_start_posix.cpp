#include "tables/process_start.h"

namespace tables {

// POSIX passes the arguments as the bytes given, which on a UTF-8 system are UTF-8, and its
// streams never translate line ends.
std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}

}  // namespace tables
