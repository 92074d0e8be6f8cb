/*
 * Edits the ruler style of the inspected drawing's window or, when there is no such ruler, the
 * default style. A control's change runs through editTarget, which alters a copy of the current
 * target and hands it to applyStyle; that puts it on the window's ruler with an undo step, or into
 * the defaults. Data flows back through syncPanel, which sets the controls under a holdoff so that
 * they don't report their new values as edits. Thickness changes and named styles rebuild the
 * rulers, other changes redraw them. The named styles popup relies on its last two items being
 * Save and Remove.
 */
#include "ui/ruler/CLVRulerPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/UndoManager.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/ruler/CLVDocumentRuler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

const QString kRulerPanelName = QStringLiteral("Ruler Style");
const QString kRulerPanelAutosaveName = QStringLiteral("CLVRulersPanel");
constexpr double kRulerPanelMinHeight = 142;
constexpr double kRulerPanelMidHeight = 240;
constexpr double kRulerPanelMaxHeight = 298;
// Sliders move in hundredths of the fine scale's unit.
constexpr double kRulerSliderSteps = 100;

const QString &rulerSaveTitle()
{
    static const QString title = clvLocalizedString(QStringLiteral("Save"));
    return title;
}

const QString &rulerRemoveTitle()
{
    static const QString title = clvLocalizedString(QStringLiteral("Remove"));
    return title;
}

WindowContext *rulerWindowOfDocument(const CLVDocument &document)
{
    return WindowContext::ofHost(document.graphicController());
}

CLVDocumentRuler *rulerOfWindow(const WindowContext &window)
{
    return triadMemberAs<CLVDocumentRuler>(window.triadMember(TriadRole::Ruler));
}

// Shows or hides the window's rulers as its drawing's pages spec says.
void setRulerOnAsPagesSay(const WindowContext &window)
{
    DocumentWindowParts *parts = window.controller().windowParts();
    if (DrawingSettingsWindow *settings = parts ? parts->drawingSettingsWindow() : nullptr)
        settings->setRulerOn();
}

void setRulerPopupItemEnabled(QComboBox *popup, int index, bool enabled)
{
    // A combo box has a standard item model unless it is given another; with another model, or an
    // index out of range, nothing is changed.
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    if (QStandardItem *item = model ? model->item(index) : nullptr)
        item->setEnabled(enabled);
}

} // namespace

CLVRulerPanel::CLVRulerPanel(CLVPanelServices services) : CLVPanel(std::move(services)) {}

CLVRulerPanel::~CLVRulerPanel()
{
    syncManager().forget(this);
    // The dialog is a child of the palette's window and may have been deleted along with it, hence
    // the test.
    if (saveNamedDialog_)
        delete saveNamedDialog_.data();
}

const PanelIdentity &CLVRulerPanel::identity() const
{
    static const PanelIdentity identity{kRulerPanelName,       9616000,
                                        kRulerPanelMinHeight,  kRulerPanelMidHeight,
                                        kRulerPanelMaxHeight,  QStringLiteral("rulerStyle.htm")};
    return identity;
}

// The factory style, built afresh here, as against defaultPanelTarget, which gives the default
// style as it now stands after edits.
std::optional<PlistDictionary> CLVRulerPanel::defaultDefault() const
{
    return CLVRulerStyle::initDefaultDefault().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVRulerPanel::defaultPanelTarget() const
{
    return defaultRulerStyle().propertyListRepresentation();
}

void CLVRulerPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loading starts from the factory style and not from the present defaults, so whatever the
    // dictionary leaves alone gets its factory value.
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    style.loadPropertyListRepresentation(dictionary);
    copyRulerStyleAttributes(defaultRulerStyle(), style);
}

void CLVRulerPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    CLVRulerStyle style = CLVRulerStyle::initDefaultDefault();
    // Without a dictionary the factory style itself becomes the default.
    if (dictionary)
        style.loadPropertyListRepresentation(*dictionary);
    defaultRulerStyle() = style;
}

WindowContext *CLVRulerPanel::inspectedWindow()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? rulerWindowOfDocument(*document) : nullptr;
}

CLVDocumentRuler *CLVRulerPanel::inspectedRuler()
{
    WindowContext *window = inspectedWindow();
    return window ? rulerOfWindow(*window) : nullptr;
}

