// Preloaded into the converter: says on standard error each time the process waits for a file's
// contents to reach the disk, and which file (an unnamed one as its folder and number), then
// waits as asked.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

void reportFlush(int fd)
{
    char descriptor[32];
    std::snprintf(descriptor, sizeof descriptor, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(descriptor, path, sizeof path - 1);
    path[length > 0 ? length : 0] = '\0';
    char line[4200];
    const int size = std::snprintf(line, sizeof line, "flush-watch: flushed %s\n", path);
    (void)::write(2, line, std::size_t(size < int(sizeof line) ? size : int(sizeof line) - 1));
}

template <typename Function>
Function nextDefinition(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = nextDefinition<int (*)(int)>("fsync");
    reportFlush(fd);
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = nextDefinition<int (*)(int)>("fdatasync");
    reportFlush(fd);
    return next(fd);
}
