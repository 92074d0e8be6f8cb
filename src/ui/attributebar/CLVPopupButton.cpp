/*
 * Ties a QMenu to a self-drawn button face. The menu holds the items; the button keeps only the
 * index of the chosen one and looks its text up again at each paint. Two Qt signals drive it:
 * aboutToShow runs the owner's refresh, and triggered records the choice before handing the action
 * on. The two outlines are cached: the first paint builds them, a resize empties the frame, and
 * the next paint builds both again.
 */
#include "ui/attributebar/CLVPopupButton.h"

#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/AttributeBarPaths.h"
#include "ui/context/MenuItemFields.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace velloran {

namespace {

constexpr double kPopupFrameLineWidth = 1;
constexpr double kPopupArrowHalfBase = 2.25;
constexpr double kPopupArrowHalfHeight = 3.5;
constexpr int kPopupTitleLeftInset = 7;
constexpr int kPopupTitleRightInset = 17;

} // namespace

CLVPopupButton::CLVPopupButton(QWidget *parent, bool pullsDown)
    : QToolButton(parent), menu_(new QMenu(this)), pullsDown_(pullsDown)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setMenu(menu_);
    // A click on the button leaves the keyboard focus with the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { menuWillShow(); });
    QObject::connect(menu_, &QMenu::triggered, this, [this](QAction *action) { menuChose(action); });
}

CLVPopupButton::~CLVPopupButton() = default;

QAction *CLVPopupButton::addItemWithTitle(const QString &title)
{
    // The count is tested after the add, so 1 means that this item is the title. Hidden, it still
    // takes index 0, and the first command of a pull-down button is item 1.
    QAction *item = menu_->addAction(title);
    // A pull-down button's title is never one of its commands.
    if (pullsDown_ && menu_->actions().size() == 1)
        item->setVisible(false);
    update();
    return item;
}

void CLVPopupButton::addSeparator()
{
    menu_->addSeparator();
}

QMenu *CLVPopupButton::addSubmenu(const QString &title)
{
    // On an empty pull-down button this item would become the hidden title and its submenu could
    // not be reached, so the title has to be added first.
    QAction *item = addItemWithTitle(title);
    auto *submenu = new QMenu(title, menu_);
    item->setMenu(submenu);
    return submenu;
}

void CLVPopupButton::removeAllItems()
{
    // The title goes too: the next item added to a pull-down button becomes its new title.
    menu_->clear();
    selected_ = -1;
    update();
}

int CLVPopupButton::numberOfItems() const
{
    // Separators and the hidden title count as well: a title, two commands and a separator give 4.
    return int(menu_->actions().size());
}

QAction *CLVPopupButton::itemAtIndex(int index) const
{
    const QList<QAction *> items = menu_->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

int CLVPopupButton::indexOfItemWithTitle(const QString &title) const
{
    return menuItemIndexWithText(*menu_, title);
}

QString CLVPopupButton::titleOfSelectedItem() const
{
    // With nothing chosen, selected_ is -1, itemAtIndex() returns null and the title is empty.
    const QAction *item = itemAtIndex(pullsDown_ ? 0 : selected_);
    return item ? item->text() : QString();
}

void CLVPopupButton::setTitle(const QString &title)
{
    if (!pullsDown_) {
        selectItemAtIndex(indexOfItemWithTitle(title));
        return;
    }
    if (QAction *item = itemAtIndex(0))
        item->setText(title);
    else
        addItemWithTitle(title);
    update();
}

void CLVPopupButton::selectItemAtIndex(int index)
{
    if (pullsDown_)
        return;
    selected_ = checkOnlyMenuItemAtIndex(*menu_, index);
    update();
}

void CLVPopupButton::menuWillShow()
{
    if (willPopUp_)
        willPopUp_();
}

void CLVPopupButton::menuChose(QAction *action)
{
    if (!action)
        return;
    if (!pullsDown_) {
        // Only the top-level items are searched. A choice from a submenu gives -1 and leaves the
        // selection as it was, but still reaches itemChosen_ below.
        const int index = int(menu_->actions().indexOf(action));
        if (index >= 0)
            selectItemAtIndex(index);
    }
    // The choice may rebuild the bar around the button.
    const QPointer<CLVPopupButton> alive(this);
    if (itemChosen_)
        itemChosen_(*action);
    if (alive)
        update();
}

void CLVPopupButton::setWindowIsMain(bool flag)
{
    if (windowIsMain_ == flag)
        return;
    windowIsMain_ = flag;
    update();
}

void CLVPopupButton::cleanAndDeactivate()
{
    framePath_ = QPainterPath();
    discloseArrowPath_ = QPainterPath();
    willPopUp_ = {};
    itemChosen_ = {};
}

QSize CLVPopupButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(titleOfSelectedItem());
    return {textWidth + kPopupTitleLeftInset + kPopupTitleRightInset, 20};
}

void CLVPopupButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    // Emptying this path is enough, since paintEvent() tests it alone and initializeWithView()
    // remakes the arrow with it.
    framePath_ = QPainterPath();
}

void CLVPopupButton::initializeWithView()
{
    const double w = width();
    const double h = height();
    // The half-pixel offset puts the one-wide outline on whole pixels: at 60 x 20 the frame runs
    // from 0.5 to 58.5 across and from 1.5 to 19.5 down.
    framePath_ = roundedRectanglePath(QRectF(0.5, 1.5, w - 2, h - 2), kFrameCornerRadius);
    // Two triangles on one base: the up-and-down arrow, 7 points tall.
    const double ax = w - kArrowRightInset;
    // For a height of 20 the upper tip is at 4.25, the shared base at 7.75 and the lower tip at
    // 11.25.
    const double ay = h / 2 - 5.75;
    const double baseY = ay + kPopupArrowHalfHeight;
    discloseArrowPath_ = QPainterPath();
    for (const double apexY : {ay, ay + 2 * kPopupArrowHalfHeight}) {
        discloseArrowPath_.moveTo(ax, apexY);
        discloseArrowPath_.lineTo(ax - kPopupArrowHalfBase, baseY);
        discloseArrowPath_.lineTo(ax + kPopupArrowHalfBase, baseY);
        discloseArrowPath_.closeSubpath();
    }
}

bool CLVPopupButton::titleDrawnEnabled() const
{
    if (!isEnabled())
        return false;
    // The title is that of the item shown: a command that cannot run now greys it.
    const QAction *shown = titleShowsItemState_ ? itemAtIndex(pullsDown_ ? 0 : selected_) : nullptr;
    return !shown || shown->isEnabled();
}

void CLVPopupButton::paintEvent(QPaintEvent *)
{
    if (framePath_.isEmpty())
        initializeWithView();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(framePath_, attributeButtonFaceColor(widgetTheme(this), windowIsMain_));
    painter.strokePath(framePath_, QPen(attributeButtonOutlineColor(widgetTheme(this), windowIsMain_), kPopupFrameLineWidth));
    const QRect textRect = rect().adjusted(kPopupTitleLeftInset, 0, -kPopupTitleRightInset, 0);
    painter.setPen(palette().color(titleDrawnEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(titleOfSelectedItem(), Qt::ElideRight, textRect.width()));
    painter.fillPath(discloseArrowPath_, attributeControlMarkColor(palette(), windowIsMain_));
}

} // namespace velloran
