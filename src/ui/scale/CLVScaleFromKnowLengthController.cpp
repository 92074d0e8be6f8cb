/*
 * Turns a typed real length and the drawn length of the selected line into a scale factor for a
 * host object. runKnownLengthInput loads the sheet, opens it without blocking and registers for
 * selection changes, which load it again. The field and unit actions store the entry in members
 * first and then reload, because loading rewrites the controls from those members. Set and cancel
 * both stop the observing and clear the host member before they close the sheet, so the host hears
 * of one ending only.
 */
#include "ui/scale/CLVScaleFromKnowLengthController.h"

#include "foundation/CLVUnits.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PlatformUtilities.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/scale/SheetReturnKey.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velloran {

namespace {

// Lengths at or below this count as none.
constexpr double kKnownLengthNone = 1e-8;

QString knownLengthText(double length)
{
    NumberFormatter formatter;
    CLVUnits::updateFormatter(formatter, 6);
    // Assigned after updateFormatter so that this pattern is the one in force.
    formatter.format = QStringLiteral("#0.######");
    return formattedNumberString(formatter, length);
}

} // namespace

CLVScaleFromKnowLengthController::CLVScaleFromKnowLengthController(QWidget *window, HelpPageHandler helpPages)
    : QDialog(window), helpPages_(std::move(helpPages))
{
    setObjectName(QStringLiteral("CLVScaleFromKnowLengthController"));
    setWindowModality(Qt::WindowModal);
    lengthField_ = new QLineEdit(this);
    lengthField_->setAlignment(Qt::AlignRight);
    unitsPopup_ = new QComboBox(this);
    unitsPopup_->addItems(CLVUnits::namesOfAllUnits());
    instructions_ = new QLabel(this);
    auto *buttons = new QDialogButtonBox(this);
    setButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Set")), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(QDialogButtonBox::Help);
    auto *row = new QHBoxLayout;
    row->addWidget(lengthField_);
    row->addWidget(unitsPopup_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instructions_);
    layout->addLayout(row);
    layout->addWidget(buttons);

    // editingFinished can come from focus leaving the field as well as from Return, so the action
    // runs only if takeLineEditEdit reports an edit to take.
    connect(lengthField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(lengthField_))
            knownLengthAction();
    });
    connect(unitsPopup_, &QComboBox::activated, this, [this] { unitsKnownLengthAction(); });
    connect(setButton_, &QPushButton::clicked, this, [this] { okayKnownLengthAction(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelKnownLengthAction(); });
    connect(help, &QPushButton::clicked, this, [this] { openHelpPage(helpPages_, QStringLiteral("scaleScale.htm")); });
    // Escape or closing the window cancels like the button.
    connect(this, &QDialog::rejected, this, [this] {
        if (hostPanelWeak_)
            cancelKnownLengthAction();
    });
}

CLVScaleFromKnowLengthController::~CLVScaleFromKnowLengthController()
{
    // The registered callback captures this, so it must be gone before the object is.
    stopObservingSelection();
}

void CLVScaleFromKnowLengthController::keyPressEvent(QKeyEvent *event)
{
    if (!sheetFieldTakesReturn(*this, event))
        QDialog::keyPressEvent(event);
}

void CLVScaleFromKnowLengthController::runKnownLengthInput()
{
    // Must precede the load, which selects the popup entry from this index. The length from an
    // earlier run is not cleared and shows again.
    unitsIndexKnownLength_ = hostPanelWeak_ ? hostPanelWeak_->initialUnitsKnowLength() : 0;
    loadKnownLengthPanel();
    open();
    // Removing first keeps a second run from registering twice; the observer is added under this,
    // the same key that the removal uses.
    stopObservingSelection();
    NotificationCenter::defaultCenter().addObserver([this](const Notification &) { loadKnownLengthPanel(); },
                                                    QString::fromLatin1(kGraphicViewSelectionDidChangeNotification),
                                                    nullptr, this);
}

void CLVScaleFromKnowLengthController::stopObservingSelection()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

void CLVScaleFromKnowLengthController::loadKnownLengthPanel()
{
    // Zeroed first so that without a host the length of an earlier line cannot keep Set enabled.
    lineLengthOnDrawingInNativeUnits_ = 0;
    {
        const QSignalBlocker blocker(unitsPopup_);
        const int index = unitsPopup_->findText(CLVUnits::unitNameFromIndex(unitsIndexKnownLength_, true));
        if (index >= 0)
            unitsPopup_->setCurrentIndex(index);
    }
    const bool line = hostPanelWeak_ && hostPanelWeak_->isThereASelectedLine(&lineLengthOnDrawingInNativeUnits_);
    instructions_->setText(clvLocalizedString(line ? QStringLiteral("Enter line length.")
                                                   : QStringLiteral("Select a line of known length.")));
    lengthField_->setText(knownLengthEntered_ > kKnownLengthNone ? knownLengthText(knownLengthEntered_)
                                                                 : QStringLiteral(" "));
    // Only the drawn length decides here, as it is the divisor later. The typed length is checked
    // when Set is clicked.
    setButton_->setEnabled(line && lineLengthOnDrawingInNativeUnits_ > kKnownLengthNone);
}

void CLVScaleFromKnowLengthController::knownLengthAction()
{
    knownLengthEntered_ = doubleValueOfLineEdit(lengthField_);
    loadKnownLengthPanel();
}

void CLVScaleFromKnowLengthController::unitsKnownLengthAction()
{
    // Read before the reload overwrites the field. The number is kept, not converted: 10 entered
    // as feet becomes 10 metres when metres are chosen.
    knownLengthEntered_ = doubleValueOfLineEdit(lengthField_);
    unitsIndexKnownLength_ = CLVUnits::unitsIndexFromString(unitsPopup_->currentText(), true);
    loadKnownLengthPanel();
}

void CLVScaleFromKnowLengthController::okayKnownLengthAction()
{
    // A length typed but not yet entered counts, as the field's own action would have taken it.
    if (takeLineEditEdit(lengthField_))
        knownLengthEntered_ = doubleValueOfLineEdit(lengthField_);
    stopObservingSelection();
    CLVKnowLengthHost *host = hostPanelWeak_;
    hostPanelWeak_ = nullptr; // ending the sheet must not cancel as well
    accept();
    if (!host)
        return;
    if (lineLengthOnDrawingInNativeUnits_ > kKnownLengthNone && knownLengthEntered_ > kKnownLengthNone) {
        // Both lengths are brought to points, so the factor has no unit: a line drawn 1 inch long
        // and entered as 10 feet gives 120.
        const double realPoints = CLVUnits::points().convertDoubleFromUnits(
            knownLengthEntered_, CLVUnits::unitsFromIndex(unitsIndexKnownLength_));
        // Put back before the call, so host() answers again while the host handles the new scale.
        // The other branch leaves it null.
        hostPanelWeak_ = host;
        host->fromKnownLengthNewScale(realPoints / lineLengthOnDrawingInNativeUnits_, unitsIndexKnownLength_);
    } else {
        host->cancelKnownLeengthAction();
    }
}

// Reached from the button and from the rejected signal. Clearing the host before reject() makes
// the signal's handler skip its call, and after Escape the sheet is already hidden, so it is not
// rejected twice. The host stays cleared, so setHost is needed before the next run.
void CLVScaleFromKnowLengthController::cancelKnownLengthAction()
{
    stopObservingSelection();
    CLVKnowLengthHost *host = hostPanelWeak_;
    hostPanelWeak_ = nullptr;
    if (isVisible())
        reject();
    if (host)
        host->cancelKnownLeengthAction();
}

} // namespace velloran
