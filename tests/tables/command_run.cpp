/*
 * Runs the command line inside the test process, with string streams in place of the standard
 * ones, and returns the exit status with both captured texts.
 */
#include "command_run.h"

#include <sstream>

#include "harness/scoped_current_path.h"
#include "platform/native_file_system.h"
#include "tables/command_line.h"

namespace tables_test {

Outcome RunCommand(const harness::TempFolder& folder, const std::vector<std::string>& arguments,
                   const std::string& input)
{
    std::vector<const char*> argv = {"vorl-tables"};
    // These pointers borrow from `arguments`, whose strings must stay unchanged until
    // RunCommandLine returns.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const harness::ScopedCurrentPath inFolder(folder.Path());
    platform::NativeFileSystem files;
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = tables::RunCommandLine(static_cast<int>(argv.size()), argv.data(), files, {in, out, err});
    return {status, out.str(), err.str()};
}

}  // namespace tables_test
