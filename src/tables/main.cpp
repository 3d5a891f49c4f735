// vorl-tables: both casino match tables of a ROM image as text, and back.
#include <iostream>

#include "platform/native_file_system.h"
#include "tables/command_line.h"

int main(int argc, char** argv)
{
    platform::NativeFileSystem files;
    return tables::RunCommandLine(argc, argv, files, std::cout, std::cerr);
}
