// Test doubles of the conversion tests: a line class that stands in until lines are built.
#pragma once

#include "model/path/CLVBezier.h"

namespace velloran::test {

// Stands in for the line class until lines are built; the real one is used once registered.
class ConversionLineDouble : public CLVBezier {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{
            .name = "CLVLine", .superclass = &CLVBezier::staticGraphicClass(), .make = makeGraphicOfKind<ConversionLineDouble>};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

inline void ensureLineClassForConversions()
{
    if (!graphicClassNamed(QStringLiteral("CLVLine")))
        registerGraphicClass(ConversionLineDouble::staticGraphicClass());
}

} // namespace velloran::test
