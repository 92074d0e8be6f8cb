/*
 * Maps one typed character, in either case, to a snapping search; empty or longer text gives None.
 */
#include "canvas/tools/CanvasKnobTangentKeys.h"

namespace velloran {

TangentSearch tangentSearchForKeyText(const QString &text)
{
    if (text.size() != 1)
        return TangentSearch::None;
    switch (text.front().toLower().unicode()) {
    case u't':
        return TangentSearch::Tangent;
    case u'n':
    case u'p':
        return TangentSearch::Normal;
    default:
        return TangentSearch::None;
    }
}

} // namespace velloran
