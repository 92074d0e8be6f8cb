/*
 * Turns a typed letter, upper or lower case, into the numeric entry field it stands for, and
 * answers None for other keys so that a caller can tell the two apart.
 */
#include "model/shapes/ShapeCreationHost.h"

namespace velloran {

NumericInputType CLVNumericInput::inputTypeFromKey(char16_t key)
{
    switch (key) {
    case u'L':
    case u'l':
        return NumericInputType::Length;
    case u'A':
    case u'a':
        return NumericInputType::Angle;
    case u'X':
    case u'x':
        return NumericInputType::X;
    case u'Y':
    case u'y':
        return NumericInputType::Y;
    case u'O':
    case u'o':
        return NumericInputType::Offset;
    case u'D':
    case u'd':
        return NumericInputType::Delta;
    default:
        return NumericInputType::None;
    }
}

} // namespace velloran
