// The details drawer of a drawing window (the layers drawer is src/ui/layers'). Its contents, the
// graphic details, come with their own subsystem, except the text bubble value field; opening,
// closing, resizing and the window's layout around it are real now. The drawer is as wide as the
// drawing's details drawer width, which the user changes by dragging its inner edge.
#pragma once

#include "ui/layers/CLVLayersDrawer.h"
#include "ui/window/CLVDrawer.h"
#include "ui/window/TxtBubbleDetailsField.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVGDetailsBackgroundView;
class CLVTextBubble;

class CLVGDetailsDrawer : public CLVDrawer {
public:
    CLVGDetailsDrawer();
    ~CLVGDetailsDrawer() override;
    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVGDetailsBackgroundView *graphicDetailsBackgroundView() const;
    // The text bubble value field the drawer shows: 9924 "Bend", 9925 "Across", 9926 "Down",
    // 9927 "Base", 9928 "Tip", 9929 "Angle", 9930 "Corner"; 0 before a bubble drag chose one.
    // The user's choice in the field's pop-up counts as well.
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const { return inspectingTxtBubbleIndex_; }
    void setInspectingTxtBubbleIndex(std::int32_t index);
    // The field shows the bubble's values; none (the focus graphic is no bubble) hides it.
    void showTxtBubble(const std::shared_ptr<CLVTextBubble> &bubble);
    [[nodiscard]] TxtBubbleDetailsField *txtBubbleField() const { return txtBubbleField_; }

protected:
    void makeRoomForOpening() override;

private:
    QPointer<CLVGDetailsBackgroundView> background_;
    QPointer<TxtBubbleDetailsField> txtBubbleField_;
    std::int32_t inspectingTxtBubbleIndex_ = 0;
};

} // namespace velloran
