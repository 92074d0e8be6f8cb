/*
 * Turns a triad role into a fixed lower-case English name, with one case for each enumerator and
 * no state.
 */
#include "ui/context/ControllerTriadMember.h"

namespace velloran {

QString triadRoleName(TriadRole role)
{
    // There is no default label, so a compiler that checks enum switches can point out a role
    // added to TriadRole without a name here.
    switch (role) {
    case TriadRole::AttributeBar:
        return QStringLiteral("attribute bar");
    case TriadRole::ZoomMenu:
        return QStringLiteral("zoom menu");
    case TriadRole::Ruler:
        return QStringLiteral("ruler");
    case TriadRole::Find:
        return QStringLiteral("find");
    case TriadRole::IgnoredWords:
        return QStringLiteral("ignored words");
    case TriadRole::DuplicateArray:
        return QStringLiteral("duplicate array");
    case TriadRole::Distribute:
        return QStringLiteral("distribute");
    case TriadRole::Numerate:
        return QStringLiteral("numerate");
    case TriadRole::Scale:
        return QStringLiteral("scale");
    case TriadRole::Properties:
        return QStringLiteral("properties");
    case TriadRole::TimeFormat:
        return QStringLiteral("time format");
    case TriadRole::Fillet:
        return QStringLiteral("fillet");
    case TriadRole::ToolbarDelegate:
        return QStringLiteral("toolbar delegate");
    case TriadRole::Spelling:
        return QStringLiteral("spelling");
    case TriadRole::Export:
        return QStringLiteral("export");
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; the
    // answer is then a null QString.
    return {};
}

} // namespace velloran
