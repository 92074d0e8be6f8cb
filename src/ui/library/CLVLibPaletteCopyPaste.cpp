// The library palette's copy and paste, in its pop-up and in its presentation's context menu:
// Copy puts the selected elements on the clipboard as the program's copy, Paste appends what the
// clipboard offers that a library takes.
#include "ui/library/CLVLibPalette.h"

#include "foundation/LocalizedStrings.h"
#include "ui/library/CLVLibPresentationView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace velloran {

void CLVLibPalette::addLibPaletteCopyPasteMenuItemsToMenu(QMenu &menu)
{
    QAction *copy = menu.addAction(clvLocalizedString(QStringLiteral("Copy")));
    QObject::connect(copy, &QAction::triggered, this, [this] { copyCLVLibAction(); });
    QAction *paste = menu.addAction(clvLocalizedString(QStringLiteral("Paste")));
    QObject::connect(paste, &QAction::triggered, this, [this] { pasteCLVLibAction(); });
    // Paste is offered while the clipboard holds something a library takes.
    QObject::connect(&menu, &QMenu::aboutToShow, paste, [this, paste] {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        paste->setEnabled(current_ && data && current_->clvDragOperationForMimeData(*data) != Qt::IgnoreAction);
    });
}

void CLVLibPalette::copyCLVLibAction()
{
    if (!current_)
        return;
    const std::optional<PlistDictionary> elements = current_->seletedLibraryGraphicElements();
    if (!elements)
        return;
    if (std::unique_ptr<QMimeData> data = CLVLibPresentationView::mimeDataWithElements(*elements))
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void CLVLibPalette::pasteCLVLibAction()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (current_ && data)
        current_->pasteGraphicsWithPasteboard(*data, kNotFound);
}

} // namespace velloran
