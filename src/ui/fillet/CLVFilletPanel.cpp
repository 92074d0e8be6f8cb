/*
 * Keeps one current fillet or chamfer as an immutable value and edits it through a window-modal
 * sheet. Each run first picks the fillet to show, then builds the dialog if there is none, fills
 * the controls from the fillet and opens it without blocking. Control actions replace the value or
 * flip the menu flag, then refill the controls, so the controls mirror the panel's state.
 * Confirming reads the radius field once more, ends the sheet and hands a copy of the fillet to
 * the canvas command. Every ending passes through one cleanup step, which drops the scale observer
 * and stores the frame.
 */
#include "ui/fillet/CLVFilletPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/pathops/FilletCommands.h"
#include "canvas/context/CanvasBeep.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "ui/context/RecentFilletHistory.h"
#include "ui/frame/SheetFrames.h"
#include "ui/help/WindowHelpPages.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>

#include <cmath>

namespace velloran {

namespace {

// A radius that moves less than this leaves the fillet as it is.
constexpr double kFilletRadiusChangeTolerance = 0.005;
constexpr int kFilletFillet = 0;
constexpr int kFilletChamfer = 1;

// Works on a mutable copy, so the radius and the other settings carry over to the new kind and the
// fillet passed in stays as it was.
CLVFillet filletWithType(const CLVFillet &fillet, std::int32_t type)
{
    CLVMutableFillet changed(fillet);
    changed.setFilletType(type);
    // A chamfer adds no circles.
    if (type == kFilletChamfer)
        changed.setAddCircles(false);
    return CLVFillet::filletWithFillet(changed);
}

// Null for a null graphic; callers then treat lengths as native ones, without conversion.
const CLVLayer *filletLayerOf(const CLVGraphic *graphic)
{
    return graphic ? graphic->graphicLayer() : nullptr;
}

} // namespace

CLVFilletPanel::CLVFilletPanel(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : graphicController_(controller), graphicDocument_(document), canvas_(canvas)
{
}

// The observer's callback holds this panel, so it must be gone before the panel is. The dialog is
// a child of the drawing's window: if the window has already deleted it, the guarded pointer is
// null and the delete does nothing.
CLVFilletPanel::~CLVFilletPanel()
{
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    delete sheet_.data();
}

// A visible sheet is ended while the pointers are still set. Once they are null, a later run only
// beeps.
void CLVFilletPanel::cleanControllerTriad()
{
    if (sheet_ && sheet_->isVisible())
        endSheet();
    graphicController_ = nullptr;
    graphicDocument_ = nullptr;
    canvas_ = nullptr;
    actionGraphics_.clear();
}

std::optional<CLVFillet> CLVFilletPanel::rememberedFilletOfType(std::int32_t type) const
{
    if (!recent_ || (type != kFilletFillet && type != kFilletChamfer))
        return std::nullopt;
    return recent_->rememberedFillet(type == kFilletChamfer);
}

CLVGraphic *CLVFilletPanel::scaleDefinitionGraphic() const
{
    return actionGraphics_.empty() ? nullptr : actionGraphics_.front().get();
}

// Having no history counts as frozen, so a false result also guarantees that recent_ can be
// dereferenced.
bool CLVFilletPanel::menuFrozen() const
{
    return !recent_ || recent_->isFrozen();
}

// Leaves panelFillet_ set to a fillet of the given type. For example, with a fillet of radius 10
// showing and a chamfer of 4 remembered, asking for a chamfer stores the 10 and shows the 4; with
// no chamfer remembered, the result is a chamfer of 10 without circles. A fillet already of the
// right type is kept.
void CLVFilletPanel::takeFilletOfType(std::int32_t type)
{
    if (panelFillet_ && panelFillet_->filletType() != type) {
        // Switching kinds: the one shown is remembered, the other comes back.
        const std::int32_t shown = panelFillet_->filletType();
        if (recent_ && (shown == kFilletFillet || shown == kFilletChamfer))
            recent_->rememberedFillet(shown == kFilletChamfer) = panelFillet_;
        if (const std::optional<CLVFillet> remembered = rememberedFilletOfType(type))
            panelFillet_ = remembered;
        else
            panelFillet_ = filletWithType(*panelFillet_, type);
        return;
    }
    if (panelFillet_)
        return;
    // Nothing has been shown in this panel yet: the remembered fillet comes first, then the first
    // history entry of the type, then a default one.
    if (const std::optional<CLVFillet> remembered = rememberedFilletOfType(type)) {
        panelFillet_ = remembered;
        return;
    }
    if (recent_) {
        for (const CLVFillet &entry : recent_->filletHistory()) {
            if (entry.filletType() == type) {
                panelFillet_ = entry;
                return;
            }
        }
    }
    CLVMutableFillet fresh;
    fresh.setFilletType(type);
    panelFillet_ = CLVFillet::filletWithFillet(fresh);
}

void CLVFilletPanel::runFilletSheet()
{
    takeFilletOfType(kFilletFillet);
    runFiletChamferSheet();
}

void CLVFilletPanel::runChamferSheet()
{
    takeFilletOfType(kFilletChamfer);
    runFiletChamferSheet();
}

// Expects panelFillet_ to have been chosen by the caller. That choice stands even when the run
// ends in a beep.
void CLVFilletPanel::runFiletChamferSheet()
{
    if (actionGraphics_.empty() || !graphicController_ || !graphicDocument_) {
        canvasBeep();
        return;
    }
    buildSheet();
    syncFilletSheet();
    // The active layer may differ from that of the last opening, so the old registration is
    // replaced; two would refill the sheet twice for one change.
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    scaleObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { syncFilletSheet(); }, QString::fromLatin1(kCLVScaleChangedNotification),
        editContextOf(graphicDocument_)->activeLayer(), this);
    sheet_->open();
}

// Builds once and reuses the dialog afterwards; a dialog deleted along with its window leaves
// sheet_ null and is built anew.
void CLVFilletPanel::buildSheet()
{
    if (sheet_)
        return;
    QWidget *window = graphicController_ ? graphicController_->window() : nullptr;
    auto *sheet = new QDialog(window);
    sheet->setObjectName(QString::fromLatin1(kFilletPanelFrameKey));
    sheet->setWindowModality(Qt::WindowModal);
    filetPanelTitle_ = new QLabel(sheet);
    filetRadiusLabel_ = new QLabel(sheet);
    radiusFilletText_ = new QLineEdit(sheet);
    addCirclesFilletCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Add Circles")), sheet);
    addToMenuFilletCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Add to Menu")), sheet);
    okFilletButton_ = new QPushButton(sheet);
    okFilletButton_->setDefault(true);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), sheet);
    auto *help = new QPushButton(QStringLiteral("?"), sheet);

    auto *grid = new QGridLayout(sheet);
    grid->addWidget(filetPanelTitle_, 0, 0, 1, 2);
    grid->addWidget(filetRadiusLabel_, 1, 0);
    grid->addWidget(radiusFilletText_, 1, 1);
    grid->addWidget(addCirclesFilletCheckbox_, 2, 1);
    grid->addWidget(addToMenuFilletCheckbox_, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(okFilletButton_);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // The dialog is the context object of these connections, so they end with it. The check boxes
    // use clicked, which setChecked does not emit; otherwise refilling the controls would call the
    // toggling actions again.
    QObject::connect(okFilletButton_, &QPushButton::clicked, sheet, [this] { okFilletAction(); });
    QObject::connect(cancelButton_, &QPushButton::clicked, sheet, [this] { cancelFilletction(); });
    QObject::connect(help, &QPushButton::clicked, sheet, [this] { filletHelpAction(); });
    QObject::connect(radiusFilletText_, &QLineEdit::editingFinished, sheet, [this] { radiusFilletTextFieldAction(); });
    QObject::connect(addCirclesFilletCheckbox_, &QCheckBox::clicked, sheet, [this] { addCirclesFilletAction(); });
    QObject::connect(addToMenuFilletCheckbox_, &QCheckBox::clicked, sheet, [this] { addToMenuFilletAction(); });
    // Escape and closing the window cancel; whichever way it ends, the observation stops and
    // the frame is kept.
    QObject::connect(sheet, &QDialog::finished, sheet, [this] { sheetFinished(); });

    restoreSheetFrame(*sheet, QString::fromLatin1(kFilletPanelFrameKey));
    // Must be set before the controls are filled, since syncFilletSheet returns early without a
    // sheet.
    sheet_ = sheet;
    loadupFilletSheet();
}

