/*
 * Keeps the toolbar's items in step with their identifiers and pads the customisation dialog with
 * filler views. QToolBar holds the actions and their order, while items_ adds an identifier and a
 * selection function per action; the queries for visible items combine the two. A record goes when
 * its item is removed or its action is destroyed. For customisation, the dialog is shown first,
 * then pushUpViewCount derives a number from the display mode, size mode, release code and window
 * state, and jiggerPanel appends that many views.
 */
#include "ui/panels/toolbar/CLVToolbar.h"

#include <QAction>
#include <QBoxLayout>
#include <QMainWindow>
#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kFirstReleaseWithNewPalette = 0x1700;
constexpr int kPushUpRowHeight = 18;
constexpr int kPushUpRounding = 9;
constexpr int kNewPaletteHeightSum = 110;

constexpr int kRegularToolbarIconSide = 32;
constexpr int kSmallToolbarIconSide = 24;

Qt::ToolButtonStyle toolButtonStyleForDisplayMode(ToolbarDisplayMode mode)
{
    switch (mode) {
    case ToolbarDisplayMode::IconOnly:
        return Qt::ToolButtonIconOnly;
    case ToolbarDisplayMode::LabelOnly:
        return Qt::ToolButtonTextOnly;
    case ToolbarDisplayMode::Default:
    case ToolbarDisplayMode::IconAndLabel:
        break;
    }
    return Qt::ToolButtonTextUnderIcon;
}

// A table, not a measurement. Label-only ignores the size mode, and the Default modes count as
// icon with label at regular size, giving 94.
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
    // Qt no longer clears the background under this attribute, so paintEvent has to cover the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

CLVToolbar::CLVToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(identifier());
    // The toolbar stands at the top of its window; it neither moves nor floats.
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setDisplayMode(ToolbarDisplayMode::Default);
    setSizeMode(ToolbarSizeMode::Default);
}

CLVToolbar::~CLVToolbar()
{
    // The widget's destructor deletes child actions after this one has run: they must not reach
    // the record then.
    for (const auto &entry : items_)
        disconnect(entry.first, nullptr, this, nullptr);
}

void CLVToolbar::setDisplayMode(ToolbarDisplayMode mode)
{
    // The mode is kept beside the button style because Default and IconAndLabel share one style
    // and could not be told apart from it.
    displayMode_ = mode;
    setToolButtonStyle(toolButtonStyleForDisplayMode(mode));
}

void CLVToolbar::setSizeMode(ToolbarSizeMode mode)
{
    sizeMode_ = mode;
    const int side = mode == ToolbarSizeMode::Small ? kSmallToolbarIconSide : kRegularToolbarIconSide;
    setIconSize(QSize(side, side));
}

void CLVToolbar::insertItemWithIdentifier(QAction *item, const QString &identifier, SelectedItemTags selectedItemTags)
{
    if (!item)
        return;
    items_[item] = {identifier, std::move(selectedItemTags)};
    // The lambda uses the pointer as a key without dereferencing it, since the action is already
    // being destroyed. Without this, items_ would keep a dangling pointer that
    // setSelectedItemIdentifier would follow.
    connect(item, &QObject::destroyed, this, [this, item] { items_.erase(item); });
    addAction(item);
    // An item added after the selection was made picks it up here. The empty test keeps an item
    // with an empty identifier from showing as selected when nothing is.
    if (item->isCheckable())
        item->setChecked(!selectedItemIdentifier_.isEmpty() && identifier == selectedItemIdentifier_);
}

void CLVToolbar::removeItem(QAction *item)
{
    // An action without a record is left alone, even if it sits on the toolbar.
    if (!item || !items_.erase(item))
        return;
    disconnect(item, &QObject::destroyed, this, nullptr);
    removeAction(item);
}

QString CLVToolbar::itemIdentifier(const QAction *item) const
{
    auto found = items_.find(item);
    return found == items_.end() ? QString() : found->second.identifier;
}

