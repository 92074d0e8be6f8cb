/*
 * Builds the find sheet and stands between its controls and CLVFind, which does the searching. A
 * button calls into CLVFind and then closes the sheet; CLVFind was given the sheet as its host,
 * through which the options, the selected graphics and the highlight colour can be read and the
 * canvas's selection changed. The history steppers write earlier texts into the two fields, and
 * steppingHistory_ keeps the code's own stepper changes from counting as the user's. After
 * cleanControllerTriad the sheet holds neither controller nor canvas.
 */
#include "ui/text/CLVFindSheet.h"

#include "canvas/CLVDocumentController.h"

#include <QMainWindow>
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/hosts/GraphicViewHost.h"
#include "ui/text/WindowTextServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

namespace velloran {

namespace {

// The pop-up titles, in the order of FindScope and FindCompletion.
const char *const kFindScopeTitles[] = {"All", "Text", "Annotation", "Selection"};
const char *const kFindCompletionTitles[] = {"Highlight", "Select", "Center", "Focus", "Zoom"};

} // namespace

// Members are initialised in the order the class declares them, so find_ receives this before the
// controls exist: CLVFind's constructor must not call back for the options. The controls are made
// without a parent and come to belong to the dialog through its layouts. Controller and canvas may
// both be null.
CLVFindSheet::CLVFindSheet(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : QDialog(controller ? controller->window() : nullptr), controller_(controller), canvas_(canvas),
      find_(std::make_unique<CLVFind>(document, canvas ? &canvas->graphicViewHost() : nullptr, this)), scope_(new QComboBox), completion_(new QComboBox),
      findText_(new QLineEdit), replaceText_(new QLineEdit), findStepper_(new QSpinBox), replaceStepper_(new QSpinBox),
      backwards_(new QCheckBox(QStringLiteral("Search Backwards"))), entireWords_(new QCheckBox(QStringLiteral("Entire Words"))),
      caseSensitive_(new QCheckBox(QStringLiteral("Case Sensitive"))), wrapAround_(new QCheckBox(QStringLiteral("Wrap Around")))
{
    setWindowTitle(QStringLiteral("Find"));
    setObjectName(QStringLiteral("CLVFind"));
    setWindowModality(Qt::WindowModal);
    for (const char *title : kFindScopeTitles)
        scope_->addItem(QString::fromLatin1(title));
    for (const char *title : kFindCompletionTitles)
        completion_->addItem(QString::fromLatin1(title));
    // The range gives each arrow somewhere to go before any history is loaded. prepareFindSheet
    // later moves only the maximum, so the minimum stays at -1.
    for (QSpinBox *stepper : {findStepper_, replaceStepper_}) {
        stepper->setRange(-1, 1);
        stepper->setValue(0);
        stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // As wide as it is high, which leaves room for little more than the arrows; the number is
        // just a position in the history.
        stepper->setFixedWidth(stepper->sizeHint().height());
    }
    connect(findStepper_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { stepperChanged(findStepper_, findText_, true); });
    connect(replaceStepper_, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { stepperChanged(replaceStepper_, replaceText_, false); });

    // Push buttons in a dialog are auto-default unless told otherwise, and Return would then press
    // whichever has the focus. Turning this off leaves Return to the Find button, the one made
    // default below.
    const auto button = [this](const char *title, void (CLVFindSheet::*action)()) {
        auto *made = new QPushButton(QString::fromLatin1(title));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    // The two text rows use three columns: label, field and stepper. The rows below hold nested
    // layouts that span all three.
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Find:")), 0, 0);
    layout->addWidget(findText_, 0, 1);
    layout->addWidget(findStepper_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Replace:")), 1, 0);
    layout->addWidget(replaceText_, 1, 1);
    layout->addWidget(replaceStepper_, 1, 2);
    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Search:")));
    choices->addWidget(scope_);
    choices->addWidget(new QLabel(QStringLiteral("On finding:")));
    choices->addWidget(completion_);
    layout->addLayout(choices, 2, 0, 1, 3);
    auto *boxes = new QGridLayout;
    boxes->addWidget(backwards_, 0, 0);
    boxes->addWidget(entireWords_, 0, 1);
    boxes->addWidget(caseSensitive_, 1, 0);
    boxes->addWidget(wrapAround_, 1, 1);
    layout->addLayout(boxes, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("Replace All", &CLVFindSheet::replaceAllButtonAction));
    buttons->addWidget(button("Replace", &CLVFindSheet::replaceButtonAction));
    buttons->addWidget(button("Find All", &CLVFindSheet::findAllButtonAction));
    buttons->addWidget(button("Previous", &CLVFindSheet::previousButtonAction));
    buttons->addWidget(button("Next", &CLVFindSheet::nextButtonAction));
    layout->addLayout(buttons, 4, 0, 1, 3);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(button("Don't Find", &CLVFindSheet::dontFindAction));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    // Cancel goes straight to reject, without a call to CLVFind, unlike the other buttons.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    closing->addWidget(cancel);
    QPushButton *findButton = button("Find", &CLVFindSheet::findButtonAction);
    findButton->setDefault(true);
    closing->addWidget(findButton);
    layout->addLayout(closing, 5, 0, 1, 3);
    // Tab goes from the text to find to its replacement, past the history stepper.
    setTabOrder(findText_, replaceText_);
}

CLVFindSheet::~CLVFindSheet() = default;

// CLVFind is cleaned first, while its host still has the controller and canvas. The sheet may
// outlive this call, so the pointers are cleared, and the host methods that use the canvas then do
// nothing.
void CLVFindSheet::cleanControllerTriad()
{
    find_->cleanControllerTriad();
    controller_ = nullptr;
    canvas_ = nullptr;
    hide();
}

// Places each stepper on the last entry of its history, with one step of room beyond either end.
// Three entries give a maximum of 3 and a value of 2; an empty history gives 0 and -1.
void CLVFindSheet::prepareFindSheet()
{
    // setMaximum can clamp the old value and setValue changes it, and both then emit valueChanged.
    // Without the flag, opening the sheet would replace the field's text with a history entry.
    steppingHistory_ = true;
    const struct {
        QSpinBox *stepper;
        const QStringList &history;
    } steppers[] = {{findStepper_, find_->findHistory()}, {replaceStepper_, find_->replaceHistory()}};
    for (const auto &row : steppers) {
        row.stepper->setMaximum(int(row.history.size()));
        row.stepper->setValue(int(row.history.size()) - 1);
    }
    steppingHistory_ = false;
}

// The stepper's value may lie one step outside the history, so historyIndexForStepperValue decides
// which entry it stands for. When it gives none, the field and the stepper stay as they are.
void CLVFindSheet::stepperChanged(QSpinBox *stepper, QLineEdit *field, bool findHistory)
{
    if (steppingHistory_)
        return;
    const QStringList &history = findHistory ? find_->findHistory() : find_->replaceHistory();
    const std::optional<Index> index = CLVFind::historyIndexForStepperValue(history, stepper->value());
    if (!index)
        return;
    field->setText(history.at(*index));
    // Moving the stepper to the entry's index brings it back inside the history, so the next click
    // has room again. This emits valueChanged and re-enters this method, which the flag makes
    // return at once.
    steppingHistory_ = true;
    stepper->setValue(int(*index));
    steppingHistory_ = false;
}

// The steppers are set before the sheet shows. open() returns without waiting for an answer, so
// the results come through the button actions. Selecting the whole text lets typing replace the
// last search.
void CLVFindSheet::runFindSheet()
{
    prepareFindSheet();
    open();
    findText_->setFocus();
    findText_->selectAll();
}

FindOptions CLVFindSheet::findOptions() const
{
    FindOptions options;
    // The pop-up's index is cast straight to the enum, so titles, enumerators and clamp limits
    // must change together. An index of -1, meaning no choice, becomes the first entry.
    options.scope = FindScope(std::clamp(scope_->currentIndex(), 0, 3));
    options.completion = FindCompletion(std::clamp(completion_->currentIndex(), 0, 4));
    options.searchBackwards = backwards_->isChecked();
    options.entireWords = entireWords_->isChecked();
    options.caseSensitive = caseSensitive_->isChecked();
    options.wrapAround = wrapAround_->isChecked();
    options.findText = findText_->text();
    options.replaceText = replaceText_->text();
    return options;
}

std::vector<std::shared_ptr<CLVGraphic>> CLVFindSheet::selectedGraphicsForFind() const
{
    return windowSelectedGraphics(controller_);
}

// Clearing comes first, so the graphic ends up as the only one selected. Without a canvas or
// graphic the present selection is left alone.
void CLVFindSheet::selectOnlyGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!canvas_ || !graphic)
        return;
    CanvasSelection &selection = canvas_->selection();
    selection.clearSelection();
    selection.selectGraphic(graphic);
}

void CLVFindSheet::setAnyFindHighlightsPossible(bool flag)
{
    if (canvas_)
        canvas_->setDocViewFlag(kAnyFindHighlightsPossibleBit, flag);
}

void CLVFindSheet::clearAllDrawingHighlights()
{
    clearWindowHighlights(controller_);
}

// Reads the palette at each call, so a changed system colour is picked up. The Active group keeps
// the colour the same while the application is in the background.
Color CLVFindSheet::findHighlightColor() const
{
    const QColor color = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return Color::srgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

void CLVFindSheet::beep()
{
    windowTextBeep();
}

// The sheet closes whether or not a match was found. accept() only hides it, so the controls keep
// their values for later menu commands such as Find Next.
void CLVFindSheet::findButtonAction()
{
    find_->findButtonAction();
    accept();
}

void CLVFindSheet::nextButtonAction()
{
    find_->nextButtonAction();
    accept();
}

void CLVFindSheet::previousButtonAction()
{
    find_->previousButtonAction();
    accept();
}

void CLVFindSheet::findAllButtonAction()
{
    find_->findAllMenuAction();
    accept();
}

// Uses the same CLVFind entry as the menu command, so button and menu replace alike; Replace All
// does too.
void CLVFindSheet::replaceButtonAction()
{
    find_->replaceMenuAction();
    accept();
}

void CLVFindSheet::replaceAllButtonAction()
{
    find_->replaceAllMenuAction();
    accept();
}

// Hands over to grabFindText before closing and starts no search itself, whereas Cancel closes
// without that step.
void CLVFindSheet::dontFindAction()
{
    find_->grabFindText();
    accept();
}

} // namespace velloran