void CLVFilletPanel::loadupFilletSheet()
{
    syncFilletSheet();
}

// One-way, from the panel's state to the controls; text in the radius field that has not been read
// yet is overwritten.
void CLVFilletPanel::syncFilletSheet()
{
    if (!sheet_ || !panelFillet_)
        return;
    const bool chamfer = panelFillet_->filletType() == kFilletChamfer;
    const QString name = filletTypeName(panelFillet_->filletType(), true).value_or(QString());
    okFilletButton_->setText(name);
    filetPanelTitle_->setText(name + QLatin1Char(' ') + clvLocalizedString(QStringLiteral("Selection")));
    if (chamfer) {
        filetRadiusLabel_->setText(clvLocalizedString(QStringLiteral("Length")) + QStringLiteral(": "));
        addCirclesFilletCheckbox_->setChecked(false);
        addCirclesFilletCheckbox_->setEnabled(false);
    } else {
        filetRadiusLabel_->setText(clvLocalizedString(QStringLiteral("Radius")) + QStringLiteral(": "));
        addCirclesFilletCheckbox_->setChecked(panelFillet_->addCircles());
        addCirclesFilletCheckbox_->setEnabled(true);
    }
    if (menuFrozen()) {
        addToMenuFilletCheckbox_->setChecked(false);
        addToMenuFilletCheckbox_->setEnabled(false);
    } else {
        addToMenuFilletCheckbox_->setChecked(addToMenuFilletYN_);
        addToMenuFilletCheckbox_->setEnabled(true);
    }
    if (!actionGraphics_.empty()) {
        const CLVLayer *layer = filletLayerOf(scaleDefinitionGraphic());
        const double shown = layer ? layer->docLengthFromNativeLength(panelFillet_->radiusFillet()) : panelFillet_->radiusFillet();
        // Six significant digits: 12.3456789 shows as 12.3457, so the text can be less exact than
        // the stored radius.
        QString text = QString::number(shown, 'g', 6);
        if (layer)
            text += QLatin1Char(' ') + layer->clvScale().units().abbreviation();
        radiusFilletText_->setText(text);
    }
}

