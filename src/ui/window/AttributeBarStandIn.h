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
    // Reading the selection again: with nothing to show, the stand-in counts the requests, so
    // that the commands which ask for it can be seen to.
    void syncAttributesBar() { ++syncCount_; }
    [[nodiscard]] int syncCount() const { return syncCount_; }
    void cleanControllerTriad() override { CLVWindowView::cleanControllerTriad(); }

private:
    bool barVisible_ = false;
    int syncCount_ = 0;
};

} // namespace velloran