// Returns a copy: changing it has no effect until it is handed to applyStyle. The choice between
// ruler and defaults is made anew on every call, so it follows the inspected document.
CLVRulerStyle CLVRulerPanel::panelTarget()
{
    if (CLVDocumentRuler *ruler = inspectedRuler())
        return ruler->rulerStyle();
    return defaultRulerStyle();
}

// --- window ------------------------------------------------------------------------------------------

QWidget *CLVRulerPanel::makeWindow()
{
    auto *panel = new QWidget;
    preparePanelWindow(panel, kRulerPanelAutosaveName);
    panel->setWindowTitle(clvLocalizedString(kRulerPanelName));

    namedPopup_ = new QComboBox(panel);
    tickPopup_ = new QComboBox(panel);
    backgroundBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Background")), panel);
    borderBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Border")), panel);
    autoBox_ = new QCheckBox(clvLocalizedString(QStringLiteral("Automatic Light/Dark")), panel);
    textWell_ = new CLVColorWell(panel);
    fillWell_ = new CLVColorWell(panel);
    borderWell_ = new CLVColorWell(panel);
    heightSlider_ = new QSlider(Qt::Horizontal, panel);
    widthSlider_ = new QSlider(Qt::Horizontal, panel);
    weightSlider_ = new QSlider(Qt::Horizontal, panel);
    heightField_ = new QLineEdit(panel);
    widthField_ = new QLineEdit(panel);
    weightField_ = new QLineEdit(panel);

    auto *form = new QFormLayout(panel);
    form->addRow(clvLocalizedString(QStringLiteral("Styles")), namedPopup_);
    form->addRow(clvLocalizedString(QStringLiteral("Ticks")), tickPopup_);
    form->addRow(backgroundBox_, fillWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Labels")), textWell_);
    form->addRow(autoBox_);
    form->addRow(borderBox_, borderWell_);
    form->addRow(clvLocalizedString(QStringLiteral("Height")), heightSlider_);
    form->addRow(QString(), heightField_);
    form->addRow(clvLocalizedString(QStringLiteral("Width")), widthSlider_);
    form->addRow(QString(), widthField_);
    form->addRow(clvLocalizedString(QStringLiteral("Weight")), weightSlider_);
    form->addRow(QString(), weightField_);

    // The popups' activated and the boxes' clicked signals come from the user's own action, not
    // from setting an index or a check mark in code. The sliders' valueChanged comes from both,
    // which is why syncPanel blocks it.
    QObject::connect(namedPopup_, &QComboBox::activated, this, [this](int index) { namedPopupAction(index); });
    QObject::connect(tickPopup_, &QComboBox::activated, this, [this](int index) {
        const QString title = tickPopup_->itemText(index);
        editTarget([&](CLVRulerStyle &style) { style.tickPattern().setTickPatternStyle(CLVTickPattern::tickPatternFromString(title, true)); },
                   false, "Change Ruler Ticks");
    });
    QObject::connect(backgroundBox_, &QCheckBox::clicked, this, [this](bool on) {
        editTarget([on](CLVRulerStyle &style) { style.setRulerHasBackgroundColor(on); }, false, "Change Ruler Background");
    });
    // The new mode is taken from the style and not from the box's state. Automatic mode has a say
    // in the label colour, so this edit asks for the text colour update as the text well does.
    QObject::connect(autoBox_, &QCheckBox::clicked, this, [this] {
        editTarget([](CLVRulerStyle &style) { style.setAutoLightDarkMode(!style.autoLightMode()); }, false,
                   "Change Ruler Automatic Light Dark Mode", true);
    });
    QObject::connect(borderBox_, &QCheckBox::clicked, this, [this](bool on) {
        editTarget([on](CLVRulerStyle &style) { style.setRulerHasBorder(on); }, false, "Change Ruler Has Border");
    });
    fillWell_->setPickHandler([this](const Color &color) {
        editTarget([&](CLVRulerStyle &style) { style.setRulerBackgroundColor(color); }, false, "Change Ruler Fill Color");
    });
    textWell_->setPickHandler([this](const Color &color) {
        editTarget([&](CLVRulerStyle &style) { style.setRulerTextColor(color); }, false, "Change Ruler Text Color", true);
    });
    borderWell_->setPickHandler([this](const Color &color) {
        editTarget([&](CLVRulerStyle &style) { style.setRulerBorderColor(color); }, false, "Change Ruler Border Color");
    });
    // Gives the field's number converted from the fine scale's units, or nothing for text that is
    // no number in the user's locale. The finiteness test is needed because the locale's parser
    // also accepts words for infinity and not-a-number. With no value the callers make no edit.
    const auto fieldPoints = [this](QLineEdit *field) -> std::optional<double> {
        bool ok = false;
        const double value = QLocale().toDouble(field->text().trimmed(), &ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return scaleFromTargetUnits(value);
    };
    // The inverse of the scaling in syncPanel: position 150 stands for 1.5 units, which is then
    // converted from the target units.
    const auto sliderPoints = [this](int value) { return scaleFromTargetUnits(value / kRulerSliderSteps); };
    // The helper lambdas are captured by copy, since they are locals of this method and the
    // signals arrive after it has returned.
    QObject::connect(heightSlider_, &QSlider::valueChanged, this, [=, this](int value) { thicknessAction(sliderPoints(value), false); });
    QObject::connect(widthSlider_, &QSlider::valueChanged, this, [=, this](int value) { thicknessAction(sliderPoints(value), true); });
    // Finishing means Return or loss of focus, so a half-typed number isn't applied.
    QObject::connect(heightField_, &QLineEdit::editingFinished, this, [=, this] {
        if (const std::optional<double> points = fieldPoints(heightField_))
            thicknessAction(*points, false);
    });
    QObject::connect(widthField_, &QLineEdit::editingFinished, this, [=, this] {
        if (const std::optional<double> points = fieldPoints(widthField_))
            thicknessAction(*points, true);
    });
    const auto weightAction = [this](double points) {
        // The palette's own range: a weight outside it would hide the ticks under the border.
        const double weight = std::clamp(points, 0.0, kRulerMaxBorderWeight);
        editTarget([weight](CLVRulerStyle &style) { style.setRulerBorderWeight(weight); }, false, "Change Ruler Weight",
                   false, true);
    };
    QObject::connect(weightSlider_, &QSlider::valueChanged, this, [=](int value) { weightAction(sliderPoints(value)); });
    QObject::connect(weightField_, &QLineEdit::editingFinished, this, [=, this] {
        if (const std::optional<double> points = fieldPoints(weightField_))
            weightAction(*points);
    });
    return panel;
}

void CLVRulerPanel::windowDidLoad()
{
    // Both popups have to be filled before syncPanel, which finds their current items by text and
    // the Save and Remove items by position.
    tickPopup_->addItems(CLVTickPattern::tickPatternNoLogNameStrings());
    buildRulerSaveAndNamePopup();
    syncPanel();
}

void CLVRulerPanel::deactivateAllColorWells()
{
    for (CLVColorWell *well : {textWell_, fillWell_, borderWell_}) {
        // The wells are null until the window has been made.
        if (well)
            well->deactivate();
    }
}

// --- synchronising -----------------------------------------------------------------------------------

void CLVRulerPanel::syncPanel()
{
    // Before the window is made there are no controls to set.
    if (!tickPopup_)
        return;
    // The formatters are brought up to date first, because the fields below are written through
    // them.
    fineScale().syncFormatters();
    // While the holdoff is set editTarget returns at once, so nothing a control emits during the
    // sync can be applied as an edit. It has to be released at the end of this method, or the
    // palette would stay deaf to the user.
    setHoldoffSync(true);
    const CLVRulerStyle target = panelTarget();
    const bool automatic = target.autoLightMode();
    const auto show = [this](QSlider *slider, QLineEdit *field, double points, double maximum) {
        const QSignalBlocker sliderBlocker(slider);
        // The range is set before the value, because a slider clamps its value to the range it
        // has. With 100 steps to a unit, 0.254 units goes to position 25 while the field is given
        // the unrounded value; were the slider's signal let through, the rounded 0.25 could come
        // back as an edit.
        slider->setRange(0, int(std::lround(scaleToTargetUnits(maximum) * kRulerSliderSteps)));
        slider->setValue(int(std::lround(scaleToTargetUnits(points) * kRulerSliderSteps)));
        field->setText(formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(points)));
    };
    {
        const QSignalBlocker backgroundBlocker(backgroundBox_);
        const QSignalBlocker borderBlocker(borderBox_);
        const QSignalBlocker autoBlocker(autoBox_);
        const QSignalBlocker tickBlocker(tickPopup_);
        // In automatic mode the background shows as on and can't be changed, whatever the style's
        // own flag says. The flag itself is not altered, so it shows again when the mode is turned
        // off.
        backgroundBox_->setChecked(automatic || target.rulerHasBackgroundColor());
        backgroundBox_->setEnabled(!automatic);
        fillWell_->setEnabled(!automatic && target.rulerHasBackgroundColor());
        // The fallback colours here and below are for display in the wells; they aren't written
        // into the style.
        fillWell_->setColor(target.rulerBackgroundColor().value_or(Color::gray(1)));
        textWell_->setEnabled(!automatic);
        textWell_->setColor(target.rulerTextColor().value_or(Color::gray(0)));
        autoBox_->setChecked(automatic);
        borderBox_->setChecked(target.rulerHasBorder());
        borderBox_->setEnabled(!automatic);
        borderWell_->setEnabled(!automatic && target.rulerHasBorder());
        borderWell_->setColor(target.rulerBorderColor().value_or(kRulerSystemGrey));
        // A logarithmic pattern is not offered: nothing is selected then.
        tickPopup_->setCurrentIndex(tickPopup_->findText(
            CLVTickPattern::tickPatternName(target.tickPattern().tickPatternStyle(), true).value_or(QString())));
        // The pattern's number is tested against the count of offered names: with four names,
        // patterns 0 to 3 can stay selected, and 4 or above clears the popup.
        if (qsizetype(target.tickPattern().tickPatternStyle()) >= CLVTickPattern::tickPatternNoLogNameStrings().size())
            tickPopup_->setCurrentIndex(-1);
    }
    show(heightSlider_, heightField_, target.heightHorizontalRuler(), kRulerMaxThickness);
    show(widthSlider_, widthField_, target.widthVerticalRuler(), kRulerMaxThickness);
    show(weightSlider_, weightField_, target.rulerWeight(), kRulerMaxBorderWeight);
    syncNamedRulerStylesPopup();
    setHoldoffSync(false);
}

// --- editing -----------------------------------------------------------------------------------------

void CLVRulerPanel::editTarget(const std::function<void(CLVRulerStyle &)> &change, bool rebuild, const char *undoName,
                               bool softTextColor, bool flush)
{
    // Edits are dropped while the palette is hidden and while syncPanel is setting the controls.
    if (!isPanelVisible() || holdoffSync())
        return;
    // The change is made on a copy, so the ruler still holds its old style when
    // applyStyleToDocument reads it for the undo step.
    CLVRulerStyle copy = panelTarget();
    change(copy);
    applyStyle(copy, rebuild);
    if (softTextColor) {
        // Runs after the style is in place, so that the update sees the new colours. When the
        // defaults are being edited there is no ruler to update.
        if (CLVDocumentRuler *ruler = inspectedRuler())
            ruler->softUpdateRulerTextColor();
    }
    // Named after the change has been applied, since that is when the undo step is registered.
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    if (flush)
        syncManagerFlush();
}

void CLVRulerPanel::thicknessAction(double points, bool vertical)
{
    // Slider and field both come through here, so a typed number beyond the limits is brought to
    // the nearest one: a negative entry becomes 0.
    const double thickness = std::clamp(points, 0.0, kRulerMaxThickness);
    editTarget(
        [=](CLVRulerStyle &style) {
            // The rebuild flag passed below is true because a new thickness moves the views and
            // changes the room the layout leaves for them; a redraw would not be enough.
            if (vertical)
                style.setWidthVerticalRuler(thickness);
            else
                style.setHeightHorizontalRuler(thickness);
        },
        true, vertical ? "Change Ruler Width" : "Change Ruler Height", false, true);
}

void CLVRulerPanel::applyRulerStyle(const CLVRulerStyle &style) { applyStyle(style, false); }

void CLVRulerPanel::applyAndRebuildRulerStyle(const CLVRulerStyle &style) { applyStyle(style, true); }

// Tries the inspected document first. With no document, or with one whose window has no ruler, the
// style goes to the defaults, and no undo step is registered here. Either way a sync is requested,
// so the controls show what was really stored, including clamped values.
void CLVRulerPanel::applyStyle(const CLVRulerStyle &style, bool rebuild)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (document && applyStyleToDocument(*document, style, rebuild)) {
        requestSync();
        return;
    }
    copyRulerStyleAttributes(defaultRulerStyle(), style);
    requestSync();
}

