// A shared library opened while the program runs, for the libraries that only some features
// need: linking them would map them, and what they pull in, into every run (the converter's
// included), where most runs never call them.
//
// A library is opened by its soname (found as the dynamic loader finds linked libraries) or by a
// path, with all its symbols bound at once, and is never closed: functions resolved from it stay
// valid for the rest of the process, and libraries that register types or exit handlers cannot
// be unloaded safely anyway. When it cannot be opened, or lacks a function asked for, the
// library says why in errorString() and the feature that wanted it fails as for a bad file.
//
// LazyLibrary opens one library and resolves a table of its functions the first time any thread
// asks for them, once; every later call gets the same table, or the same failure.
#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace velloran {

class SharedLibrary {
public:
    // Where the library and what it pulls in look for the symbols they need: through the
    // program's libraries first, as linked libraries do, or through their own dependencies first.
    // The second skips the fifty libraries of the program's start at each of the thousands of
    // symbols a large dependency chain binds (qpdf's and GnuTLS's: about a third of their load),
    // and is taken only while nothing interposes the allocator (a sanitizer, a preloaded
    // allocator or leak tracer): the library's memory is then the program's.
    enum class Binding { ProgramFirst, OwnDependenciesFirst };

    // Opens the library; a failure is kept in errorString().
    explicit SharedLibrary(const QString &sonameOrPath, Binding binding = Binding::ProgramFirst);
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    [[nodiscard]] bool isLoaded() const { return handle_ != nullptr; }
    // Why the library or the last function asked for is missing; empty while all went well.
    [[nodiscard]] const QString &errorString() const { return error_; }

    // Sets function to the library's function of that name (its own or one of the libraries it
    // pulls in); false, with function null and the name in errorString(), when there is none.
    template <typename Function>
    bool resolve(Function *&function, const char *name)
    {
        function = reinterpret_cast<Function *>(symbol(name));
        return function != nullptr;
    }

private:
    void *symbol(const char *name);

    QString name_;
    void *handle_ = nullptr;
    QString error_;
};

// One of the program's own modules (a library built beside the program that exports one C entry
// function, kept out of the runs that never need it): opened from the first of folders that holds
// fileName, bound to its own dependencies first (it links Qt Core and its library and none of
// ours), its entry resolved and called with the interface version the program was built with.
// The entry answers the module's interface, or null for a module of another build; the next
// folder is then tried. Null, with why the last folder failed (or that none holds the module) in
// why, when no folder gives an interface. A module that fails is left open, as every library is.
void *openProgramModuleEntry(const QString &fileName, const QStringList &folders, const char *entryName,
                             void *(*callEntry)(void *entry, int version), int version, QString *why);

template <typename Interface>
Interface *openProgramModule(const QString &fileName, const QStringList &folders, const char *entryName, int version,
                             QString *why)
{
    using Entry = Interface *(*)(int);
    return static_cast<Interface *>(openProgramModuleEntry(
        fileName, folders, entryName,
        [](void *entry, int asked) -> void * { return reinterpret_cast<Entry>(entry)(asked); }, version, why));
}

// Functions is a struct of function pointers; resolve fills it from the opened library and
// answers whether every one was found.
template <typename Functions>
class LazyLibrary {
public:
    using Resolver = bool (*)(SharedLibrary &library, Functions &functions);

    constexpr LazyLibrary(const char *soname, Resolver resolver) : soname_(soname), resolver_(resolver) {}
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // The resolved functions, or null when the library or one of them is missing (then why, when
    // asked for, says which). Any thread.
    [[nodiscard]] const Functions *functions(QString *why = nullptr)
    {
        std::call_once(once_, [this] {
            SharedLibrary library(QString::fromUtf8(soname_));
            Functions resolved{};
            if (library.isLoaded() && resolver_(library, resolved))
                functions_ = resolved;
            else
                error_ = library.errorString();
        });
        if (!functions_ && why)
            *why = error_;
        return functions_ ? &*functions_ : nullptr;
    }

private:
    const char *soname_;
    Resolver resolver_;
    std::once_flag once_;
    std::optional<Functions> functions_;
    QString error_;
};

} // namespace velloran

// A table of a C library's functions, each named once in a list macro
// (#define HEIF_FUNCTIONS(F) F(heif_context_alloc) F(heif_context_free) ...):
// VELLORAN_LIBRARY_FUNCTIONS(HeifFunctions, HEIF_FUNCTIONS) declares the struct HeifFunctions
// with one member per function, named and typed as the header declares it, and its static
// resolve(library, functions) for LazyLibrary. The header is compiled against; nothing is linked,
// so a call that bypasses the table fails to link.
#define VELLORAN_LIBRARY_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
#define VELLORAN_LIBRARY_FUNCTION_RESOLVE(name) &&library.resolve(functions.name, #name)
#define VELLORAN_LIBRARY_FUNCTIONS(Table, LIST)                                                                      \
    struct Table {                                                                                                 \
        LIST(VELLORAN_LIBRARY_FUNCTION_MEMBER)                                                                     \
        static bool resolve(::velloran::SharedLibrary &library, Table &functions)                                  \
        {                                                                                                          \
            return true LIST(VELLORAN_LIBRARY_FUNCTION_RESOLVE);                                                   \
        }                                                                                                          \
    }
