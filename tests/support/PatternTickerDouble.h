// A pattern ticker, a kind still to come, as the details drawer sees it: a ticker with a tick
// pattern whose style it keeps (3, "Eights", until set), registered under "CLVPatternTicker".
#pragma once

#include "model/graphic/CLVGraphicClass.h"
#include "model/guides/CLVTicker.h"
#include "ui/details/DetailsPageRoles.h"

namespace velloran::test {

class PatternTickerDouble final : public CLVTicker, public PatternTickerRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVPatternTicker",
                                                  .superclass = &CLVTicker::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<PatternTickerDouble>};
        return graphicClass;
    }
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        return id == PatternTickerRole::kRoleId ? roleAs<PatternTickerRole>(this) : CLVTicker::roleFor(id);
    }
    [[nodiscard]] std::int32_t tickPatternStyle() const override { return style_; }
    void setTickPatternStyle(std::int32_t style) override { style_ = style; }

private:
    std::int32_t style_ = 3;
};

} // namespace velloran::test
