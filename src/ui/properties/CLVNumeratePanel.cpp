/*
 * Shows a drawing's numbering settings in a window-modal dialog, writes user changes straight back
 * into them and runs the numbering. Edits go through changeSettings, which stores the values and
 * then calls syncNumeratePanel to refresh the controls. That sync also corrects settings the
 * drawing cannot satisfy at the moment, so it writes as well as reads. The panel keeps plain
 * pointers to the document and the defaults, which cleanControllerTriad clears. callNumerate reads
 * the fields once more, numbers the drawing, closes the dialog and logs a Repeat that does not
 * need the panel.
 */
#include "ui/properties/CLVNumeratePanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "ui/help/WindowHelpPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace velloran {

namespace {

constexpr char kNumerateHelpPage[] = "numerate.htm";
constexpr char kAutoNumerateActionName[] = "Auto Numerate";

QString numeratePanelText(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// Items are found by their displayed title, so the title must come from the same name functions
// that filled the popup. A title the popup does not hold is ignored.
void numeratePanelItemEnabled(QComboBox *popup, const QString &title, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    const int index = popup->findText(title);
    if (model && index >= 0)
        model->item(index)->setEnabled(enabled);
}

// A title that is not in the popup counts as disabled, which sends the callers to their fallback
// choice.
bool numeratePanelItemIsEnabled(QComboBox *popup, const QString &title)
{
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    const int index = popup->findText(title);
    return model && index >= 0 && model->item(index)->isEnabled();
}

// An unknown title gives index -1, which leaves the popup with nothing selected.
void numeratePanelSelect(QComboBox *popup, const QString &title)
{
    // Showing a stored value is not a user's change, so the popup's signals stay quiet meanwhile.
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(popup->findText(title));
}

void numeratePanelCheck(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// No document, or a document without a controller, counts as having no selection.
bool numeratePanelHasSelection(const CLVDocument *document)
{
    const DocumentControllerHost *controller = document ? document->graphicController() : nullptr;
    return controller && !controller->orderedSelectedGraphics().empty();
}

// The field's value as a 32-bit number; text that is none keeps the current value.
std::int64_t numeratePanelNumber(const QLineEdit *field, std::int64_t current)
{
    // " 12 " reads as 12 and 3000000000 is cut to 2147483647, while an empty field or a lone "-"
    // is no number and leaves the current value. The validator does not rule those two out,
    // because it accepts them as input still being typed.
    bool read = false;
    const qlonglong value = field->text().trimmed().toLongLong(&read);
    if (!read)
        return current;
    return std::clamp<qlonglong>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
}

} // namespace

// The controls must exist before the popups can be filled. The stored settings are not shown yet:
// runNumerate does that each time the panel opens.
CLVNumeratePanel::CLVNumeratePanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults)
    : QDialog(window), document_(document), defaults_(defaults)
{
    setObjectName(QStringLiteral("CLVNumerate"));
    setWindowTitle(numeratePanelText("Auto Numerate"));
    setWindowModality(Qt::WindowModal);
    buildControls();
    setupNumeratePopups();
}

// Cuts the panel off from objects it does not own. Afterwards changeSettings, syncNumeratePanel
// and callNumerate return at once, while Cancel still closes the dialog. The setEnables methods
// have no such check of their own and rely on syncNumeratePanel having made it.
void CLVNumeratePanel::cleanControllerTriad()
{
    document_ = nullptr;
    defaults_ = nullptr;
}

void CLVNumeratePanel::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    targetPopup_ = new QComboBox(this);
    choicePopup_ = new QComboBox(this);
    sequencePopup_ = new QComboBox(this);
    referencePopup_ = new QComboBox(this);
    form->addRow(numeratePanelText("Target"), targetPopup_);
    form->addRow(numeratePanelText("Graphics"), choicePopup_);
    form->addRow(numeratePanelText("Sequence"), sequencePopup_);
    form->addRow(numeratePanelText("Reference"), referencePopup_);