bool CLVRulerPanel::applyStyleToDocument(CLVDocument &document, const CLVRulerStyle &style, bool rebuild)
{
    WindowContext *window = rulerWindowOfDocument(document);
    CLVDocumentRuler *ruler = window ? rulerOfWindow(*window) : nullptr;
    // Refused before anything is touched, so that applyStyle can fall back to the defaults.
    if (!ruler)
        return false;
    // Has to be read before setRulerStyle below replaces it.
    const CLVRulerStyle previous = ruler->rulerStyle();
    // The inverse goes to this drawing's window, whichever window the palette inspects by then.
    const std::weak_ptr<CLVDocument> weak = document.weak_from_this();
    // Undoing runs this same method, which registers its own inverse, and that makes redo work:
    // going from thickness 20 to 30 records 20, and undoing it applies 20 and records 30. The
    // rebuild flag is carried along, since a thickness needs the rebuild in both directions. The
    // weak pointer keeps the undo step from holding the document alive.
    document.undoManager().registerUndo(this, [this, weak, previous, rebuild] {
        if (const std::shared_ptr<CLVDocument> target = weak.lock())
            applyStyleToDocument(*target, previous, rebuild);
        requestSync();
    });
    // This redraws nothing by itself; the block below does so, if the rulers are shown. Hidden
    // rulers just keep the new style.
    ruler->setRulerStyle(style);
    {
        const bool shown = document.pagesSpec().displayRulers();
        if (rebuild && shown) {
            // Turned off and on again, the rulers are made anew at their new thickness.
            CLVPagesSpec pages = document.pagesSpec();
            // The window reads the document's pages spec, so the spec has to be set before each
            // call to setRulerOnAsPagesSay. The flag ends as it began, on, and the rest of the
            // spec is unchanged.
            pages.setDisplayRulers(false);
            document.setPagesSpec(pages);
            setRulerOnAsPagesSay(*window);
            pages.setDisplayRulers(true);
            document.setPagesSpec(pages);
            setRulerOnAsPagesSay(*window);
        } else if (shown) {
            ruler->invalidateGraphicRulers();
        }
    }
    return true;
}

