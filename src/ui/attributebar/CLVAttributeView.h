// The base of the attribute bar's nine views: it paints the bar's background, builds the view's
// groups of controls once, on the first resize after the view is shown, and hides whole groups
// that do not fit a narrow bar. Placement is the bar's arithmetic (AttributeBarRow), never a
// QLayout.
//
// What each view overrides: buildAttributeGroupViews (makes, places and adds its controls and
// answers them as groups, left to right; every item that must disappear with its group belongs
// to it), syncAttributesView (brings the controls in line with the selection, then calls the
// base, which redraws), setController / cleanControllerTriad (fill or empty data-driven menus,
// observe or stop; cleanAndDeactivate every segmented control and pop-up) and setWindowIsMain
// (pass the flag to every control).
#pragma once

#include "foundation/PanelSync.h"
#include "ui/frame/CLVWindowView.h"

#include <QPainterPath>
#include <QPointer>

#include <optional>
#include <vector>

class QRectF;

namespace velloran {

class CLVSegmentedControl;

// One group of a view: the controls, labels and separators that come and go together.
using AttributeGroup = std::vector<QPointer<QWidget>>;
using AttributeGroups = std::vector<AttributeGroup>;

// A SyncTarget, so that a view asks for its own follow-up sync after an action
// (syncManagerRequest(view, &SyncTarget::syncAttributesView)).
class CLVAttributeView : public CLVWindowView, public SyncTarget {
public:
    // A group goes once its last item ends within this many points of the bar's right edge.
    static constexpr double kRightEdgeMargin = 5;

    explicit CLVAttributeView(QWidget *parent = nullptr);
    ~CLVAttributeView() override;

    // The view's class, as the developer export and the tests name it.
    [[nodiscard]] virtual QString attributeViewClassName() const = 0;

    void syncAttributesView() override;
    // The groups once built; none before.
    [[nodiscard]] const std::optional<AttributeGroups> &attributeGroupViews() const { return groups_; }
    // Builds the groups on first use and hides those that do not fit; shows them again when the
    // bar is wide enough. Run after every resize.
    void adjustContentClip();
    // How many times the view has built its groups: once at most.
    [[nodiscard]] int groupBuildCount() const { return buildCount_; }

protected:
    // Makes the view's controls as children, placed, and answers them as groups; none in the base.
    [[nodiscard]] virtual std::optional<AttributeGroups> buildAttributeGroupViews() { return std::nullopt; }
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<AttributeGroups> groups_;
    // The items each group hid for lack of room (items a view hid itself are left alone).
    std::vector<std::vector<QPointer<QWidget>>> clipped_;
    QPainterPath background_;
    int buildCount_ = 0;
};

// The running placement of a view's items: from x = 14, each centred vertically on the bar, the
// next one after the item's width and a gap (2 between a label and its control, 8 between
// items and groups).
class AttributeBarRow {
public:
    static constexpr double kFirstX = 14;
    static constexpr double kTightGap = 2;
    static constexpr double kGap = 8;

    explicit AttributeBarRow(double barHeight) : midY_(barHeight / 2) {}
    // A widget of its own size (labels, pop-ups, separators) moved to its place.
    void place(QWidget &item, double gapAfter = kGap);
    // A segmented control laid out at its content size.
    void place(CLVSegmentedControl &control, double gapAfter = kGap);
    [[nodiscard]] double x() const { return x_; }

private:
    double midY_;
    double x_ = kFirstX;
};

} // namespace velloran
