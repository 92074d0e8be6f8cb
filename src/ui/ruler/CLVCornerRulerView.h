// The square where the two rulers meet; it carries the tick stepper.
#pragma once

#include "ui/ruler/CLVRulerView.h"

namespace velloran {

class CLVCornerRulerView final : public CLVRulerView {
public:
    CLVCornerRulerView(CLVDocumentRuler &owner, QWidget *parent);

    // The corner has no labels: it only redraws.
    void refreshRulerView() override { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velloran