    auto *prefixRow = new QHBoxLayout;
    usePrefix_ = new QCheckBox(numeratePanelText("Prefix"), this);
    prefix_ = new QLineEdit(this);
    prefixRow->addWidget(usePrefix_);
    prefixRow->addWidget(prefix_);
    auto *suffixRow = new QHBoxLayout;
    useSuffix_ = new QCheckBox(numeratePanelText("Suffix"), this);
    suffix_ = new QLineEdit(this);
    suffixRow->addWidget(useSuffix_);
    suffixRow->addWidget(suffix_);
    form->addRow(prefixRow);
    form->addRow(suffixRow);
    firstNumber_ = new QLineEdit(this);
    step_ = new QLineEdit(this);
    // The validator is a child of its field and goes with it. It holds back editingFinished while
    // the text is not a complete number.
    for (QLineEdit *field : {firstNumber_, step_})
        field->setValidator(new QIntValidator(field));
    form->addRow(numeratePanelText("First Number"), firstNumber_);
    form->addRow(numeratePanelText("Step"), step_);
    pageSequence_ = new QCheckBox(numeratePanelText("Page Sequence"), this);
    updateFirst_ = new QCheckBox(numeratePanelText("Update First Number"), this);
    form->addRow(pageSequence_);
    form->addRow(updateFirst_);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    helpButton_ = new QPushButton(numeratePanelText("Help"), this);
    cancelButton_ = new QPushButton(numeratePanelText("Cancel"), this);
    renumberButton_ = new QPushButton(numeratePanelText("Renumber"), this);
    numberButton_ = new QPushButton(numeratePanelText("Number"), this);
    for (QPushButton *button : {helpButton_, cancelButton_, renumberButton_, numberButton_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // The popup and the setter are captured by value because the connection outlives this
    // function; only the inner lambda, which runs at once, captures by reference. activated fires
    // for a user's choice but not for setCurrentIndex, so the sync that follows a change does not
    // start another one.
    const auto popupAction = [this](QComboBox *popup, auto apply) {
        connect(popup, &QComboBox::activated, this, [this, popup, apply] {
            const QString title = popup->currentText();
            changeSettings([&](CLVNumerate &settings) { apply(settings, title); });
        });
    };
    // The titles shown are the localized names, so each setter first turns the title back into its
    // code.
    popupAction(targetPopup_, [](CLVNumerate &s, const QString &t) {
        s.setTargetNumerate(CLVNumerate::targetNumerateFromString(t, true));
    });
    popupAction(choicePopup_, [](CLVNumerate &s, const QString &t) {
        s.setChoiceNumerate(CLVNumerate::choiceNumerateFromString(t, true));
    });
    popupAction(sequencePopup_, [](CLVNumerate &s, const QString &t) {
        s.setSequenceNumerate(CLVNumerate::sequenceNumerateFromString(t, true));
    });
    popupAction(referencePopup_, [](CLVNumerate &s, const QString &t) {
        s.setReferenceNumerate(CLVNumerate::referenceNumerateFromString(t, true));
    });
    // clicked, unlike toggled, is not sent by setChecked, so syncing the boxes does not come back
    // here as an edit.
    const auto boxAction = [this](QCheckBox *box, void (CLVNumerate::*set)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, box, set] {
            const bool on = box->isChecked();
            changeSettings([&](CLVNumerate &settings) { (settings.*set)(on); });
        });
    };
    boxAction(usePrefix_, &CLVNumerate::setUsePrefixNumerate);
    boxAction(useSuffix_, &CLVNumerate::setUseSuffixNumerate);
    boxAction(updateFirst_, &CLVNumerate::setUpdateFirstNumber);
    boxAction(pageSequence_, &CLVNumerate::setPageSequenceNumerate);
    // No change function is needed for the two texts: changeSettings stores both fields on every
    // call.
    connect(prefix_, &QLineEdit::editingFinished, this, [this] { changeSettings({}); });
    connect(suffix_, &QLineEdit::editingFinished, this, [this] { changeSettings({}); });
    // The number is read inside the change function so that text that is no number falls back to
    // the value stored at that moment.
    connect(firstNumber_, &QLineEdit::editingFinished, this, [this] {
        changeSettings([this](CLVNumerate &s) {
            s.setFirstNumberNumerate(numeratePanelNumber(firstNumber_, s.firstNumberNumerate()));
        });
    });
    connect(step_, &QLineEdit::editingFinished, this, [this] {
        changeSettings(
            [this](CLVNumerate &s) { s.setStepNumberNumerate(numeratePanelNumber(step_, s.stepNumberNumerate())); });
    });
    connect(numberButton_, &QPushButton::clicked, this, [this] { callNumerate(false); });
    connect(renumberButton_, &QPushButton::clicked, this, [this] { callNumerate(true); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { openDrawingHelpPage(document_, QString::fromLatin1(kNumerateHelpPage)); });
}

// Clearing first keeps a second call from doubling the entries. The selection left here is
// provisional until syncNumeratePanel sets the stored one.
void CLVNumeratePanel::setupNumeratePopups()
{
    targetPopup_->clear();
    targetPopup_->addItems(CLVNumerate::targetNumerateNameStrings());
    choicePopup_->clear();
    choicePopup_->addItems(CLVNumerate::choiceNumerateNameStrings());
    sequencePopup_->clear();
    sequencePopup_->addItems(CLVNumerate::sequenceNumerateNameStrings());
    referencePopup_->clear();
    referencePopup_->addItems(CLVNumerate::referenceNumerateNameStrings());
}

// The sync comes first because pages, layers and selection may have changed since the panel was
// last shown. open() returns at once, so the result arrives through the buttons and not here.
void CLVNumeratePanel::runNumerate()
{
    syncNumeratePanel();
    open();
}

// Applies one edit to the document's settings and then refreshes all the controls, since one
// setting can enable or disable the choices of another.
void CLVNumeratePanel::changeSettings(const std::function<void(CLVNumerate &)> &change)
{
    if (!document_)
        return;
    CLVNumerate &settings = document_->clvNumerate();
    // Both texts are stored before the sync, which rewrites the fields from the settings. Without
    // this, a prefix typed but not yet committed would vanish when another control is used.
    settings.setPrefixTextNumerate(prefix_->text());
    settings.setSuffixTextNumerate(suffix_->text());
    // An empty function is allowed and means that only the texts changed.
    if (change)
        change(settings);
    syncNumeratePanel();
}

// Brings the controls in line with the settings, and the settings in line with what the drawing
// allows. Where both happen, the stored value is selected first and the matching setEnables method
// then replaces it if its item is disabled.
void CLVNumeratePanel::syncNumeratePanel()
{
    if (!document_)
        return;
    CLVNumerate &settings = document_->clvNumerate();
    // With one page or none the flag itself is cleared, not just its box disabled, so a run cannot
    // use a page sequence the user is unable to switch off.
    if (document_->numberOfPagesWithGraphics() <= 1) {
        settings.setPageSequenceNumerate(false);
        pageSequence_->setEnabled(false);
    } else {
        pageSequence_->setEnabled(true);
    }
    numeratePanelSelect(targetPopup_, CLVNumerate::targetNumerateName(settings.targetNumerate(), true));
    setEnablesWithTargetPopup();
    numeratePanelSelect(sequencePopup_, CLVNumerate::sequenceNumerateName(settings.sequenceNumerate(), true));
    numeratePanelSelect(referencePopup_, CLVNumerate::referenceNumerateName(settings.referenceNumerate(), true));
    // Read only now, because setEnablesWithTargetPopup may just have replaced the target.
    const std::int32_t target = settings.targetNumerate();
    if (target == kNumerateTargetAddAnnotation || target == kNumerateTargetAddText
        || target == kNumerateTargetAddCenteredText) {
        // The add targets offer only Number. The stored renumber flag is left alone, so going back
        // to another target brings back the default button it names.
        renumberButton_->setEnabled(false);
        numberButton_->setDefault(true);
        renumberButton_->setDefault(false);
    } else {
        renumberButton_->setEnabled(true);
        // The default button follows the kind of run made last, as callNumerate stores it.
        renumberButton_->setDefault(settings.renumberNumerate());
        numberButton_->setDefault(!settings.renumberNumerate());
    }
    numeratePanelCheck(pageSequence_, settings.pageSequenceNumerate());
    numeratePanelCheck(updateFirst_, settings.updateFirstNumber());
    numeratePanelCheck(usePrefix_, settings.usePrefixNumerate());
    numeratePanelCheck(useSuffix_, settings.useSuffixNumerate());
    prefix_->setText(settings.prefixTextNumerate());
    suffix_->setText(settings.suffixTextNumerate());
    firstNumber_->setText(QString::number(settings.firstNumberNumerate()));
    step_->setText(QString::number(settings.stepNumberNumerate()));
    numeratePanelSelect(choicePopup_, CLVNumerate::choiceNumerateName(settings.choiceNumerate(), true));
    setEnablesWithChoicePopup();
    // Works from the stored sequence, not from the popup, so it needs no particular place among
    // the selections above, only to follow the selection of the reference.
    setEnablesWithReferencePopup();
}

// Finds out which targets have anything to number by trying them: each probe is set as the target,
// and its items are enabled if the selection it gives is not empty. The combined
// annotation-or-text item is enabled by either of the first two probes.
void CLVNumeratePanel::setEnablesWithTargetPopup()
{
    CLVNumerate &settings = document_->clvNumerate();
    for (const QString &title : CLVNumerate::targetNumerateNameStrings())
        numeratePanelItemEnabled(targetPopup_, title, false);
    const std::int32_t original = settings.targetNumerate();
    const auto name = [](std::int32_t code) { return CLVNumerate::targetNumerateName(code, true); };
    const std::pair<std::int32_t, std::vector<std::int32_t>> probes[] = {
        {kNumerateTargetAnnotation, {kNumerateTargetAnnotation, kNumerateTargetAnnotationOrText}},
        {kNumerateTargetText, {kNumerateTargetText, kNumerateTargetAnnotationOrText}},
        {kNumerateTargetAddAnnotation, {kNumerateTargetAddAnnotation}},
        {kNumerateTargetAddText, {kNumerateTargetAddText, kNumerateTargetAddCenteredText}},
    };
    // Gathered once, so that all the probes filter the same list.
    const CLVGraphic::GraphicList gathered = settings.graphicsForNumerateWithDoc(*document_);
    for (const auto &[probe, enables] : probes) {
        // The probe goes into the document's live settings, so the original target has to be put
        // back after the loop. Leaving the function from inside the loop would change the user's
        // target.
        settings.setTargetNumerate(probe);
        if (settings.selectForNumerateWithArray(gathered).empty())
            continue;
        for (std::int32_t code : enables)
            numeratePanelItemEnabled(targetPopup_, name(code), true);
    }
    settings.setTargetNumerate(original);
    // A target that still has something to number is kept, including the combined and centered
    // ones, which are not probes themselves.
    if (numeratePanelItemIsEnabled(targetPopup_, name(original)))
        return;
    // Otherwise the first enabled probe wins, in table order. If the stored target is annotations
    // and only the text probe finds graphics, text and annotation-or-text are enabled and text is
    // chosen. If no probe found anything, the stored target stays although its item is disabled.
    for (const auto &[probe, enables] : probes) {
        if (numeratePanelItemIsEnabled(targetPopup_, name(probe))) {
            settings.setTargetNumerate(probe);
            numeratePanelSelect(targetPopup_, name(probe));
            return;
        }
    }
}

// The active layer can be chosen at any time, which makes it the fallback when the stored choice
// is not available.
void CLVNumeratePanel::setEnablesWithChoicePopup()
{
    CLVNumerate &settings = document_->clvNumerate();
    const auto name = [](std::int32_t code) { return CLVNumerate::choiceNumerateName(code, true); };
    numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceActiveLayer), true);
    numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceVisible), false);
    numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceAllLayers), false);
    if (document_->layers().size() >= 2) {
        for (const std::shared_ptr<CLVLayer> &layer : document_->layers()) {
            if (layer->layerState() == LayerState::Active)
                continue;
            if (layer->layerState() == LayerState::On)
                numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceVisible), true);
            else
                numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceAllLayers), true);
            break;
        }
    }
    // Asked anew at each sync, so the item follows the selection in the drawing's window.
    numeratePanelItemEnabled(choicePopup_, name(kNumerateChoiceSelected), numeratePanelHasSelection(document_));
    // Setting and popup are changed together, so a run uses what the panel shows. For example, a
    // stored choice of selected graphics becomes the active layer once nothing is selected.
    if (!numeratePanelItemIsEnabled(choicePopup_, name(settings.choiceNumerate()))) {
        settings.setChoiceNumerate(kNumerateChoiceActiveLayer);
        numeratePanelSelect(choicePopup_, name(kNumerateChoiceActiveLayer));
    }
}

