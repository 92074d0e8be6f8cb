// The palette's window shade: its levels, the moves between them and the content that a shorter
// window cuts off at the bottom.
#include "ui/panels/CLVPanel.h"

#include "ui/panels/CLVRollupView.h"
#include "ui/panels/controlsets/ControlSetLayouts.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Without divider slots: the shorten level lies this far above the full height, the roll-up level
// at this fraction of it.
constexpr double kRollupMaxInset = 35;
constexpr double kRollupMidFraction = 0.5;
// Below the last row shown at a divider slot.
constexpr int kRollupRowBottomMargin = 6;

// Keeps the content as wide as the window and at its full height, whatever the window's height.
class RollupContentSizer final : public QObject {
public:
    // The window owns this object as its QObject parent, so it goes away with the window. The full
    // height is fixed here and is not measured again.
    RollupContentSizer(QWidget *window, QWidget *content, int fullHeight)
        : QObject(window)
        , content_(content)
        , fullHeight_(fullHeight)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content pointer turns null if the content is destroyed first, and the resize is then
        // skipped.
        if (event->type() == QEvent::Resize && content_)
            content_->resize(static_cast<QWidget *>(watched)->width(), fullHeight_);
        // The base filter returns false, so the window still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> content_;
    int fullHeight_;
};

} // namespace

QWidget *CLVPanel::makeRollupContent(QWidget *window)
{
    auto *content = new QWidget(window);
    content->move(0, 0);
    rollupContent_ = content;
    return content;
}

void CLVPanel::installRollup(QWidget *window)
{
    if (!window || !rollupContent_ || rollupView_)
        return;
    // The order matters: the content takes its preferred size first, that height is recorded as
    // the full height, and only then is the window fitted to it. Measuring after a roll-up would
    // record a cut-off height.
    rollupContent_->adjustSize();
    fullContentHeight_ = rollupContent_->height();
    window->resize(rollupContent_->width(), fullContentHeight_);
    new RollupContentSizer(window, rollupContent_, fullContentHeight_);
    rollupInstalled_ = true;
    if (installsRollupIcon())
        rollupView_ = new CLVRollupView(*this, window);
}

CLVRollupView *CLVPanel::rollupView() const
{
    return rollupView_.data();
}

double CLVPanel::fullPanelHeight() const
{
    return fullContentHeight_ + titleBarHeight();
}

double CLVPanel::panelHeight() const
{
    // Without a loaded window the height is 0, which lies below the levels, so isFurled() answers
    // true and isUnfurled() false.
    auto *self = const_cast<CLVPanel *>(this);
    const QWidget *panel = windowHasLoaded() ? self->window() : nullptr;
    return panel ? panel->height() + titleBarHeight() : 0;
}

double CLVPanel::rollupMinHeight() const
{
    if (identity().rollupMinHeight)
        return titleBarHeight() + *identity().rollupMinHeight;
    return titleBarHeight() + (CLVRollupView::kIconHeight - CLVRollupView::kMinBorder);
}

double CLVPanel::rollupMidHeight() const
{
    if (identity().rollupMidHeight)
        return titleBarHeight() + *identity().rollupMidHeight;
    // The fraction applies to the frame height: a 20 title bar over 380 of content makes 400, so
    // this level is 200, title bar included.
    return fullPanelHeight() * kRollupMidFraction;
}

double CLVPanel::rollupMaxHeight() const
{
    if (identity().rollupMaxHeight)
        return titleBarHeight() + *identity().rollupMaxHeight;
    return fullPanelHeight() - kRollupMaxInset;
}

double CLVPanel::heightWithDividerSlot(std::int64_t slot) const
{
    auto &sets = const_cast<CLVPanel *>(this)->controlSets();
    // A slot equal to the row count still measures the rows: with five rows, slot 5 ends below the
    // last row and slot 6 gives the full height.
    if (slot > std::int64_t(sets.size()) || !rollupContent_)
        return std::max(rollupMinHeight(), fullPanelHeight());
    // Pointers are sorted, so the palette's own list keeps its order; the stable sort leaves rows
    // with equal slots in that order.
    std::vector<const CLVControlSet *> ordered;
    for (const CLVControlSet &set : sets)
        ordered.push_back(&set);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CLVControlSet *a, const CLVControlSet *b) { return a->comparePanelSlots(*b); });
    int bottom = 0;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(slot, std::int64_t(ordered.size())); ++i) {
        // An excluded row still uses up a slot number but adds no height. QRect::bottom() is the
        // last pixel inside, hence the 1: a row at 40 with height 24 ends at 64, and a 20 title
        // bar plus the margin makes 90.
        if (ordered[std::size_t(i)]->includeControlSet)
            bottom = std::max(bottom, controlSetRowRect(*ordered[std::size_t(i)], rollupContent_.data()).bottom() + 1);
    }
    return std::max(rollupMinHeight(), titleBarHeight() + bottom + kRollupRowBottomMargin);
}

double CLVPanel::furlHeight() const
{
    const std::int64_t furl = dividerSlot(Divider::Furl);
    auto &sets = const_cast<CLVPanel *>(this)->controlSets();
    return furl != kDividerSlotNotFound && !sets.empty() ? heightWithDividerSlot(furl) : rollupMinHeight();
}

double CLVPanel::rollupHeight() const
{
    auto &sets = const_cast<CLVPanel *>(this)->controlSets();
    // The furl slot decides here too, so the levels switch together between divider slots and
    // plain values.
    return dividerSlot(Divider::Furl) != kDividerSlotNotFound && !sets.empty()
        ? heightWithDividerSlot(dividerSlot(Divider::Rollup))
        : rollupMidHeight();
}

double CLVPanel::shortenHeight() const
{
    auto &sets = const_cast<CLVPanel *>(this)->controlSets();
    return dividerSlot(Divider::Furl) != kDividerSlotNotFound && !sets.empty()
        ? heightWithDividerSlot(dividerSlot(Divider::Shorten))
        : rollupMaxHeight();
}

double CLVPanel::unfurlHeight() const
{
    return fullPanelHeight();
}

void CLVPanel::setToHeight(double height)
{
    // A palette without the window shade's content keeps its window as it is.
    QWidget *panel = windowHasLoaded() ? window() : nullptr;
    if (!panel || !rollupContent_ || fullContentHeight_ <= 0 || !std::isfinite(height))
        return;
    // The top edge stays where it is: Qt keeps a window's position as it resizes.
    const int client = std::clamp(int(std::lround(height - titleBarHeight())), 1, std::max(1, fullContentHeight_));
    // The clamp keeps the client area between 1 and the full content height: with a 20 title bar
    // and 380 of content, a request for 500 gives 380. The resize event makes RollupContentSizer
    // hold the content at full height.
    panel->resize(panel->width(), client);
    if (rollupView_)
        rollupView_->syncRollupImage();
    recordPanelStates();
}

void CLVPanel::unfurl()
{
    // An already open palette is left alone, so no state change is posted.
    if (fullPanelHeight() > panelHeight())
        setToHeight(fullPanelHeight());
}

void CLVPanel::rollupToggleWithHeight(double height)
{
    clearPendingWindowShade();
    // Any height below full opens the palette first: at 200 of 400, a request for 365 goes to 400,
    // and repeating it then goes to 365.
    setToHeight(panelHeight() < unfurlHeight() ? unfurlHeight() : height);
}

void CLVPanel::rollupWithHitPoint(double windowY)
{
    clearPendingWindowShade();
    // setToHeight takes a frame height and subtracts the title bar again, so the client area ends
    // at the hit point.
    setToHeight(titleBarHeight() + windowY);
}

} // namespace velloran
