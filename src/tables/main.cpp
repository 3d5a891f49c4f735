// vorl-tables: both casino match tables of a ROM image as text, and back.
#include <iostream>
#include <string>
#include <vector>

#include "platform/native_file_system.h"
#include "tables/command_line.h"
#include "tables/process_start.h"

int main(int argc, char** argv)
{
    tables::UseBinaryStandardStreams();
    const std::vector<std::string> arguments = tables::Utf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    platform::NativeFileSystem files;
    return tables::RunCommandLine(static_cast<int>(pointers.size()), pointers.data(), files, std::cout, std::cerr);
}
