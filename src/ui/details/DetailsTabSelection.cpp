// loadTabView: the preparation every resynchronisation makes, then the page of the focus
// graphic (DetailsPageChoice.h), or "Rect" for a selection of several graphics, or "None" when
// nothing is selected or being drawn.
#include "ui/details/CLVGDetailsDrawer.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasCommandServices.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/editing/CanvasTextEditing.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsPathDispatch.h"

namespace velloran {

namespace {

// Returns false when the drawer has no such page or the page declines the load. The tab is
// selected after a successful load, so a failure leaves the page already shown in place.
bool loadAndSelect(CLVGDetailsDrawer &drawer, QStringView identifier, const DetailsPageLoad &load)
{
    DetailsDrawerPage *page = drawer.page(identifier);
    if (!page || !page->loadPage(load))
        return false;
    return drawer.selectTabViewItemWithIdentifier(identifier);
}

// The path dispatch's page; a path whose page is not here leaves the page shown in place.
void loadPathPage(CLVGDetailsDrawer &drawer, CLVGraphic &path, const DetailsPageLoad &load)
{
    const QString page = detailsPathDispatchPage(path);
    if (!page.isEmpty())
        loadAndSelect(drawer, page, load);
}

} // namespace

void CLVGDetailsDrawer::loadTabView()
{
    CLVDocument *document = graphicDocument();
    CanvasContext *context = canvas();
    CLVDocumentController *controller = graphicController();
    if (!document || !context || !controller)
        return;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const std::vector<std::shared_ptr<CLVGraphic>> &selection = orderedSelectedGraphics();
    // These steps come before any page loads, because pages such as the display settings read the
    // same display details.
    document->checkDisplayDetailsSettings();
    document->displayDetails().loadDisplayDimensions();
    reportContentMetricWithGraphics(selection);

    const bool windowIsMain = controller->windowIsMain();
    // The load holds a bare pointer to the focus graphic, null when there is none. The local
    // shared pointer keeps the graphic alive until this method returns.
    const DetailsPageLoad load{*this, *document, focus.get(), selection,
                               detailsLockTextColor(windowIsMain, focus && focus->moveLock()), windowIsMain};
    syncMarkCenterButton(focus.get());
    syncTextColorWells(focus.get(), true);

    // With nothing selected but a graphic being drawn, control goes on to the focus graphic's page
    // instead of "None".
    if (selection.empty() && !context->commandServices().creatingGraphic()) {
        loadAndSelect(*this, QString::fromLatin1(DetailsPageId::kNone), load);
        return;
    }
    // Tested before the focus, so two selected graphics give "Rect" even when there is no focus
    // graphic.
    if (selection.size() >= 2) {
        loadAndSelect(*this, QString::fromLatin1(DetailsPageId::kRect), load);
        return;
    }
    if (!focus)
        return;
    // True when the graphic whose text is being edited is the focus itself; editing another
    // graphic's text does not count.
    const bool editingText = context->textEditing().textEditingGraphic() == focus.get();
    const DetailsPageChoice choice = detailsPageChoiceForGraphic(*focus, editingText);
    // A route that is neither of these two loads nothing and leaves the current page shown.
    if (choice.route == DetailsPageChoice::Route::Page)
        loadAndSelect(*this, choice.page, load);
    else if (choice.route == DetailsPageChoice::Route::PathDispatch)
        loadPathPage(*this, *focus, load);
}

} // namespace velloran
