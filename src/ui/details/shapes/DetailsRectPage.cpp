// The "Rect" page: one rectangle, or a selection of several graphics as a whole (the union of
// their bounds, titled with their count, pinned at the document's pin).
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsReports.h"

#include <QLabel>
#include <QLineEdit>

namespace velloran {

namespace {

class RectPage final : public DetailsFramePage {
public:
    explicit RectPage(CLVGDetailsDrawer &drawer)
        : DetailsFramePage(drawer, DetailsPageId::kRect, {.prefix = "rect", .opposite = true})
    {
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        CLVLayer *layer = detailsReportLayer(load);
        if (!layer)
            return false;
        const DetailsReporter report(load.document.displayDetails(), *layer);
        if (load.selection.size() < 2) {
            const Rect bounds = load.graphic ? load.graphic->hiddenBounds() : Rect();
            title()->setText(clvLocalizedString(QStringLiteral("Rectangle")));
            loadFrame(load, report, bounds, bounds);
            width_->setEnabled(true);
            height_->setEnabled(true);
            return true;
        }
        // Several graphics keep the fields' colours and are pinned at the document's pin.
        const Rect bounds = load.document.hiddenBoundsForGraphics(load.selection, false);
        title()->setText(QStringLiteral("%1 %2").arg(load.selection.size()).arg(clvLocalizedString(QStringLiteral("Graphics"))));
        showPin(loadPinPositionPopup(GridRefPosition(load.document.pinGridRefPosition()), bounds), report);
        report.length(*width_, bounds.width());
        report.length(*height_, bounds.height());
        const bool sizable = load.drawer.allAcceptScalingTransform();
        width_->setEnabled(sizable);
        height_->setEnabled(sizable);
        return true;
    }
};

} // namespace

void addRectDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<RectPage>(drawer));
}

} // namespace velloran
