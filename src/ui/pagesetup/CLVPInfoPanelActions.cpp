// The Page Setup palette's edits: each copies the print settings, changes the copy and applies it
// as one named undo step.
#include "ui/pagesetup/CLVPInfoPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UndoManager.h"
#include "ui/ControlTouches.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

// Print scales outside this range, in per cent, are taken as 100 %.
constexpr double kPInfoSmallestScale = 5;
constexpr double kPInfoLargestScale = 1000;
// A negative typed page side becomes a letter page's.
constexpr double kPInfoLetterWidth = 612;
constexpr double kPInfoLetterHeight = 792;
// Compared with the printer popup's text in printerNamePopupAction, so it has to match that entry
// exactly.
const QString kPInfoAppDeveloper = QStringLiteral("App Developer");

} // namespace

void CLVPInfoPanel::setPInfoMargin(CLVPrintInfo &info, Side side, double margin)
{
    // Changes only the settings passed in, usually a working copy; the caller has to apply them
    // for the drawing to see the margin.
    switch (side) {
    case Side::Left:
        info.setLeftMargin(margin);
        return;
    case Side::Right:
        info.setRightMargin(margin);
        return;
    case Side::Top:
        info.setTopMargin(margin);
        return;
    case Side::Bottom:
        info.setBottomMargin(margin);
        return;
    }
}

double CLVPInfoPanel::pInfoDefaultMargin(const CLVPrintInfo &info, Side side)
{
    switch (side) {
    case Side::Left:
        return info.defaultLeftMargin();
    case Side::Right:
        return info.defaultRightMargin();
    case Side::Top:
        return info.defaultTopMargin();
    case Side::Bottom:
        // Bottom leaves the switch for the final return, so every path through the function gives
        // a value.
        break;
    }
    return info.defaultBottomMargin();
}

void CLVPInfoPanel::nameUndoStep(const QString &undoName)
{
    // Callers apply the settings first and name the step afterwards, so the registration is
    // already there to be named. An empty name changes nothing.
    if (UndoManager *undo = undoManager(); undo && !undoName.isEmpty())
        undo->setActionName(clvLocalizedString(undoName));
}

void CLVPInfoPanel::applyCLVPrintInfo(CLVPrintInfo printInfo)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document) {
        // Without a drawing the edit becomes the default for new drawings, and this path registers
        // no undo.
        loadDefaultPanelTarget(printInfo.propertyListRepresentation());
        requestSync();
        return;
    }
    printInfo.loadPaperSize();
    // Taken before the new settings are stored; read any later, the undo would restore the very
    // values it should take back.
    const CLVPrintInfo former = viewSettingsOf(document.get())->clvPrintInfo();
    // The undo entry can outlive both the drawing and the panel, so it holds neither strongly and
    // checks both when it runs.
    std::weak_ptr<CLVDocument> weak = document;
    QPointer<CLVPInfoPanel> self = this;
    documentContextOf(document.get())->undoManager().registerUndo(document.get(), [self, weak, former] {
        const std::shared_ptr<CLVDocument> undone = weak.lock();
        // While the panel still inspects the drawing, undo goes back through this method, which
        // registers the opposite step and so gives redo. Otherwise the former settings go straight
        // to the drawing.
        if (self && undone && undone == self->inspectingDocument())
            self->applyCLVPrintInfo(former);
        else if (undone)
            viewSettingsOf(undone.get())->setCLVPrintInfo(former);
    });
    viewSettingsOf(document.get())->setCLVPrintInfo(printInfo);
    requestSync();
}

void CLVPInfoPanel::editPrintInfo(bool shown, const QString &undoName,
                                  const std::function<void(CLVPrintInfo &)> &change)
{
    if (shown && !isPanelVisible())
        return;
    CLVPrintInfo printInfo = targetPrintInfo();
    // The change runs immediately on a private copy, so the drawing sees all of its parts together
    // in the one apply below.
    change(printInfo);
    applyCLVPrintInfo(printInfo);
    nameUndoStep(undoName);
}

void CLVPInfoPanel::checkInspectingPageNumber()
{
    const std::int64_t pages = numPagesPInfoPanel();
    CLVPrintInfo printInfo = targetPrintInfo();
    const std::int64_t shown = printInfo.previewPageNumber();
    std::int64_t wanted = shown;
    // With 6 pages, a stored page 9 becomes 1 and a stored 0 becomes 6. With no pages the preview
    // goes to 1.
    if (pages < 1 || shown > pages)
        wanted = 1;
    else if (shown < 1)
        wanted = pages;
    // Applying would register an undo step even for an unchanged page, so a valid page ends here.
    if (wanted == shown)
        return;
    printInfo.setPreviewPageNumber(wanted);
    applyCLVPrintInfo(printInfo);
}

