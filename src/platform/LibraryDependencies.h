// The libraries a shared object pulls in, and opening them one at a time.
//
// One dlopen holds the dynamic loader's lock while it maps, relocates and starts every library
// the object pulls in: a module behind a long chain (qpdf, GnuTLS and theirs) holds it for
// milliseconds, and every other thread that opens a library (the application object its
// platform plug-in), starts a thread or first uses a thread-local object waits all that time.
// Opened one library each, dependencies first, the lock is let go between them, so that those
// threads wait for one library at most.
#pragma once

#include <QString>
#include <QStringList>

namespace velloran {

// The names an ELF shared object of this machine's kind lists as the libraries it needs
// (DT_NEEDED), in its order; none for a file that is not one, or that cannot be read whole
// where the list lies.
[[nodiscard]] QStringList elfNeededLibraries(const QString &path);

// Opens, each by its own dlopen with the given flags (RTLD_NOW or RTLD_LAZY among them) and
// after the libraries it needs, every library the object at path pulls in that no object of
// the process has loaded yet, leaving the object itself. A library is looked for, to learn what
// it needs, in the folders of the libraries already loaded and in the object's own; one found
// in none, or that fails to open, is left to the object's own dlopen, which opens it as it
// always would. The libraries opened stay open. Answers how many were opened, by the loader's
// count of loads, to which another thread's load at the same time adds.
int openLibraryDependenciesInTurn(const QString &path, int dlopenFlags);

} // namespace velloran
