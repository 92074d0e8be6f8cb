#include "model/archive/StoredKey.h"

#include <unordered_map>

namespace velloran {

const QString &storedConstantName(const char *name)
{
    // Per thread, so that saving and loading threads need no lock; keyed by address, since the
    // names are constants of the program and few.
    thread_local std::unordered_map<const char *, QString> names;
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(name, QString::fromLatin1(name)).first;
    return found->second;
}

} // namespace velloran
