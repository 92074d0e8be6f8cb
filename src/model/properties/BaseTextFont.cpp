/*
 * Builds a new 12-point Helvetica font on each call.
 */
#include "model/properties/BaseTextFont.h"

namespace velloran {

QFont baseTextFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSize(12);
    return font;
}

} // namespace velloran
