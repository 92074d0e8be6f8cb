// The transfer palette's editing: which graphics the edits go to, the undoable swap of their
// rules, and the control actions.
#include "ui/palettes/transfer/CLVTransferPalette.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/UndoManager.h"
#include "ui/palettes/transfer/TransferLibraryTargets.h"

namespace velloran {

namespace {

// Sets a copy of the rules (none for none) on the graphic, registering the swap back to a copy
// of the old ones on the graphic's drawing; a library graphic has none and registers nothing.
void swapGraphicTransfer(const std::shared_ptr<CLVGraphic> &graphic, const std::shared_ptr<const CLVTransfer> &transfer)
{
    // A null graphic is skipped without registering anything.
    if (!graphic)
        return;
    // The old rules are copied before anything changes, so a later edit of the graphic's own
    // object cannot alter what undo restores. A graphic without rules gives a null copy, and undo
    // then takes the rules away again.
    const std::shared_ptr<CLVTransfer> &current = graphic->clvTransfer();
    std::shared_ptr<const CLVTransfer> old = current ? std::make_shared<const CLVTransfer>(*current) : nullptr;
    // The registered step calls this same function, which registers the opposite swap when it
    // runs. The closure holds the graphic by shared pointer and so keeps it alive as long as the
    // step exists.
    if (CLVDocument *document = graphic->graphicDocument()) {
        documentContextOf(document)->undoManager().registerUndo(graphic.get(),
                                             [graphic, old] { swapGraphicTransfer(graphic, old); });
    }
    graphic->willChange();
    // Each graphic gets an object of its own, so graphics edited together do not share one set of
    // rules.
    graphic->setCLVTransfer(transfer ? std::make_shared<CLVTransfer>(*transfer) : nullptr);
    graphic->didChangeAttribute();
}

} // namespace

CLVGraphicPanel::GraphicList CLVTransferPalette::transferGraphicsForProcessing()
{
    // A library target decides alone: with nothing suitable selected in it the list is empty and
    // the edit goes to the current default, not to the selection of a drawing.
    if (TransferLibraryTarget *library = inspectingPalette()) {
        GraphicList graphics;
        for (const std::shared_ptr<CLVGraphic> &graphic : library->librarySelection().graphics) {
            if (graphic && panelAccepts(*graphic) && graphic->acceptsTransfer())
                graphics.push_back(graphic);
        }
        return graphics;
    }
    return graphicsForProcessing();
}

void CLVTransferPalette::applyTransfer(const CLVTransfer &transfer)
{
    const GraphicList graphics = transferGraphicsForProcessing();
    if (graphics.empty()) {
        // Nothing to edit: the rules new transfers start from.
        CLVTransfer::currentDefaultTransfer() = transfer;
    } else {
        const auto shared = std::make_shared<const CLVTransfer>(transfer);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapGraphicTransfer(graphic, shared);
        // The palette's own copy is updated at once, so a second edit made before the requested
        // sync builds on this one: setting size and then format keeps both.
        panelTarget_ = transfer;
        // Library graphics keep no undo: the library is marked changed so that it is saved.
        if (TransferLibraryTarget *library = inspectingPalette())
            library->libraryElementsChanged();
    }
    requestSync();
}

void CLVTransferPalette::applyEdited(const std::function<void(CLVTransfer &)> &change, const char *undoName)
{
    // The change is made on a copy, and the whole transfer is then applied, not just the changed
    // field. If the palette shows position A and a second selected graphic has position B, a size
    // change gives that graphic position A as well.
    CLVTransfer edited = panelTarget_;
    change(edited);
    // Asked before applying, since it decides whether there is a drawing step to name; an edit of
    // the current default registers no undo.
    const bool toGraphics = !transferGraphicsForProcessing().empty();
    applyTransfer(edited);
    // A library's graphics are in no drawing: no drawing's step is named for them.
    if (!toGraphics || inspectingPalette())
        return;
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
}

void CLVTransferPalette::referenceTransferAction(const QString &title)
{
    applyEdited([&](CLVTransfer &t) { t.setReferenceTransfer(CLVTransfer::referenceTransferFromName(title, true)); },
                "Change Reference Transfer");
}

void CLVTransferPalette::positionTransferAction(const QString &title)
{
    applyEdited([&](CLVTransfer &t) { t.setPositionTransfer(CLVTransfer::positionTransferFromName(title, true)); },
                "Change Position Transfer");
}

void CLVTransferPalette::sizeTransferAction(const QString &title)
{
    applyEdited([&](CLVTransfer &t) { t.setSizeTransfer(CLVTransfer::sizeTransferFromName(title, true)); },
                "Change Size Transfer");
}

void CLVTransferPalette::formatTransferAction(const QString &title)
{
    applyEdited([&](CLVTransfer &t) { t.setFormatTransfer(CLVTransfer::formatTransferFromName(title, true)); },
                "Change Format Transfer");
}

void CLVTransferPalette::interactionTransferAction(const QString &title)
{
    applyEdited(
        [&](CLVTransfer &t) { t.setInteractionTransfer(CLVTransfer::interactionTransferFromName(title, true)); },
        "Change Interaction Transfer");
}

void CLVTransferPalette::useInstructionsTransferAction(bool on)
{
    // Unlike the other actions, this one leaves the current default alone when there is no graphic
    // to edit.
    const GraphicList graphics = transferGraphicsForProcessing();
    if (graphics.empty())
        return;
    // Graphics without rules first get the current default's, inactive, as a plain fact of the
    // graphic rather than a step of its own: the step below is what undo takes back.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic->clvTransfer()) {
            auto fresh = std::make_shared<CLVTransfer>();
            fresh->setUseInstructionsTransfer(false);
            graphic->setCLVTransfer(std::move(fresh));
        }
    }
    // Each graphic in the list has rules by now, so the first one's can be read; they become the
    // base of the edit for the whole list. Example: a single drawing graphic without rules,
    // switched on, first gets inactive rules and then active ones, so undo leaves it with the
    // inactive rules, not with none.
    panelTarget_ = *graphics.front()->clvTransfer();
    applyEdited([on](CLVTransfer &t) { t.setUseInstructionsTransfer(on); }, "Change Use Instructions Transfer");
}

