#include "ui/palettes/arrows/ArrowMenuButton.h"

#include "ui/context/MenuItemFields.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

#include <algorithm>

namespace velloran {

namespace {

// The desktop's style with menu pictures as wide as the button asks: menus draw an item's icon
// at the small icon size, a square.
class ItemIconMenuStyle : public QProxyStyle {
public:
    ItemIconMenuStyle(QMenu &menu, int extent) : menu_(&menu), extent_(extent) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize && widget && (widget == menu_ || widget->parentWidget() == menu_))
            return extent_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    QPointer<QMenu> menu_;
    int extent_;
};

} // namespace

ArrowMenuButton::ArrowMenuButton(QWidget *parent) : QPushButton(parent), menu_(new QMenu(this))
{
    setMenu(menu_);
    QObject::connect(menu_, &QMenu::aboutToShow, this, [this] {
        if (willPopUp_)
            willPopUp_();
    });
    menu_->installEventFilter(this);
    // A submenu's choice reaches the top menu's signal too.
    QObject::connect(menu_, &QMenu::triggered, this, [this](QAction *item) {
        if (item)
            chooseItem(*item);
    });
}

ArrowMenuButton::~ArrowMenuButton() = default;

void ArrowMenuButton::setItemIconSize(QSize size)
{
    auto *style = new ItemIconMenuStyle(*menu_, std::max(size.width(), size.height()));
    style->setParent(menu_);
    menu_->setStyle(style);
    setIconSize(size);
}

int ArrowMenuButton::count() const
{
    return int(menu_->actions().size());
}

QAction *ArrowMenuButton::itemAt(int index) const
{
    const QList<QAction *> items = menu_->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

int ArrowMenuButton::findText(const QString &title) const
{
    return menuItemIndexWithText(*menu_, title);
}

void ArrowMenuButton::clear()
{
    menu_->clear();
    selected_ = -1;
    showFace();
}

QString ArrowMenuButton::currentText() const
{
    return text();
}

void ArrowMenuButton::setCurrentText(const QString &title)
{
    setCurrentIndex(findText(title));
    // Before the menu is built the face still says what is chosen.
    if (selected_ < 0)
        setText(title);
}

void ArrowMenuButton::setCurrentIndex(int index)
{
    selected_ = checkOnlyMenuItemAtIndex(*menu_, index);
    showFace();
}

void ArrowMenuButton::chooseItem(QAction &item)
{
    const int index = int(menu_->actions().indexOf(&item));
    if (index >= 0)
        setCurrentIndex(index);
    if (itemChosen_)
        itemChosen_(item);
}

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ArrowMenuButton::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    if (menu && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!(key->modifiers() & ~Qt::ShiftModifier) && typeAhead(*menu, key->text()))
            return true;
        // A key that moves in the menus (an arrow into a submenu, Escape back) ends the word:
        // what is typed next is looked up afresh, however soon it comes. A modifier pressed on
        // its own (the Shift of a capital) types nothing and moves nothing: the word goes on.
        if (!isModifierKey(key->key()))
            typed_.clear();
    }
    return QPushButton::eventFilter(watched, event);
}

bool ArrowMenuButton::typeAhead(QMenu &menu, const QString &typed)
{
    constexpr qint64 kTypeAheadPauseMs = 1000;
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    // The word belongs to the menu it was typed into: a submenu opened meanwhile starts its own.
    if (!lastTyped_.isValid() || lastTyped_.elapsed() > kTypeAheadPauseMs || typedInto_ != &menu)
        typed_.clear();
    typedInto_ = &menu;
    // A space starts nothing, so that it still chooses the item as it always does.
    if (typed_.isEmpty() && typed.at(0).isSpace())
        return false;
    typed_ += typed;
    lastTyped_.start();
    for (QAction *item : menu.actions()) {
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()
            && item->text().startsWith(typed_, Qt::CaseInsensitive)) {
            menu.setActiveAction(item);
            break;
        }
    }
    return true;
}

void ArrowMenuButton::showFace()
{
    const QAction *item = itemAt(selected_);
    setText(item ? item->text() : QString());
    setIcon(item ? item->icon() : QIcon());
}

} // namespace velloran
