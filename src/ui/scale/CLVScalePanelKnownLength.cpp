// The Scale palette as host of the known-length sheet: the selected line, the starting unit and
// the scale made from the typed length.
#include "ui/scale/CLVScalePanel.h"

#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/line/LineRole.h"
#include "model/roles/PathRole.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/ShapeClassNames.h"
#include "platform/BezierPath.h"

#include <QComboBox>

#include <cmath>

namespace velloran {

namespace {

// Bits of the palette's flags: a from or to unit the user chose (bit 0), and a scale made from
// a known length (bits 0 and 1).
constexpr std::uint32_t kScaleKnownLengthFlags = 3;

} // namespace

void CLVScalePanel::fromKnowLengthAction()
{
    if (!fromKnownLengthPanel_)
        fromKnownLengthPanel_ = new CLVScaleFromKnowLengthController(window(), panelServices().helpPages);
    fromKnownLengthPanel_->setHost(this);
    fromKnownLengthPanel_->runKnownLengthInput();
}

int CLVScalePanel::initialUnitsKnowLength()
{
    const QString shown = toUnitsPopup()->currentText();
    return shown.isEmpty() ? kUnitsFeet : CLVUnits::unitsIndexFromAbreviation(shown, true);
}

bool CLVScalePanel::isThereASelectedLine(double *length)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    DocumentControllerHost *controller = document ? documentContextOf(document.get())->graphicController() : nullptr;
    GraphicViewHost *canvas = controller ? controller->graphicView() : nullptr;
    if (!canvas)
        return false;
    const auto selected = canvas->selectedGraphics();
    if (selected.size() != 1 || !selected.front()->role<LineRole>())
        return false;
    const auto *line = selected.front()->role<PathRole>();
    if (!line)
        return false;
    if (length) {
        const Point start = CLVPath::pathVertex(line->path(), 0);
        const Point end = CLVPath::pathVertex(line->path(), 1);
        *length = std::hypot(end.x - start.x, end.y - start.y);
    }
    return true;
}

void CLVScalePanel::fromKnownLengthNewScale(double factor, int suggestedUnits)
{
    // The stored form does not read such a factor back: the drawing would reopen at another scale.
    if (!std::isfinite(factor) || factor < kMinimumScaleScale || factor > kMaximumScaleScale) {
        beep();
        cancelKnownLeengthAction();
        return;
    }
    CLVScale scale = targetScale();
    scalePanelFlags_ |= kScaleKnownLengthFlags;
    const CLVUnits formerUnits = scale.units();
    scale.setScaleScale(factor);
    const CLVUnits typed = CLVUnits::unitsFromIndex(suggestedUnits);
    scale.setUnits(typed);
    scale.setUnitsTo(typed);
    scale.setUnitsFrom(formerUnits);
    applyScale(scale, QStringLiteral("Change Scale"));
}

void CLVScalePanel::cancelKnownLeengthAction()
{
    if (fromKnownLengthPanel_)
        fromKnownLengthPanel_->setHost(nullptr);
    requestSync();
}

} // namespace velloran
