// The window's side of the drawing's Print and export commands: the warning about Find and
// spelling highlights, and the export sheet the window's parts hold.
#include "canvas/CLVDocumentController.h"

#include "canvas/context/CanvasContext.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/TextEditingRole.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace velloran {

namespace {

// Position of the cancelling button in the alert's titles, counted from 0, so the third title. It
// is also the answer when no button was clicked.
constexpr int kHighlightSheetCancel = 2;

} // namespace

// Returns once the sheet is open; done later gets the position of the clicked title. Without a
// window, done is called before this returns, and with an empty done no sheet is shown.
void CLVDocumentController::runHighlightWarningSheet(const HighlightWarningAlert &alert, std::function<void(int)> done)
{
    QMainWindow *host = window();
    if (!done)
        return;
    if (!host) {
        done(kHighlightSheetCancel);
        return;
    }
    auto *sheet = new QMessageBox(QMessageBox::Information, alert.messageText, alert.messageText, QMessageBox::NoButton, host);
    sheet->setObjectName(QStringLiteral("HighlightWarningSheet"));
    sheet->setInformativeText(alert.informativeText);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton *> buttons;
    // With three titles the roles are accept, action and reject; a fourth would be an action
    // again.
    for (int i = 0; i < alert.buttonTitles.size(); ++i) {
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : i == kHighlightSheetCancel ? QMessageBox::RejectRole
                                                                          : QMessageBox::ActionRole;
        // Kept in title order, because the message box may lay its buttons out differently by role
        // and platform.
        buttons.push_back(sheet->addButton(alert.buttonTitles.at(i), role));
    }
    if (!buttons.empty())
        sheet->setDefaultButton(qobject_cast<QPushButton *>(buttons.front()));
    // With fewer than three titles there is no such entry to read.
    if (buttons.size() > std::size_t(kHighlightSheetCancel))
        sheet->setEscapeButton(buttons[std::size_t(kHighlightSheetCancel)]);
    // One answer: the button clicked, or Cancel when the sheet goes without one.
    auto answered = std::make_shared<bool>(false);
    // Both connections below hold copies of this lambda, so the flag is shared; separate copies
    // would let done run twice. It is set before the call, so done may itself bring the sheet
    // down.
    auto answer = [done, answered](int button) {
        if (*answered)
            return;
        *answered = true;
        done(button);
    };
    QObject::connect(sheet, &QMessageBox::buttonClicked, sheet, [buttons, answer](QAbstractButton *clicked) {
        const auto found = std::find(buttons.begin(), buttons.end(), clicked);
        answer(found == buttons.end() ? kHighlightSheetCancel : int(found - buttons.begin()));
    });
    // Also fires after a click, when the closed sheet is deleted, and then does nothing. If the
    // controller's own destruction takes the window down, done runs during it and must not rely on
    // the controller.
    QObject::connect(sheet, &QObject::destroyed, [answer] { answer(kHighlightSheetCancel); });
    sheet->open();
}

void CLVDocumentController::clearHighlights()
{
    if (!document_)
        return;
    // No layer is tested for visibility here, and graphics without a text editing role are passed
    // over.
    for (const auto &layer : document_->layers()) {
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics())
            if (TextEditingRole *text = graphic->role<TextEditingRole>())
                text->clearAllHighlights();
    }
    // One redraw after the loop covers all the cleared graphics.
    if (view_)
        canvasContextOf(*view_).setNeedsDisplay();
}

void CLVDocumentController::runExportDocumentWithFileType(FileTypeCode type)
{
    if (parts_)
        parts_->runExportDocumentWithFileType(type);
}

void CLVDocumentController::printDocument(QObject *sender)
{
    (void)sender;
    if (document_)
        document_->printShowingPrintPanel(true);
}

} // namespace velloran
