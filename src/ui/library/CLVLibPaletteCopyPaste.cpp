// The library palette's copy and paste, in its pop-up and in its presentation's context menu:
// Copy puts the selected elements on the clipboard as the program's copy with the focus
// graphic's attributes, Paste appends what the clipboard offers that a library takes, Paste
// Special one attribute of it.
#include "ui/library/CLVLibPalette.h"

#include "library/CLVLibElement.h"
#include "ui/library/CLVLibPresentationView.h"
#include "ui/library/LibraryCopyPasteMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace velloran {

void CLVLibPalette::addLibPaletteCopyPasteMenuItemsToMenu(QMenu &menu)
{
    velloran::addLibPaletteCopyPasteMenuItemsToMenu(
        menu, mainMenu(),
        {.copy = [this] { copyCLVLibAction(); },
         .paste = [this](const QMimeData &) { pasteCLVLibAction(); },
         .pasteSpecial = [this](LibraryPasteSpecial item, const QMimeData &data) {
             if (current_)
                 pasteSpecialWithPasteboard(*current_, item, data, kNotFound);
         }});
}

void CLVLibPalette::copyCLVLibAction()
{
    if (!current_)
        return;
    const std::shared_ptr<CLVLibElement> focus = current_->focusElement();
    copyLibraryElementsToClipboard(current_->seletedLibraryGraphicElements(), focus.get());
}

void CLVLibPalette::pasteCLVLibAction()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (current_ && data)
        current_->pasteGraphicsWithPasteboard(*data, kNotFound);
}

} // namespace velloran