// --- named styles ------------------------------------------------------------------------------------

NamedRulerStyles &CLVRulerPanel::namedRulerStyles()
{
    // The named styles are built at first use and kept from then on, so changes made through the
    // palette aren't overwritten by a second build.
    if (!namedBuilt_) {
        named_.constructLocalNamedRulerStyles();
        namedBuilt_ = true;
    }
    return named_;
}

// Lays the popup out as names, a separator if there are names, then Save and Remove. The separator
// counts as an item: two names take 0 and 1, the separator 2, Save 3 and Remove 4; with no names
// Save is 0 and Remove 1. Other methods find the two commands by counting from the end, so nothing
// may be added after them. Refilling loses the current item, so a sync has to follow.
void CLVRulerPanel::buildRulerSaveAndNamePopup()
{
    if (!namedPopup_)
        return;
    const QSignalBlocker blocker(namedPopup_);
    namedPopup_->clear();
    const QStringList names = namedRulerStyles().currentNames();
    namedPopup_->addItems(names);
    if (!names.isEmpty())
        namedPopup_->insertSeparator(namedPopup_->count());
    namedPopup_->addItem(rulerSaveTitle());
    namedPopup_->addItem(rulerRemoveTitle());
}

void CLVRulerPanel::syncNamedRulerStylesPopup()
{
    if (!namedPopup_)
        return;
    const QSignalBlocker blocker(namedPopup_);
    const int save = namedPopup_->count() - 2;
    const int remove = namedPopup_->count() - 1;
    // A style is recognised by comparison with the saved ones, not by the name last picked, so
    // editing a control by hand can move the popup off a name or onto one.
    const CLVRulerStyle *matching = namedRulerStyles().styleMatching(panelTarget());
    if (matching) {
        // Remembered for removeRulerStyleAction. It isn't cleared when nothing matches, but the
        // Remove item is disabled then.
        nameOfCurrentSelection_ = matching->nameRulerStyle().value_or(QString());
        namedPopup_->setCurrentIndex(namedPopup_->findText(nameOfCurrentSelection_));
    } else {
        // Save can be the item on show and still be chosen, since activated is also sent when the
        // current item is picked again.
        namedPopup_->setCurrentIndex(save);
    }
    // Exactly one of the two commands is enabled: a style already saved can be removed, an unsaved
    // one can be saved.
    setRulerPopupItemEnabled(namedPopup_, save, !matching);
    setRulerPopupItemEnabled(namedPopup_, remove, matching != nullptr);
}

