// The drawer's page of the display settings: "None", the page of a drawing with nothing
// selected. The image pages are DetailsImagePages.cpp's.
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/details/DetailsDrawerPages.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/display/DisplaySettingsPage.h"

#include "ui/details/DetailsMoreDetails.h"

namespace velloran {
namespace {

class DisplaySettingsDrawerPage final : public DetailsDrawerPage {
public:
    explicit DisplaySettingsDrawerPage(CLVGDetailsDrawer &drawer)
        : drawer_(drawer), page_(new DisplaySettingsPage(contextFor(nullptr)))
    {
    }
    QString pageIdentifier() const override { return QString::fromLatin1(DetailsPageId::kNone); }
    QWidget *pageWidget() override { return page_; }
    bool loadPage(const DetailsPageLoad &load) override
    {
        // Bound once to the drawer's drawing: a choice on the page reloads the drawer, which
        // comes back here while the choice still runs.
        if (boundDocument_ != &load.document) {
            page_->setContext(contextFor(&load.document));
            boundDocument_ = &load.document;
            // The drawer opens on the sub-page the drawing remembers.
            page_->selectInspectedSubPage();
        }
        page_->syncDisplayDetails();
        return true;
    }

private:
    DetailsPagesContext contextFor(CLVDocument *document)
    {
        DetailsPagesContext context;
        context.document = document;
        context.canvas = drawer_.canvas();
        context.drawer = &drawer_;
        context.loadTabView = [&drawer = drawer_] { drawer.loadTabView(); };
        context.cursorModeAction = [&drawer = drawer_](const QString &title) { cursorModeAction(drawer, title); };
        return context;
    }

    CLVGDetailsDrawer &drawer_;
    DisplaySettingsPage *page_;
    const CLVDocument *boundDocument_ = nullptr;
};

} // namespace

void addDisplayDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<DisplaySettingsDrawerPage>(drawer));
}

} // namespace velloran