std::vector<QAction *> CLVToolbar::visibleItems() const
{
    std::vector<QAction *> visible;
    // The order has to come from actions(), because items_ is sorted by pointer. Actions without a
    // record, such as separators, drop out.
    for (QAction *action : actions()) {
        if (action->isVisible() && items_.count(action))
            visible.push_back(action);
    }
    return visible;
}

std::vector<ToolbarItemChoice> CLVToolbar::visibleItemChoices() const
{
    std::vector<ToolbarItemChoice> choices;
    for (QAction *item : visibleItems()) {
        const ItemRecord &record = items_.at(item);
        // Calling an empty std::function throws, so an item without a selection function gets an
        // empty list.
        choices.push_back({record.identifier, record.selectedItemTags ? record.selectedItemTags() : QStringList()});
    }
    return choices;
}

QString CLVToolbar::buttonIDWithToolbarItem(const QAction *item) const
{
    const std::vector<QAction *> visible = visibleItems();
    auto found = std::find(visible.begin(), visible.end(), item);
    if (found == visible.end())
        return {};
    // The position found in visible also fits visibleItemChoices(), which makes one choice per
    // entry of visibleItems() in the same order.
    return toolbarButtonID(visibleItemChoices(), std::size_t(found - visible.begin()));
}

void CLVToolbar::setSelectedItemIdentifier(const QString &identifier)
{
    selectedItemIdentifier_ = identifier;
    for (const auto &[item, record] : items_) {
        // The keys are const so that itemIdentifier can look up a const pointer;
        // insertItemWithIdentifier received each action as non-const, which permits the cast.
        auto *action = const_cast<QAction *>(item);
        if (action->isCheckable())
            action->setChecked(!identifier.isEmpty() && record.identifier == identifier);
    }
}

int CLVToolbar::runCustomizationPalette(QWidget *customizationDialog)
{
    if (!customizationDialog)
        return 0;
    customizationDialog->show();
    // The toolbar customised is the one of the drawing window in front.
    const QWidget *drawingWindow = window();
    // window() answers the toolbar itself when it has no parent, and that does not count as a
    // drawing window.
    const bool drawingWindowNotFullScreen = drawingWindow && drawingWindow != this && !drawingWindow->isFullScreen();
    return jiggerPanel(customizationDialog, displayMode_, sizeMode_, drawingWindowNotFullScreen);
}

std::optional<int> CLVToolbar::pushUpViewCount(ToolbarDisplayMode display, ToolbarSizeMode size, int releaseCode,
                                               bool mainIsDrawingWindowNotFullScreen)
{
    int height = estimatedToolbarHeight(display, size);
    if (releaseCode < kFirstReleaseWithNewPalette) {
        if (!mainIsDrawingWindowNotFullScreen)
            return std::nullopt;
    } else {
        // From this release code on, full-size icons with labels get views just when the window
        // test fails, and keep the estimated height of 94. The other modes get them in either
        // case, from 110 minus the estimate: 34 for icon-only at regular size, 66 for label-only.
        const bool tall = display != ToolbarDisplayMode::LabelOnly && display != ToolbarDisplayMode::IconOnly
            && size != ToolbarSizeMode::Small;
        if (tall) {
            if (mainIsDrawingWindowNotFullScreen)
                return std::nullopt;
        } else {
            height = kNewPaletteHeightSum - height;
        }
    }
    // Adding 9, half of 18, makes the integer division round to the nearest row, and one more view
    // follows. A height of 94 gives 103 / 18 = 5, so 6 views; 34 gives 43 / 18 = 2, so 3.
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
    auto *stack = qobject_cast<QBoxLayout *>(content.front()->layout());
    if (!stack)
        return 0;
    const QColor gridColor = customizationDialog->palette().color(QPalette::Mid);
    for (int i = 0; i < *count; ++i) {
        // The content widget is the parent and so deletes the views with itself. Each has a fixed
        // height of 6, so 3 views add 18 plus the layout's spacing.
        auto *view = new CLVPushUpView(content.front());
        view->setDebugColor(gridColor);
        stack->addWidget(view);
    }
    return *count;
}

} // namespace velloran
