/*
 * Gives the text sheets of a window their access to the canvas and to message boxes. The selection
 * and highlight functions reach the canvas through the controller and do nothing, or return an
 * empty list, when a link in that chain is null. The alert returns at once and reports its answer
 * later through a callback.
 */
#include "ui/text/WindowTextServices.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/TextEditingRole.h"
#include "model/roles/HighlightsRole.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velloran {

std::vector<std::shared_ptr<CLVGraphic>> windowSelectedGraphics(const CLVDocumentController *controller)
{
    const CanvasContext *canvas = controller ? controller->canvasContext() : nullptr;
    if (!canvas)
        return {};
    const auto selected = canvas->selection().selectedGraphics();
    return {selected.begin(), selected.end()};
}

void clearWindowHighlights(CLVDocumentController *controller)
{
    CLVDocument *document = controller ? controller->document() : nullptr;
    if (!document)
        return;
    CanvasContext *canvas = controller->canvasContext();
    // Works without a canvas too: the highlights still go, and only the redraw and the flags are
    // left out.
    for (const std::shared_ptr<CLVGraphic> &graphic : document->graphicsForAllLayersIncludeGuides(true)) {
        if (!graphic || !graphicHasHighlights(*graphic))
            continue;
        if (TextEditingRole *text = graphic->role<TextEditingRole>())
            text->clearAllHighlights();
        if (canvas)
            canvas->invalidateGraphic(*graphic);
    }
    // The flags drop only after the loop has emptied every graphic.
    if (canvas) {
        canvas->setDocViewFlag(kAnyFindHighlightsPossibleBit, false);
        canvas->setDocViewFlag(kAnySpellHighlightsPossibleBit, false);
    }
}

void windowTextBeep()
{
    QApplication::beep();
}

void runWindowTextAlert(QWidget *window, const SpellingAlert &alert, std::function<void(int)> done)
{
    auto *box = new QMessageBox(QMessageBox::Information, alert.message, alert.message, QMessageBox::NoButton, window);
    box->setInformativeText(alert.informative);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // The box outlives this call and deletes itself once closed, so no caller holds it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton *> buttons;
    for (const QString &title : alert.buttons)
        buttons.push_back(box->addButton(title, QMessageBox::AcceptRole));
    // The flag is shared because the handler cannot change its own captured copies; it lets only
    // the first click through to done.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [buttons, done, answered](QAbstractButton *clicked) {
        if (*answered)
            return;
        *answered = true;
        const auto at = std::find(buttons.begin(), buttons.end(), clicked);
        // With three titles, the third button gives 2; a button outside the list counts as 0.
        if (done)
            done(at == buttons.end() ? 0 : int(at - buttons.begin()));
    });
    box->open();
}

} // namespace velloran
