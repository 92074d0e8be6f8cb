#include "foundation/ConstantText.h"

#include <unordered_map>

namespace velloran {

const QString &constantText(const char *name)
{
    // Per thread, so that saving and loading threads need no lock; the names are few.
    thread_local std::unordered_map<const char *, QString> names;
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(name, QString::fromLatin1(name)).first;
    return found->second;
}

} // namespace velloran
