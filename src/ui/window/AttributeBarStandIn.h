// The attribute bar until its subsystem: it keeps whether it is shown and takes no height, so
// that the window layout's arithmetic runs unchanged.
#pragma once

#include "ui/window/CLVWindowView.h"
#include "ui/window/ControllerTriadMember.h"

namespace velloran {

class AttributeBarStandIn : public CLVWindowView, public ControllerTriadMember {
public:
    using CLVWindowView::CLVWindowView;

    [[nodiscard]] static double heightAttributesBar() { return 0; }
    [[nodiscard]] bool attributesBarVisible() const { return barVisible_; }
    void setAttributesBarVisible(bool flag) { barVisible_ = flag; }
    void cleanControllerTriad() override { CLVWindowView::cleanControllerTriad(); }

private:
    bool barVisible_ = false;
};

} // namespace velloran