// Offers the reference edges that fit the direction of the sequence: left and right for the across
// sequences, bottoms and tops for the down sequences, centers for both.
void CLVNumeratePanel::setEnablesWithReferencePopup()
{
    CLVNumerate &settings = document_->clvNumerate();
    const auto name = [](std::int32_t code) { return CLVNumerate::referenceNumerateName(code, true); };
    const auto enable = [&](std::int32_t code, bool on) { numeratePanelItemEnabled(referencePopup_, name(code), on); };
    // Undoes what the painting order case below may have switched off on an earlier sync.
    referencePopup_->setEnabled(true);
    enable(kNumerateReferenceCenters, true);
    switch (settings.sequenceNumerate()) {
    case kNumerateSequenceAcross:
    case kNumerateSequenceAcrossThenDown:
        enable(kNumerateReferenceLeftEdges, true);
        enable(kNumerateReferenceRightEdges, true);
        enable(kNumerateReferenceBottomEdges, false);
        enable(kNumerateReferenceTops, false);
        break;
    case kNumerateSequenceDown:
    case kNumerateSequenceDownThenAcross:
        enable(kNumerateReferenceLeftEdges, false);
        enable(kNumerateReferenceRightEdges, false);
        enable(kNumerateReferenceBottomEdges, true);
        enable(kNumerateReferenceTops, true);
        break;
    case kNumerateSequencePaintingOrder:
        // Painting order takes no reference, so the whole popup goes off. The return skips the
        // fallback, which would otherwise find the stored reference disabled and overwrite it with
        // centers; this way it is still there when another sequence is picked.
        for (const QString &title : CLVNumerate::referenceNumerateNameStrings())
            numeratePanelItemEnabled(referencePopup_, title, false);
        referencePopup_->setEnabled(false);
        return;
    default:
        break;
    }
    // Changing the sequence can strand the stored reference: left edges kept from an across
    // sequence are disabled under a down sequence, so the reference becomes centers.
    if (!numeratePanelItemIsEnabled(referencePopup_, name(settings.referenceNumerate()))) {
        settings.setReferenceNumerate(kNumerateReferenceCenters);
        numeratePanelSelect(referencePopup_, name(kNumerateReferenceCenters));
    }
}

