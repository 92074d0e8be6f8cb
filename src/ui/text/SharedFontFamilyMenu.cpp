#include "ui/text/SharedFontFamilyMenu.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QToolButton>

namespace velloran {

namespace {

constexpr char kSelectedTitleProperty[] = "velloranSelectedTitle";

} // namespace

SharedFontFamilyMenu &SharedFontFamilyMenu::shared()
{
    static SharedFontFamilyMenu *menu = new SharedFontFamilyMenu;
    return *menu;
}

SharedFontFamilyMenu::SharedFontFamilyMenu() = default;

QMenu *SharedFontFamilyMenu::menu()
{
    if (!menu_)
        buildFontFamilyMenu();
    return menu_.data();
}

void SharedFontFamilyMenu::buildFontFamilyMenu()
{
    if (menu_)
        letGo(menu_.data());
    auto *menu = new QMenu;
    for (const QString &family : QFontDatabase::families()) {
        QAction *item = menu->addAction(family);
        item->setCheckable(true);
    }
    menu_ = menu;
}

void SharedFontFamilyMenu::releaseFontFamilyMenu()
{
    if (menu_)
        letGo(menu_.data());
    menu_.clear();
}

void SharedFontFamilyMenu::letGo(QMenu *menu)
{
    // Deleting a menu that shows would pull it from under the user's pointer: it goes once it
    // closes. Buttons hold it through guarded pointers and find it gone then.
    if (menu->isVisible()) {
        closing_ = menu;
        // Queued: the menu's own hiding runs to its end before the menu goes.
        connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    } else
        menu->deleteLater();
}

void SharedFontFamilyMenu::fontSetChanged()
{
    releaseFontFamilyMenu();
    rebuildWhenClosed_ = false;
}

void SharedFontFamilyMenu::fontsSettled()
{
    // A menu let go but still open (the user is choosing in it) is rebuilt after it closes.
    if (closing_ && closing_->isVisible()) {
        rebuildWhenClosed_ = true;
        connect(closing_.data(), &QMenu::aboutToHide, this, [this] {
            if (!rebuildWhenClosed_)
                return;
            rebuildWhenClosed_ = false;
            if (!menu_)
                buildFontFamilyMenu();
        }, Qt::SingleShotConnection);
        return;
    }
    if (!menu_)
        buildFontFamilyMenu();
}

void SharedFontFamilyMenu::setFontFamilyMenuOfPopUp(QToolButton &popUp)
{
    QString title = fontFamilyPopUpTitle(popUp);
    if (title.isEmpty())
        title = QApplication::font().family();
    QMenu *familyMenu = menu();
    popUp.setMenu(familyMenu);
    popUp.setPopupMode(QToolButton::InstantPopup);
    for (QAction *item : familyMenu->actions())
        item->setChecked(item->text() == title);
    popUp.setProperty(kSelectedTitleProperty, title);
    popUp.setText(title);
}

QString fontFamilyPopUpTitle(const QToolButton &popUp)
{
    return popUp.property(kSelectedTitleProperty).toString();
}

} // namespace velloran
