/*
 * Translates drawer edge codes to names and back through one small table. The way back compares
 * the text with the names the forward function makes, so both directions need the same localize
 * flag to agree.
 */
#include "model/document/DrawerEdgePreference.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

struct DrawerEdgeName {
    std::int32_t edge;
    const char *name;
};

// Auto stays first: entry 0 is the fallback for unknown codes.
constexpr DrawerEdgeName kDrawerEdgeNames[] = {
    {kDrawerEdgeAuto, "Auto"}, {kDrawerEdgeLeft, "Left"}, {kDrawerEdgeRight, "Right"}};

QString drawerEdgeText(const char *name, bool localize)
{
    const QString plain = QString::fromLatin1(name);
    return localize ? clvLocalizedString(plain) : plain;
}

} // namespace

QString nameWithDrawerEdgePreference(std::int32_t edge, bool localize)
{
    for (const DrawerEdgeName &entry : kDrawerEdgeNames) {
        if (entry.edge == edge)
            return drawerEdgeText(entry.name, localize);
    }
    // A stored preference of no known code opens the drawer where there is room.
    return drawerEdgeText(kDrawerEdgeNames[0].name, localize);
}

std::int32_t drawerEdgePreferenceWithName(QStringView name, bool localize)
{
    // Auto is not tested, being the answer when neither matches.
    for (const std::int32_t edge : {kDrawerEdgeRight, kDrawerEdgeLeft}) {
        if (name == nameWithDrawerEdgePreference(edge, localize))
            return edge;
    }
    return kDrawerEdgeAuto;
}

} // namespace velloran
