// A dimension of a kind to come: a path whose annotation holds the text.
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DecorationRoles.h"
#include "model/path/CLVBezier.h"

namespace velloran::test {

inline const CLVGraphicClass &testDimensionClass()
{
    static const CLVGraphicClass kind{.name = "TestDimensionKind", .superclass = &CLVBezier::staticGraphicClass()};
    return kind;
}

class TestDimension : public CLVBezier {
public:
    const CLVGraphicClass &graphicClass() const override { return testDimensionClass(); }
    bool isDimension() const override { return true; }
    bool annotationInUse() const override { return !text.text.isEmpty(); }
    bool annotationText(AttributedText &out) const override
    {
        out = text;
        return true;
    }
    AttributedText text;
};

} // namespace velloran::test
