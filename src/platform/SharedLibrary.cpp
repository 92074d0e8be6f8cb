#include "platform/SharedLibrary.h"

#include <QFile>

#include <dlfcn.h>

namespace velloran {

SharedLibrary::SharedLibrary(const QString &sonameOrPath) : name_(sonameOrPath)
{
    // Bound now, so that a library too old for a function fails here and not at the call; kept
    // local, so that its symbols never stand in for another library's of the same name.
    handle_ = ::dlopen(QFile::encodeName(sonameOrPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char *reason = ::dlerror();
        error_ = QStringLiteral("The library %1 could not be loaded: %2").arg(name_, QString::fromLocal8Bit(reason ? reason : "unknown error"));
    }
}

void *SharedLibrary::symbol(const char *name)
{
    if (!handle_)
        return nullptr;
    ::dlerror();
    void *found = ::dlsym(handle_, name);
    if (!found)
        error_ = QStringLiteral("The library %1 has no function %2.").arg(name_, QString::fromLatin1(name));
    return found;
}

} // namespace velloran
