/*
 * Keeps a palette registered with TextPalettes from construction to destruction and turns its
 * window's show and hide events into the check mark of its menu item.
 */
#include "ui/palettes/paragraph/TextFormPanel.h"

#include "ui/context/MainMenuItems.h"

#include <QAction>
#include <QEvent>

namespace velloran {

TextFormPanel::TextFormPanel(CLVPanelServices services, int menuItemTag)
    : CLVGraphicPanel(std::move(services)), menuItemTag_(menuItemTag)
{
    TextPalettes::addPalette(*this);
}

TextFormPanel::~TextFormPanel()
{
    TextPalettes::removePalette(*this);
}

bool TextFormPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The loaded test comes first, so window() is not called before there is a loaded window.
    if (windowHasLoaded() && watched == window()) {
        if (event->type() == QEvent::Show)
            markMenuItem(true);
        else if (event->type() == QEvent::Hide)
            markMenuItem(false);
    }
    // Nothing is swallowed: the base filter gets the Show and Hide events too.
    return CLVGraphicPanel::eventFilter(watched, event);
}

void TextFormPanel::markMenuItem(bool shown)
{
    const MainMenuItems *menu = mainMenu();
    if (QAction *item = menu ? menu->itemWithTag(menuItemTag_) : nullptr) {
        item->setCheckable(true);
        item->setChecked(shown);
    }
}

} // namespace velloran
