#include "ui/palettes/arrows/ArrowMenuButton.h"

#include <QMenu>

namespace velloran {

ArrowMenuButton::ArrowMenuButton(QWidget *parent) : QPushButton(parent), menu_(new QMenu(this))
{
    setMenu(menu_);
    QObject::connect(menu_, &QMenu::aboutToShow, this, [this] {
        if (willPopUp_)
            willPopUp_();
    });
    // A submenu's choice reaches the top menu's signal too.
    QObject::connect(menu_, &QMenu::triggered, this, [this](QAction *item) {
        if (item)
            chooseItem(*item);
    });
}

ArrowMenuButton::~ArrowMenuButton() = default;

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
    const QList<QAction *> items = menu_->actions();
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i)->isSeparator() && items.at(i)->text() == title)
            return i;
    }
    return -1;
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
    const QList<QAction *> items = menu_->actions();
    selected_ = index >= 0 && index < items.size() && !items.at(index)->isSeparator() ? index : -1;
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items.at(i);
        if (item->isSeparator() || item->menu())
            continue;
        item->setCheckable(true);
        item->setChecked(i == selected_);
    }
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

void ArrowMenuButton::showFace()
{
    const QAction *item = itemAt(selected_);
    setText(item ? item->text() : QString());
    setIcon(item ? item->icon() : QIcon());
}

} // namespace velloran
