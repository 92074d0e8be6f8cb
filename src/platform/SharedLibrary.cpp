#include "platform/SharedLibrary.h"

#include "platform/LibraryDependencies.h"
#include "platform/SystemAllocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace velloran {

namespace {

int bindingFlags(SharedLibrary::Binding binding)
{
    return binding == SharedLibrary::Binding::OwnDependenciesFirst && systemAllocatorInUse() ? RTLD_DEEPBIND : 0;
}

} // namespace

SharedLibrary::SharedLibrary(const QString &sonameOrPath, Binding binding) : name_(sonameOrPath)
{
    // Bound now, so that a library too old for a function fails here and not at the call; kept
    // local, so that its symbols never stand in for another library's of the same name.
    handle_ = ::dlopen(QFile::encodeName(sonameOrPath).constData(), RTLD_NOW | RTLD_LOCAL | bindingFlags(binding));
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

void *openProgramModuleEntry(const QString &fileName, const QStringList &folders, const char *entryName,
                             void *(*callEntry)(void *entry, int version), int version, QString *why)
{
    QString failure = QStringLiteral("the module %1 is in none of the folders %2").arg(fileName, folders.join(QStringLiteral(", ")));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        // What the module pulls in first, a library at a time, bound as the module will be: the
        // module's own opening then holds the loader's lock only for itself.
        (void)openLibraryDependenciesInTurn(path, RTLD_NOW | RTLD_LOCAL | bindingFlags(SharedLibrary::Binding::OwnDependenciesFirst));
        SharedLibrary module(path, SharedLibrary::Binding::OwnDependenciesFirst);
        void *entry = nullptr;
        if (!module.isLoaded() || !module.resolve(entry, entryName)) {
            failure = module.errorString();
            continue;
        }
        if (void *answer = callEntry(entry, version))
            return answer;
        failure = QStringLiteral("the module %1 was built for another version of the program").arg(path);
    }
    if (why)
        *why = failure;
    return nullptr;
}

} // namespace velloran