void CLVTransferPalette::graphicScopeTransferAction(bool on)
{
    applyEdited([on](CLVTransfer &t) { t.setScope(TransferScope::Graphic, on); }, "Change Graphic Transfer");
}

void CLVTransferPalette::colorAndStyleScopeTransferAction(bool on)
{
    // The whole style and its parts exclude each other.
    applyEdited(
        [on](CLVTransfer &t) {
            t.setScope(TransferScope::ColorAndStyle, on);
            // Switching the whole style off does not bring the parts back: with fill and line on,
            // switching it on leaves only the whole style, and switching it off then leaves none
            // of the three.
            if (on) {
                t.setScope(TransferScope::FillColor, false);
                t.setScope(TransferScope::LineStyle, false);
            }
        },
        "Change Color and Style Scope Transfer");
}

void CLVTransferPalette::fillColorScopeTransferAction(bool on)
{
    applyEdited(
        [on](CLVTransfer &t) {
            t.setScope(TransferScope::FillColor, on);
            // Only switching on has to clear the whole style. The line style is left alone, so
            // both parts can be on together.
            if (on)
                t.setScope(TransferScope::ColorAndStyle, false);
        },
        "Change Fill Color Scope Transfer");
}

void CLVTransferPalette::lineStyleScopeTransferAction(bool on)
{
    applyEdited(
        [on](CLVTransfer &t) {
            t.setScope(TransferScope::LineStyle, on);
            if (on)
                t.setScope(TransferScope::ColorAndStyle, false);
        },
        "Change Line Style Scope Transfer");
}

void CLVTransferPalette::scopeTransferAction(TransferScope scope, bool on)
{
    const char *undoName = nullptr;
    switch (scope) {
    case TransferScope::Gradient: undoName = "Change Gradient Scope Transfer"; break;
    case TransferScope::Pattern: undoName = "Change Pattern Scope Transfer"; break;
    case TransferScope::Hatch: undoName = "Change Hatch Scope Transfer"; break;
    case TransferScope::Dashes: undoName = "Change Dashes Scope Transfer"; break;
    case TransferScope::CrossOver: undoName = "Change Cross Over Scope Transfer"; break;
    case TransferScope::Arrows: undoName = "Change Arrow Scope Transfer"; break;
    case TransferScope::Brush: undoName = "Change Brush Scope Transfer"; break;
    case TransferScope::Shadow: undoName = "Change Shadow Scope Transfer"; break;
    case TransferScope::Annotation: undoName = "Change Annotation Scope Transfer"; break;
    case TransferScope::Dimension: undoName = "Change Dimension Scope Transfer"; break;
    // These four have actions of their own and return here. Sent to the plain setScope below, the
    // style scopes would lose their mutual exclusion.
    case TransferScope::Graphic: graphicScopeTransferAction(on); return;
    case TransferScope::ColorAndStyle: colorAndStyleScopeTransferAction(on); return;
    case TransferScope::FillColor: fillColorScopeTransferAction(on); return;
    case TransferScope::LineStyle: lineStyleScopeTransferAction(on); return;
    }
    applyEdited([scope, on](CLVTransfer &t) { t.setScope(scope, on); }, undoName);
}

} // namespace velloran
