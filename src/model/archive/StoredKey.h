// Stored dictionary keys as strings made once per process. Writers and readers name every key
// of every graphic; building each name again per graphic was a measurable share of a save and
// an open. The key is a constant of the program (`inline constexpr char kName[]`), given as the
// template argument: storedKey<kGraphicClassKey>().
#pragma once

#include <QString>

namespace velloran {

// The first call makes the string (thread-safe); later calls only read it. No allocation.
template <const auto &Name>
[[nodiscard]] const QString &storedKey()
{
    static const QString key = QString::fromLatin1(Name);
    return key;
}

// The stored text of a name the program holds as a constant string whose address stays put (a
// graphic class's name, written into every graphic's dictionary): made once per thread and name,
// then shared by every dictionary that stores it.
[[nodiscard]] const QString &storedConstantName(const char *name);

} // namespace velloran
