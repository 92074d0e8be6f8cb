#include "ui/panels/toolbar/CLVToolbarItem.h"

#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/ToolbarActionTarget.h"

#include <QToolBar>
#include <QToolButton>

namespace velloran {

namespace {

// The tool button that shows a plain item: it mirrors the item's text, image, tool tip, enabled
// and checked state, follows its toolbar's button style and icon size, and performs the item
// when clicked. A selectable item becomes its toolbar's selected item as it is clicked.
class PlainToolbarItemButton : public QToolButton {
public:
    PlainToolbarItemButton(CLVToolbarItem &item, QWidget *parent)
        : QToolButton(parent), item_(&item)
    {
        setAutoRaise(true);
        if (auto *toolbar = qobject_cast<QToolBar *>(parent)) {
            setToolButtonStyle(toolbar->toolButtonStyle());
            setIconSize(toolbar->iconSize());
            connect(toolbar, &QToolBar::toolButtonStyleChanged, this, &QToolButton::setToolButtonStyle);
            connect(toolbar, &QToolBar::iconSizeChanged, this, &QToolButton::setIconSize);
        }
        connect(&item, &QAction::changed, this, [this] { mirrorItem(); });
        connect(this, &QToolButton::clicked, this, [this] { clickedItem(); });
        mirrorItem();
    }

private:
    void mirrorItem()
    {
        if (!item_)
            return;
        setText(item_->text());
        setIcon(item_->icon());
        setToolTip(item_->toolTip());
        setEnabled(item_->isEnabled());
        setCheckable(item_->isCheckable());
        setChecked(item_->isChecked());
    }

    void clickedItem()
    {
        if (!item_)
            return;
        setChecked(item_->isChecked());
        if (item_->isCheckable()) {
            if (CLVToolbar *toolbar = LiveObjects<CLVToolbar>::find(parentWidget()))
                toolbar->setSelectedItemIdentifier(item_->itemIdentifier());
        }
        item_->performItemAction();
    }

    QPointer<CLVToolbarItem> item_;
};

} // namespace

CLVToolbarItem::CLVToolbarItem(const QString &identifier, QObject *parent)
    : QWidgetAction(parent), identifier_(identifier)
{
}

CLVToolbarItem::~CLVToolbarItem()
{
    if (menuForm_ && menuForm_->parent() == this)
        delete menuForm_.data();
}

void CLVToolbarItem::setTarget(ToolbarActionTarget *target)
{
    target_ = target;
}

void CLVToolbarItem::setTag(int tag)
{
    tag_ = tag;
    setData(tag);
}

void CLVToolbarItem::setMenuFormRepresentation(QAction *menuForm)
{
    menuForm_ = menuForm;
    if (menuForm && !menuForm->parent())
        menuForm->setParent(this);
}

void CLVToolbarItem::performItemAction()
{
    if (target_ && !actionName_.isEmpty())
        target_->performToolbarAction(actionName_, this);
}

void CLVToolbarItem::validate()
{
    if (actionName_.isEmpty())
        return;
    const bool enabled = target_ && target_->validateToolbarItem(*this);
    setEnabled(enabled);
    const QString reason = !enabled && target_ ? target_->unavailableReason(*this) : QString();
    if (reason == reasonShown_)
        return;
    // The tool tip as its builder set it, then the reason on a line of its own.
    QString tip = toolTip();
    const QString shownLine = QLatin1Char('\n') + reasonShown_;
    if (!reasonShown_.isEmpty() && tip.endsWith(shownLine))
        tip.chop(shownLine.size());
    else if (tip == reasonShown_)
        tip.clear();
    if (!reason.isEmpty())
        tip = tip.isEmpty() ? reason : tip + QLatin1Char('\n') + reason;
    reasonShown_ = reason;
    setToolTip(tip);
}

QWidget *CLVToolbarItem::createWidget(QWidget *parent)
{
    // An item with a view of its own (a pick or a pop-down) shows that view: none here makes the
    // toolbar take it.
    if (view())
        return nullptr;
    return new PlainToolbarItemButton(*this, parent);
}

} // namespace velloran
