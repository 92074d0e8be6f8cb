/*
 * Works out how many fixed-height filler views the customisation dialog needs and appends them to
 * the layout of its content widget. The count comes from an estimated toolbar height for the
 * display and size modes, then depends on the release code and on whether the main window is a
 * drawing window outside full screen. jiggerPanel passes the running release code, so it takes the
 * newer branch.
 */
#include "ui/window/CLVToolbar.h"

#include <QBoxLayout>
#include <QPainter>

namespace velloran {

namespace {

constexpr int kFirstReleaseWithNewPalette = 0x1700;
constexpr int kPushUpRowHeight = 18;
constexpr int kPushUpRounding = 9;
constexpr int kNewPaletteHeightSum = 110;

// Default display counts as icon with label, and Default size as Regular, since just the other
// modes are tested for.
int estimatedToolbarHeight(ToolbarDisplayMode display, ToolbarSizeMode size)
{
    if (display == ToolbarDisplayMode::LabelOnly)
        return 44;
    if (size == ToolbarSizeMode::Small)
        return display == ToolbarDisplayMode::IconOnly ? 75 : 84;
    return display == ToolbarDisplayMode::IconOnly ? 76 : 94;
}

} // namespace

CLVPushUpView::CLVPushUpView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A fixed height keeps the box layout from stretching or squeezing the view.
    setFixedHeight(kHeight);
}

void CLVPushUpView::setFrame(const QRect &frame)
{
    setGeometry(frame.x(), frame.y(), frame.width(), kHeight);
}

void CLVPushUpView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), debugColor_);
}

// An empty result means the dialog is left alone. Older releases use the estimated height itself;
// newer ones do so for tall toolbars and otherwise take its difference from kNewPaletteHeightSum,
// whatever the main window is.
std::optional<int> CLVToolbar::pushUpViewCount(ToolbarDisplayMode display, ToolbarSizeMode size, int releaseCode,
                                               bool mainIsDrawingWindowNotFullScreen)
{
    int height = estimatedToolbarHeight(display, size);
    if (releaseCode < kFirstReleaseWithNewPalette) {
        if (!mainIsDrawingWindowNotFullScreen)
            return std::nullopt;
    } else {
        const bool tall = display != ToolbarDisplayMode::LabelOnly && display != ToolbarDisplayMode::IconOnly
            && size != ToolbarSizeMode::Small;
        if (tall) {
            if (mainIsDrawingWindowNotFullScreen)
                return std::nullopt;
        } else {
            height = kNewPaletteHeightSum - height;
        }
    }
    // Integer division after adding half a row rounds to the nearest row, then one is added.
    // Height 94 gives 103 / 18 = 5, so 6 views; regular icon-only gives 110 - 76 = 34, then 43 /
    // 18 = 2, so 3 views.
    return (height + kPushUpRounding) / kPushUpRowHeight + 1;
}

int CLVToolbar::jiggerPanel(QWidget *customizationDialog, ToolbarDisplayMode display, ToolbarSizeMode size,
                            bool mainIsDrawingWindowNotFullScreen)
{
    const std::optional<int> count = pushUpViewCount(display, size, kRunningReleaseCode, mainIsDrawingWindowNotFullScreen);
    if (!count || !customizationDialog)
        return 0;
    const QList<QWidget *> content = customizationDialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (content.size() != 1)
        return 0;
    // The cast also gives null when the content widget has no layout.
    auto *stack = qobject_cast<QBoxLayout *>(content.front()->layout());
    if (!stack)
        return 0;
    const QColor gridColor = customizationDialog->palette().color(QPalette::Mid);
    for (int i = 0; i < *count; ++i) {
        // The content widget owns the view as its parent. Every call appends a further set, so the
        // count holds for one call per opened dialog.
        auto *view = new CLVPushUpView(content.front());
        view->setDebugColor(gridColor);
        stack->addWidget(view);
    }
    return *count;
}

} // namespace velloran
