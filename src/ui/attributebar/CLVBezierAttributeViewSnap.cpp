// The snap menu: which point of F lands on the grid (its grid reference). The positions show in
// italics while no grid of the drawing snaps; F's own position carries the check mark.
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GridPairHost.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/GridReferencePalette.h"

#include <QAction>
#include <QMenu>

namespace velloran {

namespace {

// The positions offered: the nine box points, then the first and the last point.
constexpr int kSnapMenuLastPosition = int(GridRefPosition::LastPoint);
// The snap items' first index: after the title and a separator.
constexpr int kFirstSnapItem = 2;

bool anyGridSnaps(const CLVDocument *document)
{
    DocumentGridPair *pair = document ? documentContextOf(document)->gridPair() : nullptr;
    GridPairHost *host = pair ? pair->gridPairHost() : nullptr;
    return host && (host->snapsToGrid(GridPairGrid::Major) || host->snapsToGrid(GridPairGrid::Minor));
}

} // namespace

void CLVBezierAttributeView::buildSnapBezActionMenu()
{
    CLVPopupButton &popup = *snapButton_;
    popup.removeAllItems();
    snapMenuIsInItalic_ = false;
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Snap")), 0);
    popup.addSeparator();
    for (int position = 0; position <= kSnapMenuLastPosition; ++position)
        addTaggedItem(popup, nameFromGridRefPosition(GridRefPosition(position), true), 0);
}

void CLVBezierAttributeView::snapMenuPoppingUp()
{
    CLVPopupButton &popup = *snapButton_;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const std::shared_ptr<const CLVGridRef> gridRef = focus ? focus->gridRef() : nullptr;
    const QString current =
        nameFromGridRefPosition(gridRef ? gridRef->gridRefPosition() : GridRefPosition::None, true);

    const bool italic = !anyGridSnaps(graphicDocument());
    if (italic != snapMenuIsInItalic_) {
        QFont font = popup.popupMenu()->font();
        if (italic) {
            font.setPointSizeF(10);
            font.setItalic(true);
        }
        for (int i = kFirstSnapItem; i < popup.numberOfItems(); ++i)
            popup.itemAtIndex(i)->setFont(font);
        snapMenuIsInItalic_ = italic;
    }
    for (int i = kFirstSnapItem; i < popup.numberOfItems(); ++i) {
        QAction *item = popup.itemAtIndex(i);
        item->setCheckable(true);
        item->setChecked(item->text() == current);
    }
}

void CLVBezierAttributeView::snapAVBezierAction(const QAction &item)
{
    const int index = int(snapButton_->popupMenu()->actions().indexOf(&item));
    CanvasContext *context = canvas();
    if (index < kFirstSnapItem || item.isSeparator() || !context)
        return;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    GridReferencePalette &palette = gridReferencePalette();
    palette.setPanelTarget(focus ? focus->gridRef() : nullptr);
    palette.gridRefPositionAction(*context, gridRefPositionFromName(item.text(), true));
    syncManagerFlush();
}

} // namespace velloran