void CLVRulerPanel::namedPopupAction(int index)
{
    const int count = namedPopup_->count();
    // The commands are told apart by position and not by text, so a style that happens to be named
    // like one of them is still selected as a style.
    if (index == count - 2)
        saveRulerStyleAction();
    else if (index == count - 1)
        removeRulerStyleAction();
    else
        selectRulerStyleAction(namedPopup_->itemText(index));
}

void CLVRulerPanel::selectRulerStyleAction(const QString &name)
{
    const CLVRulerStyle *style = namedRulerStyles().styleNamed(name);
    // An item text that names no style, or a style that is gone, changes nothing.
    if (!style)
        return;
    // The copy makes the applied style independent of the list of named styles that the pointer
    // leads into. It is applied with a rebuild, since a saved style may bring other thicknesses.
    const CLVRulerStyle copy = *style;
    applyAndRebuildRulerStyle(copy);
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QStringLiteral("Change Ruler Style")));
}

void CLVRulerPanel::saveRulerStyleAction()
{
    // The dialog is made once and used again. Its signal is connected here and not at each
    // opening, or one name would be added several times over.
    if (!saveNamedDialog_) {
        saveNamedDialog_ = new QInputDialog(window());
        saveNamedDialog_->setWindowModality(Qt::WindowModal);
        saveNamedDialog_->setComboBoxEditable(true);
        QObject::connect(saveNamedDialog_, &QInputDialog::textValueSelected, this,
                         [this](const QString &name) { addCurrentDashWithName(name.trimmed()); });
    }
    saveNamedDialog_->setWindowTitle(clvLocalizedString(QStringLiteral("Ruler Style")));
    saveNamedDialog_->setLabelText(clvLocalizedString(QStringLiteral("Name:")));
    // Refreshed at each opening, because styles may have been added or removed since. The box is
    // editable, so the user can pick an existing name or type a new one.
    saveNamedDialog_->setComboBoxItems(currentDashNames());
    saveNamedDialog_->setTextValue(QString());
    // Returns at once; the name comes later through textValueSelected, if the dialog is accepted.
    saveNamedDialog_->open();
}

void CLVRulerPanel::addCurrentDashWithName(const QString &name)
{
    // Saves the target as it is when the name arrives, not as it was when the dialog opened.
    const NamedRulerStyles::Change change = namedRulerStyles().addCurrentWithName(panelTarget(), name);
    if (change == NamedRulerStyles::Change::Beep) {
        beep();
        return;
    }
    if (change == NamedRulerStyles::Change::Nothing)
        return;
    // The rebuild must come before the sync, which looks the new name up in the popup to make it
    // current.
    buildRulerSaveAndNamePopup();
    syncNamedRulerStylesPopup();
}

void CLVRulerPanel::removeRulerStyleAction()
{
    // An empty name is turned away before the list is asked. On a refusal the name and the popup
    // stay as they were.
    if (nameOfCurrentSelection_.isEmpty()
        || namedRulerStyles().removeStyleNamed(nameOfCurrentSelection_) == NamedRulerStyles::Change::Beep) {
        beep();
        return;
    }
    // Cleared before the sync, which fills it again if another saved style matches. The ruler
    // keeps its look: removal takes the name off the list and leaves the target alone.
    nameOfCurrentSelection_.clear();
    buildRulerSaveAndNamePopup();
    syncNamedRulerStylesPopup();
}

} // namespace velloran