void CLVPInfoPanel::printerNamePopupAction()
{
    const QString chosen = printerNamePopup_->currentText();
    // Read before the edit, because afterwards targetPrintInfo already answers with the chosen
    // printer.
    const std::optional<QString> former = targetPrintInfo().printerName();
    editPrintInfo(true, QStringLiteral("Change Printer"), [chosen](CLVPrintInfo &info) { info.setPrinterName(chosen); });
    // Developers' screen images are measured in points.
    if (former && !former->isEmpty() && chosen == kPInfoAppDeveloper && !electronicPrinterName(*former)
        && fineScale().unitsFineScale().units() != kUnitsPoints) {
        fineScale().setUnitsFineScale(CLVUnits::points());
        invalidateFineScaleView();
    }
}

void CLVPInfoPanel::paperNamePopupAction()
{
    const QString chosen = paperNamePopup_->currentText();
    editPrintInfo(true, QStringLiteral("Change Paper"), [chosen](CLVPrintInfo &info) {
        // Remembered before the paper changes. Margins and orientation go back to their defaults
        // only when the paper crosses between electronic and printed; a change within one kind
        // keeps them. It all belongs to the same undo step.
        const bool wasElectronic = info.electronicPageSize();
        info.setPaperName(chosen);
        if (info.electronicPageSize() != wasElectronic) {
            info.setLeftMargin(info.defaultLeftMargin());
            info.setRightMargin(info.defaultRightMargin());
            info.setBottomMargin(info.defaultBottomMargin());
            info.setTopMargin(info.defaultTopMargin());
            info.loadPaperSize();
            info.setOrientation(info.defaultOrientation());
        }
    });
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    // Each link may be missing, so the view is redrawn only when the drawing, its controller and
    // its graphic view all exist.
    DocumentControllerHost *controller = document ? documentContextOf(document.get())->graphicController() : nullptr;
    if (GraphicViewHost *view = controller ? controller->graphicView() : nullptr)
        view->setNeedsDisplay();
}

void CLVPInfoPanel::scaleFactorAction(double percent)
{
    // The sign is ignored, so -50 is taken as 50 % and gives 0.5.
    double factor = std::abs(percent) / 100;
    // Written as a negated range test so that a value that is not a number also falls back to 1.
    // An entry of 3 gives 100 %, while 5 and 1000 are still accepted.
    if (!(factor * 100 >= kPInfoSmallestScale && factor * 100 <= kPInfoLargestScale))
        factor = 1;
    editPrintInfo(true, QStringLiteral("Change Print Scale Factor"),
                  [factor](CLVPrintInfo &info) { info.setPrintScalingFactor(factor); });
    syncManager().flush();
}

void CLVPInfoPanel::marginAction(Side side)
{
    // The names, the fields and the former margins below are all indexed by Side, so their order
    // has to stay Left, Right, Top, Bottom like the enum's.
    static const char *const undoNames[] = {"Change Left Margin", "Change Right Margin", "Change Top Margin",
                                            "Change Bottom Margin"};
    QLineEdit *const fields[] = {leftMargin_, rightMargin_, topMargin_, bottomMargin_};
    const int at = int(side);
    const double typed = scaleFromTargetUnits(doubleValueOfLineEdit(fields[at]));
    if (!isPanelVisible())
        return;
    CLVPrintInfo info = targetPrintInfo();
    const std::array<double, 4> former{info.leftMargin(), info.rightMargin(), info.topMargin(), info.bottomMargin()};
    // The limit is half the page at full scale with this side's margin taken away.
    const double scale = info.printScalingFactor();
    // Works on the local copy: the scale is set to 1 for the measurement and put back before
    // anything is applied.
    info.setPrintScalingFactor(1);
    setPInfoMargin(info, side, 0);
    const Size page = info.pageSize();
    const bool horizontal = side == Side::Left || side == Side::Right;
    const double limit = (horizontal ? page.width : page.height) / 2;
    // If the page without this margin is 594 points wide, the limit is 297, so a typed 300 is
    // replaced by the printer's default margin. A negative entry gets the default too.
    const double margin = typed >= 0 && typed <= limit ? typed : pInfoDefaultMargin(info, side);
    info.setPrintScalingFactor(scale);
    // editingFinished comes again on the focus loss after Return: an unchanged margin is no step.
    if (margin == former[std::size_t(at)]) {
        setPInfoMargin(info, side, margin);
        // The field may still show a rejected entry, so a sync writes the margin really in force
        // back into it.
        requestSync();
        return;
    }
    setPInfoMargin(info, side, margin);
    applyCLVPrintInfo(info);
    nameUndoStep(QString::fromLatin1(undoNames[at]));
}

