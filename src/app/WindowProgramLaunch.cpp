#include "WindowProgramLaunch.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace velloran {

namespace {

constexpr char kWindowProgramFileName[] = "velloran-window";

// The window program's path: beside the running program's file, symbolic links followed, so
// that a link to velloran on the path still finds it.
std::string windowProgramPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string path(self, std::size_t(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    path.resize(slash + 1);
    return path + kWindowProgramFileName;
}

} // namespace

int becomeWindowProgram(char **argv)
{
    const std::string path = windowProgramPath();
    if (path.empty()) {
        std::fprintf(stderr, "velloran: cannot find the window program: %s\n", std::strerror(errno));
        return 1;
    }
    execv(path.c_str(), argv);
    std::fprintf(stderr, "velloran: cannot start the window program %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}

} // namespace velloran
