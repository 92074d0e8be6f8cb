// The stellate palette's number-of-points controls: which stellates they act on, what they show,
// and the undoable change of each stellate's count.
#include "ui/palettes/tools/CLVStellatePanel.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/panels/CLVPanel.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace velloran {

namespace {

// Only the first selected graphics are looked at for the count the controls show.
constexpr std::size_t kLeadStellateSearchLimit = 10;

// Gives null both for a document without a controller and for a controller without a view, so
// callers make one test for either case.
GraphicViewHost *stellateDocumentCanvas(CLVDocument &document)
{
    DocumentControllerHost *controller = document.graphicController();
    return controller ? controller->graphicView() : nullptr;
}

// A whole number written in the field, blanks around it allowed; none for anything else.
std::optional<Index> stellatePointsFromText(const QString &text)
{
    // toLongLong clears ok for empty text, for "12.5", for "5 pts" and for a number too large for
    // 64 bits. The 3-1000 range is not tested here: "2" passes and is refused later by
    // nStellatePointsAction.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<Index>(value) : std::nullopt;
}

} // namespace

std::vector<std::shared_ptr<CLVEquilateralPolygon>> CLVStellatePanel::stellatesForProcessing()
{
    // The list holds shared references, so the stellates in it outlive a change of the selection
    // while they are being edited.
    std::vector<std::shared_ptr<CLVEquilateralPolygon>> stellates;
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    GraphicViewHost *canvas = document ? stellateDocumentCanvas(*document) : nullptr;
    if (!canvas)
        return stellates;
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas->selectedGraphics()) {
        // The cast gives null for other kinds of graphics, so a mixed selection is simply filtered
        // and the stellates keep their order.
        if (auto stellate = std::dynamic_pointer_cast<CLVEquilateralPolygon>(graphic))
            stellates.push_back(std::move(stellate));
    }
    return stellates;
}

std::shared_ptr<CLVEquilateralPolygon> CLVStellatePanel::leadStellate()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    GraphicViewHost *canvas = document ? stellateDocumentCanvas(*document) : nullptr;
    if (!canvas)
        return nullptr;
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas->selectedGraphics();
    // The limit counts selected graphics, not stellates. With 25 selected and the first stellate
    // at index 10, the loop ends after index 9 and the controls show the number for new stellates,
    // while stellatesForProcessing still finds that one.
    const std::size_t searched = std::min(selection.size(), kLeadStellateSearchLimit);
    for (std::size_t i = 0; i < searched; ++i) {
        if (auto stellate = std::dynamic_pointer_cast<CLVEquilateralPolygon>(selection[i]))
            return stellate;
    }
    return nullptr;
}

// One undoable change of one stellate's count; undoing sets the old count the same way, so that
// redoing sets the new one again. The controls follow each way.
void CLVStellatePanel::applySidesToStellate(CLVDocument &document, const std::shared_ptr<CLVEquilateralPolygon> &stellate,
                                            Index sides)
{
    // Read before the change, because the undo entry needs the count that is about to be replaced.
    const Index old = stellate->stellateSidesNumber();
    // The entry holds weak references and so keeps neither the document nor the stellate alive; if
    // one is gone, undoing does nothing. From 5 to 8, the entry sets 5, and running it registers
    // another that sets 8.
    document.undoManager().registerUndo(
        stellate.get(), [weakDocument = document.weak_from_this(), weakStellate = std::weak_ptr(stellate), old] {
            const std::shared_ptr<CLVDocument> undoDocument = weakDocument.lock();
            const std::shared_ptr<CLVEquilateralPolygon> undoStellate = weakStellate.lock();
            // Through the shared palette, which lives as long as the application.
            if (undoDocument && undoStellate)
                sharedCLVStellatePanel().applySidesToStellate(*undoDocument, undoStellate, old);
        });
    // The new count and the bezCreate that depends on it both lie between willChange and
    // didChange, so they are announced as one change.
    stellate->willChange();
    stellate->setStellateSidesWithNumber(sides);
    stellate->bezCreate();
    stellate->didChange();
    requestSync();
}

