// The two drawers of a drawing window. Their contents (the layer list, the graphic details) come
// with their own subsystems, except the details drawer's text bubble value field; opening,
// closing, resizing and the window's layout around them are real now. The layers drawer is wide as the drawing's layers drawer width, the details drawer as
// its details drawer width, which the user changes by dragging the details drawer's inner edge.
#pragma once

#include "ui/window/CLVDrawer.h"
#include "ui/window/TxtBubbleDetailsField.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVGDetailsBackgroundView;
class CLVTextBubble;

class CLVLayersDrawer : public CLVDrawer {
public:
    CLVLayersDrawer();
    ~CLVLayersDrawer() override;
    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVSideBarView *layersBkgView() const { return backgroundView(); }

protected:
    void makeRoomForOpening() override;

private:
    QPointer<CLVSideBarView> background_;
};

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
