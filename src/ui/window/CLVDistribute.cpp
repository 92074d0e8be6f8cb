/*
 * Runs the sheet that asks how selected graphics are to be spaced, and starts the distribution
 * with the answers. The choices live in the object's members, not in the widgets: an action
 * changes a member, then syncDistributeSheet writes all members back to the sheet. The sheet is
 * built at the first opening and used again after that. While it is open an observer refreshes the
 * fields when the layer's scale changes. Closing passes through sheetFinished, which drops the
 * observer and remembers the frame.
 */
#include "ui/window/CLVDistribute.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/arrange/CanvasAlign.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/details/DetailsReports.h"
#include "ui/frame/SheetFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The units form of abbreviated unit names, which the space fields show.
constexpr std::int32_t kDistributeAbbreviatedUnits = 434;

// The place in this table is the key less kDistributeFirstKey, so the order has to stay that of
// the keys. The names are also the lookup keys for their translations.
constexpr const char *kDistributeKeyNames[] = {"Left Edges", "Right Edges", "Centers Across", "Centers Down",
                                               "Tops",       "Bottoms",     "Painting Order", "Selection Order"};

} // namespace

CLVDistribute::CLVDistribute(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : graphicController_(controller), graphicDocument_(document), canvas_(canvas)
{
}

CLVDistribute::~CLVDistribute()
{
    // The observer's function holds this object's pointer and must not outlive it.
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    // The window is the sheet's parent, but the sheet's connections call into this object, so the
    // sheet goes with it. Deleting null does nothing when it was never built.
    delete sheet_.data();
}

void CLVDistribute::cleanControllerTriad()
{
    // Ended while the controller, document and canvas pointers are still set, since closing runs
    // sheetFinished.
    if (sheet_ && sheet_->isVisible())
        endSheet();
    graphicController_ = nullptr;
    graphicDocument_ = nullptr;
    canvas_ = nullptr;
}

const QStringList &CLVDistribute::namesKeyDistribute()
{
    // Translated once, at the first call, and then kept for the rest of the run.
    static const QStringList names = [] {
        QStringList made;
        for (const char *name : kDistributeKeyNames)
            made.append(clvLocalizedString(QString::fromLatin1(name)));
        return made;
    }();
    return names;
}

std::optional<QString> CLVDistribute::nameFromKeyDistribute(std::int32_t key, bool localize)
{
    if (key < kDistributeFirstKey || key > kDistributeLastKey)
        return std::nullopt;
    // The fifth key, kDistributeFirstKey + 4, gives "Tops". The range test above keeps the index
    // inside the table.
    const QString name = QString::fromLatin1(kDistributeKeyNames[key - kDistributeFirstKey]);
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t CLVDistribute::keyDistributeFromName(const QString &name, bool localize)
{
    // The name has to be in the form that the flag selects, translated or not. One that matches no
    // key gives the first key, so the result is a valid key in every case.
    for (std::int32_t key = kDistributeFirstKey; key <= kDistributeLastKey; ++key)
        if (nameFromKeyDistribute(key, localize) == name)
            return key;
    return kDistributeFirstKey;
}

void CLVDistribute::spaceEdgesDistribute()
{
    if (!graphicController_ || !graphicDocument_ || !graphicController_->window()) {
        canvasBeep();
        return;
    }
    buildSheet();
    // A sheet built earlier still shows what it held when it was last closed, so it is refreshed
    // before it opens.
    syncDistributeSheet();
    if (scaleObserver_ != ObserverToken::None)
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
    // Registered anew at each opening, because the active layer may be another one than last time;
    // an observer still held is removed first.
    scaleObserver_ = NotificationCenter::defaultCenter().addObserver(
        [this](const Notification &) { syncDistributeSheet(); }, QString::fromLatin1(kCLVScaleChangedNotification),
        editContextOf(graphicDocument_)->activeLayer(), this);
    // Returns at once. The answer comes later through the buttons' connections.
    sheet_->open();
}

void CLVDistribute::buildSheet()
{
    if (sheet_)
        return;
    auto *sheet = new QDialog(graphicController_->window());
    sheet->setObjectName(QString::fromLatin1(kDistributeFrameKey));
    sheet->setWindowTitle(clvLocalizedString(QStringLiteral("Stack")));
    sheet->setWindowModality(Qt::WindowModal);
    rightToLeftCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Space Across")), sheet);
    bottomToTopCheckbox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Space Down")), sheet);
    spaceRightToLeftText_ = new QLineEdit(sheet);
    spaceBottomToTopText_ = new QLineEdit(sheet);
    keyPopup_ = new QComboBox(sheet);
    cancelButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Cancel")), sheet);
    // Push buttons in a dialog are auto-default, and a focused Cancel would then take the Return
    // key from Distribute.
    cancelButton_->setAutoDefault(false);
    distributeButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Distribute")), sheet);
    distributeButton_->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(rightToLeftCheckbox_, spaceRightToLeftText_);
    form->addRow(bottomToTopCheckbox_, spaceBottomToTopText_);
    form->addRow(clvLocalizedString(QStringLiteral("Order")), keyPopup_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(distributeButton_);
    auto *column = new QVBoxLayout(sheet);
    column->addLayout(form);
    column->addLayout(buttons);

    // The clicked signal comes from the user and not from setChecked, so the refresh that follows
    // an action does not set off the action again. The popup's activated signal is chosen in the
    // same way.
    QObject::connect(rightToLeftCheckbox_, &QCheckBox::clicked, sheet, [this] { rightToLeftCheckboxAction(); });
    QObject::connect(bottomToTopCheckbox_, &QCheckBox::clicked, sheet, [this] { bottomToTopCheckboxAction(); });
    QObject::connect(spaceRightToLeftText_, &QLineEdit::editingFinished, sheet, [this] { spaceRightToLeftTextAction(); });
    QObject::connect(spaceBottomToTopText_, &QLineEdit::editingFinished, sheet, [this] { spaceBottomToTopTextAction(); });
    QObject::connect(keyPopup_, &QComboBox::activated, sheet, [this](int) { keyDistributePopupAction(); });
    QObject::connect(distributeButton_, &QPushButton::clicked, sheet, [this] { distributeDistributeAction(); });
    QObject::connect(cancelButton_, &QPushButton::clicked, sheet, [this] { cancelDistributeAction(); });
    // Escape and the window's close button also end in this signal, so the cleanup does not depend
    // on the two buttons.
    QObject::connect(sheet, &QDialog::finished, sheet, [this] { sheetFinished(); });
    restoreSheetFrame(*sheet, QString::fromLatin1(kDistributeFrameKey));
    // Set before the refresh below, which returns at once while there is no sheet.
    sheet_ = sheet;
    // The first load synchronises.
    syncDistributeSheet();
}

void CLVDistribute::syncDistributeSheet()
{
    if (!sheet_ || !graphicDocument_ || !editContextOf(graphicDocument_)->activeLayer())
        return;
    const CLVScale &scale = editContextOf(graphicDocument_)->activeLayer()->clvScale();
    CLVDisplayDetails &details = editContextOf(graphicDocument_)->displayDetails();
    // The fields name their units briefly, whatever the drawing's own choice.
    const std::int32_t units = details.lengthsDisplaySpec().unitsDisplaySpec();
    // The display details belong to the document's edit context, so this is a loan: the old units
    // are put back after the two fields are filled, and the dimensions are loaded again after each
    // change.
    details.lengthsDisplaySpec().setUnitsDisplaySpec(kDistributeAbbreviatedUnits);
    // At least one direction stays on. Clicking the only checked box off leaves both off, and
    // across comes back on here.
    if (!rightToLeft_ && !bottomToTop_)
        rightToLeft_ = true;
    rightToLeftCheckbox_->setChecked(rightToLeft_);
    bottomToTopCheckbox_->setChecked(bottomToTop_);
    details.loadDisplayDimensions();
    for (const auto &[field, space] : {std::pair{spaceRightToLeftText_, spaceRightToLeft_},
                                       std::pair{spaceBottomToTopText_, spaceBottomToTop_}}) {
        DisplayReportField report;
        details.reportLength(&report, space, scale);
        showDisplayReport(*field, report);
        // The actions tell typed text by this flag. Left set, it would have the rounded text read
        // back as a new entry, and the stored space would lose its precision.
        field->setModified(false);
    }
    details.lengthsDisplaySpec().setUnitsDisplaySpec(units);
    details.loadDisplayDimensions();
    keyPopup_->clear();
    keyPopup_->addItems(namesKeyDistribute());
    keyPopup_->setCurrentIndex(int(namesKeyDistribute().indexOf(nameFromKeyDistribute(keyDistribute_, true).value_or(QString()))));
}

void CLVDistribute::rightToLeftCheckboxAction()
{
    // Turns the stored flag over instead of reading the box; the two agree because each refresh
    // sets the box from the flag.
    rightToLeft_ = !rightToLeft_;
    orderOptionLeftAlone();
    syncDistributeSheet();
}

void CLVDistribute::bottomToTopCheckboxAction()
{
    bottomToTop_ = !bottomToTop_;
    orderOptionLeftAlone();
    syncDistributeSheet();
}

// An option a click leaves on alone orders the graphics its way: across alone by their left
// edges, down alone by their tops, whichever box was clicked. With neither left on the sheet
// turns across back on and keeps the key chosen.
void CLVDistribute::orderOptionLeftAlone()
{
    if (rightToLeft_ && !bottomToTop_)
        keyDistribute_ = kDistributeFirstKey;
    else if (bottomToTop_ && !rightToLeft_)
        keyDistribute_ = kDistributeTopsKey;
}

void CLVDistribute::readSpace(QLineEdit *field, double &space)
{
    if (!field || !graphicDocument_ || !editContextOf(graphicDocument_)->activeLayer())
        return;
    const CLVScale &scale = editContextOf(graphicDocument_)->activeLayer()->clvScale();
    // A plain number counts in the layer's scale units and is then converted to the drawing's own
    // length, the form in which the space is stored.
    const double entered = evaluateNumericInput(NumericEntry(field->text()), &scale.units());
    const double points = scale.nativeLengthFromScaleLength(entered);
    // An entry without a finite value leaves the old space, and the refresh that follows shows it
    // again.
    if (std::isfinite(points))
        space = points;
}

void CLVDistribute::spaceRightToLeftTextAction()
{
    // The signal also comes when the focus merely leaves the field, and unchanged text is then not
    // read.
    if (spaceRightToLeftText_ && spaceRightToLeftText_->isModified())
        readSpace(spaceRightToLeftText_, spaceRightToLeft_);
    syncDistributeSheet();
}

void CLVDistribute::spaceBottomToTopTextAction()
{
    if (spaceBottomToTopText_ && spaceBottomToTopText_->isModified())
        readSpace(spaceBottomToTopText_, spaceBottomToTop_);
    syncDistributeSheet();
}

void CLVDistribute::keyDistributePopupAction()
{
    // The popup holds the translated names, so the search has to use them too.
    if (keyPopup_)
        keyDistribute_ = keyDistributeFromName(keyPopup_->currentText(), true);
    syncDistributeSheet();
}

void CLVDistribute::distributeDistributeAction()
{
    // What the fields show is the stored value at the fields' precision: only typed text is read
    // again.
    if (spaceRightToLeftText_ && spaceRightToLeftText_->isModified())
        readSpace(spaceRightToLeftText_, spaceRightToLeft_);
    if (spaceBottomToTopText_ && spaceBottomToTopText_->isModified())
        readSpace(spaceBottomToTopText_, spaceBottomToTop_);
    if (keyPopup_)
        keyDistribute_ = keyDistributeFromName(keyPopup_->currentText(), true);
    CanvasContext *canvas = canvas_;
    // The sheet is closed first, so the graphics are moved with no modal sheet over the window.
    // Without a canvas the sheet still closes and nothing is moved.
    endSheet();
    if (canvas)
        distributeRightToLeft(*canvas, rightToLeft_, bottomToTop_, spaceRightToLeft_, spaceBottomToTop_, keyDistribute_);
}

void CLVDistribute::cancelDistributeAction()
{
    // Only the distribution is left out: options and spaces already taken over stay in the members
    // and show at the next opening.
    endSheet();
}

void CLVDistribute::endSheet()
{
    // Both buttons close with the same result code, since sheetFinished does not look at it. A
    // sheet that is not visible is not closed again, but the cleanup still runs.
    if (sheet_ && sheet_->isVisible())
        sheet_->done(QDialog::Accepted);
    else
        sheetFinished();
}

void CLVDistribute::sheetFinished()
{
    if (scaleObserver_ != ObserverToken::None) {
        NotificationCenter::defaultCenter().removeObserver(scaleObserver_);
        // Cleared so that a second run, or the destructor, does not remove the same observer
        // again.
        scaleObserver_ = ObserverToken::None;
    }
    if (sheet_)
        rememberSheetFrame(*sheet_, QString::fromLatin1(kDistributeFrameKey));
}

} // namespace velloran
