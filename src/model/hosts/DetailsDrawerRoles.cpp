/*
 * Translates a cross star's method code to its name and back, with both directions reading one
 * name table so that they agree.
 */
#include "model/hosts/DetailsDrawerRoles.h"

#include "foundation/LocalizedStrings.h"

#include <iterator>

namespace velloran {

namespace {

// By code, from kCrossStarAcross.
const char *const kCrossStarMethodNames[] = {"Across", "Alternate", "Thirds"};

} // namespace

QString methodCrossStarName(std::int32_t method, bool localize)
{
    // Code 988 gives index 1, "Alternate"; 986 gives -1 and 990 gives 3, and both return an empty
    // string.
    const std::int32_t index = method - kCrossStarAcross;
    if (index < 0 || index >= std::int32_t(std::size(kCrossStarMethodNames)))
        return {};
    const QString name = QString::fromLatin1(kCrossStarMethodNames[index]);
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t methodCrossStarFromString(const QString &name, bool localize)
{
    // Tried from the highest code down, so if two names localise alike, the higher code wins.
    for (const std::int32_t method : {kCrossStarThirds, kCrossStarAlternate, kCrossStarAcross}) {
        if (methodCrossStarName(method, localize) == name)
            return method;
    }
    return 0;
}

QStringList methodCrossStarNameStrings()
{
    return {methodCrossStarName(kCrossStarAcross, true), methodCrossStarName(kCrossStarAlternate, true),
            methodCrossStarName(kCrossStarThirds, true)};
}

} // namespace velloran