void CLVPInfoPanel::pageSizeAction(bool width)
{
    CLVPrintInfo current = targetPrintInfo();
    // The typed side is converted from the panel's units and then multiplied by the print scale,
    // so from here on it is measured on the paper. At 50 %, a page 1224 points wide takes 612.
    double side = scaleFromTargetUnits(doubleValueOfLineEdit(width ? widthPageSize_ : heightPageSize_));
    if (side < 0 || !std::isfinite(side))
        side = width ? kPInfoLetterWidth : kPInfoLetterHeight;
    // A side the stored form would not read back is kept at the largest it reads.
    side = std::min(side * current.printScalingFactor(), kMaximumPaperSide);
    const QString custom = localizedCustomPaperName();
    // editingFinished comes again on the focus loss after Return: an unchanged page is no edit.
    const Size page = current.pageSize();
    // pageSize is in drawing units, so it is scaled before it is compared with the paper measure.
    // The small tolerance absorbs rounding from the unit conversion.
    if (std::abs((width ? page.width : page.height) * current.printScalingFactor() - side) < 1e-6)
        return;
    // warnedPaperSize comes last because asking it uses up the one showing; a custom paper or
    // virtual printer ends the test before that. The caution does not stop the edit, which follows
    // either way.
    if (current.paperName().value_or(QString()) != custom && !current.virtualPrinter() && !warnedPaperSize())
        warnSettingPaperSize();
    editPrintInfo(false, width ? QStringLiteral("Change Page Width") : QStringLiteral("Change Page Height"),
                  [width, side, custom](CLVPrintInfo &info) {
                      const Size paper = info.paperSize();
                      Size size = paper;
                      // A virtual printer's typed side is the paper side itself, with no margins
                      // added.
                      if (info.virtualPrinter()) {
                          (width ? size.width : size.height) = side;
                      } else if (width) {
                          // The typed width is the area between the margins, so the paper needs
                          // both added: 500 with margins of 18 gives 536.
                          size.width = std::min(side + info.leftMargin() + info.rightMargin(), kMaximumPaperSide);
                          const bool landscape = info.orientation() == kLandscapeOrientation;
                          // Orientation follows the longer side. On a portrait 612 × 792 paper, a
                          // new width of 900 exceeds the height and turns it to landscape.
                          if (landscape && paper.height > size.width)
                              info.setOrientation(kPortraitOrientation);
                          else if (!landscape && size.width > paper.height)
                              info.setOrientation(kLandscapeOrientation);
                      } else {
                          size.height = std::min(side + info.topMargin() + info.bottomMargin(), kMaximumPaperSide);
                          const bool landscape = info.orientation() == kLandscapeOrientation;
                          // The same rule with the height as the changed side: reducing a portrait
                          // 612 × 792 paper to a height of 500 makes the width the longer side, so
                          // it becomes landscape.
                          if (landscape && size.height > paper.width)
                              info.setOrientation(kPortraitOrientation);
                          else if (!landscape && paper.width > size.height)
                              info.setOrientation(kLandscapeOrientation);
                      }
                      info.setPaperSize(size);
                      // Once the paper carries this name, syncPanel tints the size fields as open
                      // to typing and further size edits skip the caution.
                      info.setPaperName(custom);
                  });
}

void CLVPInfoPanel::previewPageNumberStepperAction(int value)
{
    const std::int64_t pages = numPagesPInfoPanel();
    if (pages < 1)
        return;
    // The stepper's range reaches one past each end, and this is where those extra values wrap
    // round. The sync after the edit then moves the stepper to the page really shown.
    std::int64_t page = value;
    if (page > pages)
        page = 1;
    else if (page < 1)
        page = pages;
    editPrintInfo(false, QStringLiteral("Change Preview Page Number"),
                  [page](CLVPrintInfo &info) { info.setPreviewPageNumber(page); });
}

void CLVPInfoPanel::warnSettingPaperSize()
{
    AlertQuestion caution;
    caution.style = AlertQuestion::Style::Warning;
    caution.message = clvLocalizedString(QStringLiteral("Caution Setting Paper Size"));
    caution.informativeText = clvLocalizedString(QStringLiteral(
        "Caution, setting the paper size might not work, the printer will expect the exact paper size you are "
        "defining.  Normally you choose a different paper size with the popup menu provided, or adjust the margins "
        "to define a specific page size.  Note the distinction between page size and paper size."));
    // There is a single button and the answer is not used: the caution informs and offers no way
    // to cancel.
    caution.buttons = {clvLocalizedString(QStringLiteral("OK"))};
    askQuestionThrough(panelServices().questions, window(), caution);
}

} // namespace velloran
