/*
 * Lets a test meet a file that it truly cannot write. One function sets the permission bits; the
 * other, except on Windows, forks, gives up root in the child and brings the check's answer back
 * as the exit status.
 */
#include "harness/unprivileged.h"

#include <filesystem>

#include "harness/temp_folder.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace harness {

#ifdef _WIN32
// No Windows account writes through the read-only attribute, so the check runs right here.
bool RunUnprivileged(const std::function<bool()>& check) { return check(); }
#else

bool RunUnprivileged(const std::function<bool()>& check)
{
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The group is changed first, because after setuid the child may no longer change it. A
        // failed switch exits with 2, which the parent reads as false.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

void MakeReadOnly(const std::string& path)
{
    namespace fs = std::filesystem;
    using enum fs::perms;
    const fs::path file = PathFromUtf8(path);
    fs::permissions(file, owner_read | group_read | others_read);
    fs::permissions(file.parent_path(), owner_all | group_read | group_exec | others_read | others_exec);
}

}  // namespace harness
