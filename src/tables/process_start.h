// What a command-line program's start differs in by platform: its arguments as UTF-8 text,
// and standard streams that pass bytes through unchanged.
#pragma once

#include <string>
#include <vector>

namespace tables {

// The program's arguments, argv[0] first, as UTF-8: the form the file service takes paths in.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard streams that the program was started without (closed by the caller) are held by
// a file that refuses every write, so that no file the program opens takes their place and
// receives its output, and writing to them fails as it should.
void HoldClosedStandardStreams();

// A write into a pipe whose reader has gone fails (EPIPE) and is reported as any failed
// write, with what was written, instead of ending the process silently by SIGPIPE.
void ReportClosedPipes();

// The standard streams carry bytes as they are, so that a CSV file keeps its CRLF line ends
// exactly, a JSON file gets none added, and every line the program writes ends alike; only
// input typed on a console keeps its platform's end of input.
void UseBinaryStandardStreams();

}  // namespace tables