// Runs the numbering for both buttons, which differ only in the flag stored here. The order
// matters: the fields are stored first, then the application default is copied, then the run
// changes the drawing, and last the result is logged for Repeat.
void CLVNumeratePanel::callNumerate(bool renumber)
{
    if (!document_)
        return;
    CLVDocument &document = *document_;
    CLVNumerate &settings = document.clvNumerate();
    settings.setRenumberNumerate(renumber);
    // The fields are read again because a button can be pressed while one holds text that never
    // sent editingFinished. A field without a number keeps the stored value.
    settings.setFirstNumberNumerate(numeratePanelNumber(firstNumber_, settings.firstNumberNumerate()));
    settings.setStepNumberNumerate(numeratePanelNumber(step_, settings.stepNumberNumerate()));
    settings.setSuffixTextNumerate(suffix_->text());
    settings.setPrefixTextNumerate(prefix_->text());
    // The default is taken before the run: a first number the run advances is not part of it.
    CLVNumerate applicationDefault = settings;
    // Only the copy is cleared; the document's own settings are marked as used just below.
    applicationDefault.setNumerateUsedOnce(false);
    if (defaults_)
        defaults_->setDefaultNumerate(applicationDefault);
    settings.setNumerateUsedOnce(true);

    UndoManager &undo = document.undoManager();
    // The run and its name are one step, also where no event opened a group.
    const bool ownGroup = !undo.groupsByEvent() && undo.groupingLevel() == 0;
    // When the undo manager groups by event, or a group is already open, the run simply joins that
    // group.
    if (ownGroup)
        undo.beginUndoGrouping();
    settings.numerateDocument(document);
    undo.setActionName(numeratePanelText(kAutoNumerateActionName));
    // The saved flag pairs this with the begin above. Testing the grouping level again would count
    // the group opened here.
    if (ownGroup)
        undo.endUndoGrouping();
    accept();

    if (defaults_) {
        // Taken after the run, unlike the default. If the run moved the first number from 1 to 6,
        // Repeat goes on from 6 while the default still says 1.
        defaults_->setLastRunNumerate(settings);
        // The drawing is held weakly: a Repeat offered after the drawing closed does nothing. The
        // application's settings defaults outlive the menus that keep the Repeat.
        const std::weak_ptr<CLVDocument> target = document.weak_from_this();
        // A local copy lets the functions below capture the pointer itself and not the panel,
        // which may be gone when Repeat is chosen.
        const DocumentSettingsDefaults *defaults = defaults_;
        defaults_->logRepeat(
            [target, defaults] {
                // Locking holds the drawing alive until the repeat has finished.
                const std::shared_ptr<CLVDocument> drawing = target.lock();
                // The last run is looked up when Repeat is chosen, so it is the one the defaults
                // hold at that time, not a copy from when the Repeat was logged.
                if (const CLVNumerate *lastRun = defaults->lastRunNumerate(); drawing && lastRun)
                    repeatNumerate(*drawing, *lastRun);
            },
            [target, defaults] { return repeatNumerateEnabled(target.lock().get(), defaults->lastRunNumerate()); },
            numeratePanelText(kAutoNumerateActionName));
    }
}

// Carries over only the numbers and the two texts. Target, choice, sequence, reference and the
// check box settings are those the drawing has now.
void CLVNumeratePanel::repeatNumerate(CLVDocument &document, const CLVNumerate &lastRun)
{
    CLVNumerate &settings = document.clvNumerate();
    settings.setFirstNumberNumerate(lastRun.firstNumberNumerate());
    settings.setStepNumberNumerate(lastRun.stepNumberNumerate());
    settings.setSuffixTextNumerate(lastRun.suffixTextNumerate());
    settings.setPrefixTextNumerate(lastRun.prefixTextNumerate());
    settings.numerateDocument(document);
    document.undoManager().setActionName(numeratePanelText(kAutoNumerateActionName));
}

// Needs a recorded run and a selection in the drawing, whatever the stored choice of graphics is.
// A closed drawing arrives as null and gives false.
bool CLVNumeratePanel::repeatNumerateEnabled(const CLVDocument *document, const CLVNumerate *lastRun)
{
    return lastRun && numeratePanelHasSelection(document);
}

} // namespace velloran