// The typed text is evaluated in the layer's units, then converted to native length, where the
// tolerance applies. Without a layer, a radius of 10.12345678 shows as 10.1235; reading that back
// differs by about 0.00004, so the exact value stays. Typing 10.2 replaces it. Negative or
// non-finite input leaves the fillet alone; zero is accepted.
void CLVFilletPanel::readCurrentRadii()
{
    if (actionGraphics_.empty() || !panelFillet_ || !radiusFilletText_)
        return;
    const CLVLayer *layer = filletLayerOf(scaleDefinitionGraphic());
    const CLVUnits units = layer ? layer->clvScale().units() : CLVUnits::points();
    const double entered = evaluateNumericInput(NumericEntry(radiusFilletText_->text()), &units);
    if (!std::isfinite(entered) || entered < 0)
        return;
    const double radius = layer ? layer->nativeLengthFromDocLength(entered) : entered;
    if (!std::isfinite(radius) || std::fabs(radius - panelFillet_->radiusFillet()) <= kFilletRadiusChangeTolerance)
        return;
    CLVMutableFillet changed(*panelFillet_);
    changed.setRadiusFillet(radius);
    panelFillet_ = CLVFillet::filletWithFillet(changed);
}

void CLVFilletPanel::updateFilletRadiiMenuWithScale()
{
    if (menuFrozen() || !panelFillet_)
        return;
    readCurrentRadii();
    recent_->updateFilletMenu(*panelFillet_);
}

void CLVFilletPanel::okFilletAction()
{
    if (!actionGraphics_.empty())
        readCurrentRadii();
    if (panelFillet_) {
        // The flag can still be set from a time when the menu was not frozen, so both are checked.
        if (addToMenuFilletYN_ && !menuFrozen())
            recent_->updateFilletMenu(*panelFillet_);
        // The sheet ends first, so that the drawing's window is the active one again while the
        // command runs and the menus it updates.
        const CLVFillet fillet = *panelFillet_;
        // Copied to locals along with the fillet, so the command does not depend on members that
        // may change while the sheet ends.
        CanvasContext *canvas = canvas_;
        endSheet();
        if (canvas)
            performFillet(*canvas, fillet);
        return;
    }
    endSheet();
}

// The drawing is untouched, but radius and circle edits already taken into panelFillet_ remain and
// show at the next opening.
void CLVFilletPanel::cancelFilletction()
{
    endSheet();
}

void CLVFilletPanel::filletHelpAction()
{
    openDrawingHelpPage(graphicDocument_, QStringLiteral("filletChamferMenu.htm"));
}

// Refilling after the read puts the current radius back over rejected input and rewrites accepted
// input in the standard format with its unit.
void CLVFilletPanel::radiusFilletTextFieldAction()
{
    readCurrentRadii();
    syncFilletSheet();
}

void CLVFilletPanel::addToMenuFilletAction()
{
    addToMenuFilletYN_ = !addToMenuFilletYN_;
    syncFilletSheet();
}

// Flips the fillet's own setting instead of reading the check box; the refill then brings the box
// in line.
void CLVFilletPanel::addCirclesFilletAction()
{
    if (!panelFillet_)
        return;
    CLVMutableFillet changed(*panelFillet_);
    changed.setAddCircles(!panelFillet_->addCircles());
    panelFillet_ = CLVFillet::filletWithFillet(changed);
    syncFilletSheet();
}

// Ending a visible dialog emits finished, which leads to sheetFinished; a hidden one gets the
// cleanup directly. The result code is the same for OK and Cancel because the finished handler
// ignores it.
void CLVFilletPanel::endSheet()
{
    if (sheet_ && sheet_->isVisible())
        sheet_->done(QDialog::Accepted);
    else
        sheetFinished();
}

// May run more than once: the token is reset after removal, so a repeat only stores the frame
// again.
void CLVFilletPanel::sheetFinished()
{
    if (scaleObserver_ != ObserverToken::None) {
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
        scaleObserver_ = ObserverToken::None;
    }
    if (sheet_)
        rememberSheetFrame(*sheet_, QString::fromLatin1(kFilletPanelFrameKey));
}

} // namespace velloran