void CLVStellatePanel::setPanelStellateSides(Index sides)
{
    // A refused count, such as 2 or 1001, leaves the number without a beep. The controls are not
    // refreshed either way; that is left to the caller.
    if (sides >= kFewestStellatePoints && sides <= kMostStellatePoints)
        panelStellateSides_ = sides;
}

void CLVStellatePanel::showPointsInControls(Index points)
{
    if (pointsField_) {
        pointsField_->setText(QString::number(points));
        // A number written by the palette does not count as an edit by the user.
        pointsField_->setModified(false);
    }
    if (pointsStepper_) {
        // setValue emits valueChanged when the number differs. Blocking it keeps a refresh from
        // looking like a request for a new count.
        const QSignalBlocker quiet(pointsStepper_);
        // The field shows the count as it is, the stepper the nearest one in range: 1200 points
        // read 1200 in the field and 1000 in the stepper. Clamping first also keeps the conversion
        // to int in range.
        pointsStepper_->setValue(int(std::clamp(points, kFewestStellatePoints, kMostStellatePoints)));
    }
}

void CLVStellatePanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    const std::shared_ptr<CLVEquilateralPolygon> lead = leadStellate();
    showPointsInControls(lead ? lead->sidesStellate() : panelStellateSides_);
}

void CLVStellatePanel::requestSync()
{
    if (windowHasLoaded())
        syncManager().request(this, &SyncTarget::syncPanel);
}

bool CLVStellatePanel::nStellatePointsAction(Index value)
{
    if (value < kFewestStellatePoints || value > kMostStellatePoints) {
        beep();
        // Puts the present count back over the refused value.
        syncPanel();
        return false;
    }
    const std::vector<std::shared_ptr<CLVEquilateralPolygon>> stellates = stellatesForProcessing();
    // A null document here stands for "no stellates selected" as well, which sends the value to
    // the number for new stellates.
    const std::shared_ptr<CLVDocument> document = stellates.empty() ? nullptr : inspectingDocument();
    if (!document) {
        panelStellateSides_ = value;
        CLVPanel::recordPanelStates();
    } else {
        for (const std::shared_ptr<CLVEquilateralPolygon> &stellate : stellates) {
            const Index sides = stellate->sidesForControlValue(value);
            // A stellate whose answer is its present count is left alone and gets no undo entry.
            if (sides != stellate->sidesStellate())
                applySidesToStellate(*document, stellate, sides);
        }
    }
    // The controls show what the shapes took, which may differ from what was asked.
    syncPanel();
    requestSync();
    return true;
}

bool CLVStellatePanel::nStellatePointsTextFieldAction(const QString &text)
{
    const std::optional<Index> value = stellatePointsFromText(text);
    // Text that is no number beeps here and "2" beeps in nStellatePointsAction, so either mistake
    // gives one beep.
    if (!value) {
        beep();
        syncPanel();
        return false;
    }
    return nStellatePointsAction(*value);
}

void CLVStellatePanel::setMainDocument(CLVDocument *document)
{
    // shared_from_this needs a document already owned by a shared pointer; null leaves the palette
    // without a drawing.
    setInspectingDocument(document ? document->shared_from_this() : nullptr);
    requestSync();
}

void CLVStellatePanel::setObservingSelection(bool observe)
{
    // A second registration would deliver each notification twice.
    if (observe == observingSelection_)
        return;
    observingSelection_ = observe;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    if (!observe) {
        // Both observers below were registered under this key, so the one call removes the pair.
        center.removeObserver(static_cast<const void *>(this));
        return;
    }
    center.addObserver(
        [this](const Notification &note) {
            const std::shared_ptr<CLVDocument> document = inspectingDocument();
            // The drawing is looked up at each notification, so a new main document needs no new
            // registration. Addresses are compared, and selection changes of other drawings are
            // ignored.
            if (document && note.object && note.object == static_cast<const void *>(stellateDocumentCanvas(*document)))
                requestSync();
        },
        QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), nullptr, this);
    center.addObserver([this](const Notification &) { requestSync(); }, QString::fromLatin1(kGraphicDidChangeNotification),
                       nullptr, this);
}

} // namespace velloran
