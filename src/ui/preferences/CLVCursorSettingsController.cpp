/*
 * Runs the window-modal sheet that edits the cursor settings on a working copy and hands them to
 * the application delegate on OK. Opening loads working_, fills the pop-ups and records what
 * Cancel must restore. From then on a control's signal goes through an action or a small lambda to
 * edit, which changes working_, refreshes the controls through syncCursorSettingsSheet and sets
 * changed_. That refresh sets off some of the same signals again, so syncing_ marks it and their
 * handlers stay out. OK and Cancel both finish with endSheet, after which edits do nothing until
 * the next opening.
 */
#include "ui/preferences/CLVCursorSettingsController.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "attributes/ColorText.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/preferences/SheetColorWells.h"
#include "ui/preferences/SheetNumberFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The sliders reach 25 to 300 %; the fields take 10 to 500.
constexpr int kCursorWidthSliderLow = 25;
constexpr int kCursorWidthSliderHigh = 300;

QSlider *cursorWidthSlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(kCursorWidthSliderLow, kCursorWidthSliderHigh);
    return slider;
}

} // namespace

CLVCursorSettingsController::CLVCursorSettingsController(CLVAppDelegate &delegate, Services services, QWidget *parent)
    : QDialog(parent), delegate_(delegate), services_(std::move(services))
{
    setObjectName(QStringLiteral("CLVCursorSettings"));
    setWindowTitle(tr("Cursor Settings"));
    primaryColorCursorSettingsPref = new QPushButton(this);
    primaryDashedCheckbox = new QCheckBox(tr("Dashed"), this);
    primaryWidthSlider = cursorWidthSlider(this);
    primaryWidthTextField = new QLineEdit(this);
    secondaryColorCursorSettingsPref = new QPushButton(this);
    secondaryDashedCheckbox = new QCheckBox(tr("Dashed"), this);
    secondaryWidthSlider = cursorWidthSlider(this);
    secondaryWidthTextField = new QLineEdit(this);
    readOutsCheckbox = new QCheckBox(tr("Show Read Outs"), this);
    onlyWithRulerCheckbox = new QCheckBox(tr("Only With Ruler"), this);
    extendCursorCursorPopUp = new QComboBox(this);
    readOutPositionPopUp = new QComboBox(this);
    drawContrastCheckbox = new QCheckBox(tr("Contrast Line"), this);
    contrastColorCursorSettingsPref = new QPushButton(this);
    textReadOutColorCursorSettingsPref = new QPushButton(this);
    backgroundReadoutColorCursorSettingsPref = new QPushButton(this);
    textCursorSystemAccentCheckbox = new QCheckBox(tr("System Accent Color"), this);
    textCursorColorSettingsPref = new QPushButton(this);
    okButton = new QPushButton(tr("OK"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    helpButton = new QPushButton(tr("Help"), this);
    okButton->setDefault(true);
    primaryWidthTextField->setObjectName(QStringLiteral("primaryWidthTextField"));
    secondaryWidthTextField->setObjectName(QStringLiteral("secondaryWidthTextField"));
    okButton->setObjectName(QStringLiteral("okCursorSettings"));

    auto *grid = new QGridLayout;
    int row = 0;
    const auto lineRow = [&](const QString &title, QPushButton *well, QCheckBox *dashed, QSlider *slider, QLineEdit *field) {
        grid->addWidget(new QLabel(title, this), row, 0);
        grid->addWidget(well, row, 1);
        grid->addWidget(dashed, row, 2);
        grid->addWidget(slider, row, 3);
        grid->addWidget(field, row, 4);
        ++row;
    };
    lineRow(tr("Primary:"), primaryColorCursorSettingsPref, primaryDashedCheckbox, primaryWidthSlider, primaryWidthTextField);
    lineRow(tr("Secondary:"), secondaryColorCursorSettingsPref, secondaryDashedCheckbox, secondaryWidthSlider,
            secondaryWidthTextField);
    auto *form = new QFormLayout;
    auto *contrastRow = new QHBoxLayout;
    contrastRow->addWidget(drawContrastCheckbox);
    contrastRow->addWidget(contrastColorCursorSettingsPref);
    contrastRow->addStretch();
    form->addRow(contrastRow);
    form->addRow(tr("Pointer:"), extendCursorCursorPopUp);
    auto *readOutRow = new QHBoxLayout;
    readOutRow->addWidget(readOutsCheckbox);
    readOutRow->addWidget(onlyWithRulerCheckbox);
    readOutRow->addStretch();
    form->addRow(readOutRow);
    form->addRow(tr("Read Out Position:"), readOutPositionPopUp);
    auto *readOutColours = new QHBoxLayout;
    readOutColours->addWidget(new QLabel(tr("Text"), this));
    readOutColours->addWidget(textReadOutColorCursorSettingsPref);
    readOutColours->addWidget(new QLabel(tr("Background"), this));
    readOutColours->addWidget(backgroundReadoutColorCursorSettingsPref);
    readOutColours->addStretch();
    form->addRow(tr("Read Out Colors:"), readOutColours);
    auto *textCursorRow = new QHBoxLayout;
    textCursorRow->addWidget(textCursorSystemAccentCheckbox);
    textCursorRow->addWidget(textCursorColorSettingsPref);
    textCursorRow->addStretch();
    form->addRow(tr("Text Cursor:"), textCursorRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Binds a box to one bool of the settings through a member pointer. The inner lambda copies
    // field because it runs long after the constructor has returned. setChecked emits toggled too,
    // so without the syncing_ test a sync would start another edit from inside itself.
    const auto flagBox = [this](QCheckBox *box, bool CLVCursorSettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            if (!syncing_)
                edit([field, on](CLVCursorSettings &settings) { settings.*field = on; });
        });
    };
    flagBox(primaryDashedCheckbox, &CLVCursorSettings::primaryDashed);
    flagBox(secondaryDashedCheckbox, &CLVCursorSettings::secondaryDashed);
    flagBox(readOutsCheckbox, &CLVCursorSettings::readOuts);
    flagBox(onlyWithRulerCheckbox, &CLVCursorSettings::readOutsOnlyWithRuler);
    flagBox(drawContrastCheckbox, &CLVCursorSettings::drawContrast);
    flagBox(textCursorSystemAccentCheckbox, &CLVCursorSettings::systemAccentTextCursor);
    // valueChanged also comes from setValue during a sync, with the value already limited to the
    // slider's range. Unguarded, a typed 500 % would come back here as 300 and cut the width from
    // 5 to 3.
    connect(primaryWidthSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!syncing_)
            primaryWidthCursorSettingsAction(value);
    });
    connect(secondaryWidthSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!syncing_)
            secondaryWidthCursorSettingsAction(value);
    });
    // editingFinished does not come from setText, so no syncing_ test is needed. It waits for
    // Return or the loss of focus, which keeps a half-typed number from being limited and
    // rewritten while the user is still typing.
    connect(primaryWidthTextField, &QLineEdit::editingFinished, this,
            [this] { primaryWidthCursorSettingsAction(sheetFieldNumber(primaryWidthTextField->text())); });
    connect(secondaryWidthTextField, &QLineEdit::editingFinished, this,
            [this] { secondaryWidthCursorSettingsAction(sheetFieldNumber(secondaryWidthTextField->text())); });
    // activated is emitted for a user's choice, not for clear, addItems or setCurrentIndex, so
    // filling and syncing the pop-up cannot start an edit. The item's text is turned into the
    // stored kind, so the setting does not depend on the order of the items.
    connect(extendCursorCursorPopUp, &QComboBox::activated, this, [this](int index) {
        const std::int32_t kind = CLVCursorSettings::extendedCursorCursorFromName(extendCursorCursorPopUp->itemText(index), true);
        edit([kind](CLVCursorSettings &settings) { settings.extendedCursorCursor = kind; });
    });
    connect(readOutPositionPopUp, &QComboBox::activated, this, [this](int index) {
        const std::int32_t position = CLVCursorSettings::readOutPositionFromName(readOutPositionPopUp->itemText(index), true);
        edit([position](CLVCursorSettings &settings) { settings.readOutPosition = position; });
    });
    const auto well = [this](QPushButton *button, void (CLVCursorSettingsController::*action)(const Color &)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, action] { chooseColor(button, [this, action](const Color &color) { (this->*action)(color); }); });
    };
    well(primaryColorCursorSettingsPref, &CLVCursorSettingsController::primaryColorCursorSettingsAction);
    well(secondaryColorCursorSettingsPref, &CLVCursorSettingsController::secondaryColorCursorSettingsAction);
    well(contrastColorCursorSettingsPref, &CLVCursorSettingsController::contrastColorAction);
    well(textReadOutColorCursorSettingsPref, &CLVCursorSettingsController::textReadOutColorAction);
    well(backgroundReadoutColorCursorSettingsPref, &CLVCursorSettingsController::backgroundReadOutColorAction);
    well(textCursorColorSettingsPref, &CLVCursorSettingsController::textCursorColorAction);
    connect(okButton, &QPushButton::clicked, this, &CLVCursorSettingsController::okCursorSettingsAction);
    connect(cancelButton, &QPushButton::clicked, this, &CLVCursorSettingsController::cancelCursorSettingsAction);
    connect(helpButton, &QPushButton::clicked, this, &CLVCursorSettingsController::helpCursorSettingsAction);
}

CLVCursorSettingsController::~CLVCursorSettingsController() = default;

// Starts a fresh editing session. While the sheet is visible a second call only raises it, because
// reloading would throw away the edits in working_ and replace the state kept for Cancel.
void CLVCursorSettingsController::runCursorSettingsSheet(QWidget *window)
{
    if (isVisible()) {
        raise();
        return;
    }
    CLVCursorSettings settings;
    settings.loadPropertyListRepresentation(delegate_.getDefaultCursorSettingsProperties());
    working_ = settings;
    syncing_ = true;
    // The lists are rebuilt before the sync below, which picks the current items by searching them
    // for the settings' names.
    extendCursorCursorPopUp->clear();
    extendCursorCursorPopUp->addItems(CLVCursorSettings::allExtendedCursorCursorNames());
    readOutPositionPopUp->clear();
    readOutPositionPopUp->addItems(CLVCursorSettings::allReadOutPositionNames());
    syncing_ = false;
    syncCursorSettingsSheet();
    changed_ = false;
    holdOriginalForCancel_ = delegate_.cursorSettingsDefaultProperties();
    const PlistValue stored = delegate_.appStateObjectForKey(QString::fromLatin1(kCursorSettingsDefaultsKey));
    // An entry that is missing or not a dictionary is kept as nullopt, and Cancel then records an
    // empty PlistValue under the key.
    storedAtOpening_ = stored.isDictionary() ? std::optional(stored.toDictionary()) : std::nullopt;
    openSheetOn(*this, window);
}

// Falls back to a fixed blue when no accentColor service was given, since calling an empty
// std::function would throw.
Color CLVCursorSettingsController::accentColor() const
{
    return services_.accentColor ? services_.accentColor() : Color::srgb(0, 0.35, 0.8, 1);
}

// Writes working_ into the controls, never the other way. syncing_ has to stay true from the first
// control to the last, and an early return added in between would leave it true, with the boxes
// and sliders no longer editing anything.
void CLVCursorSettingsController::syncCursorSettingsSheet()
{
    if (!working_)
        return;
    const CLVCursorSettings &settings = *working_;
    syncing_ = true;
    showSheetSwatch(primaryColorCursorSettingsPref, settings.primaryExtendedCursorColor);
    showSheetSwatch(secondaryColorCursorSettingsPref, settings.secondaryExtendedCursorColor);
    showSheetSwatch(contrastColorCursorSettingsPref, settings.contrastColor);
    showSheetSwatch(textReadOutColorCursorSettingsPref, settings.readOutTextColor);
    showSheetSwatch(backgroundReadoutColorCursorSettingsPref, settings.readOutBackgroundColor);
    drawContrastCheckbox->setChecked(settings.drawContrast);
    textCursorSystemAccentCheckbox->setEnabled(true);
    textCursorSystemAccentCheckbox->setChecked(settings.systemAccentTextCursor);
    // While the accent colour is in use the well is disabled and shows that colour.
    // settings.textCursorColor is not touched, so the user's own colour is back as soon as the box
    // is unticked.
    textCursorColorSettingsPref->setEnabled(!settings.systemAccentTextCursor);
    showSheetSwatch(textCursorColorSettingsPref,
                    settings.systemAccentTextCursor ? std::optional(accentColor()) : settings.textCursorColor);
    primaryDashedCheckbox->setChecked(settings.primaryDashed);
    secondaryDashedCheckbox->setChecked(settings.secondaryDashed);
    // A width is a factor and the controls work in percent: 1.25 gives 125. lround keeps a product
    // just under a whole number, such as 28.9999, from being cut to 28. QSlider limits what it is
    // given, so a width of 4 leaves the handle at 300 while the field's text is made from 400.
    primaryWidthSlider->setValue(int(std::lround(settings.primaryWidth * 100)));
    secondaryWidthSlider->setValue(int(std::lround(settings.secondaryWidth * 100)));
    primaryWidthTextField->setText(sheetPercentText(settings.primaryWidth * 100));
    secondaryWidthTextField->setText(sheetPercentText(settings.secondaryWidth * 100));
    readOutsCheckbox->setChecked(settings.readOuts);
    onlyWithRulerCheckbox->setChecked(settings.readOutsOnlyWithRuler);
    // findText gives -1 for a name that is not in the list, and the pop-up then shows nothing
    // chosen.
    extendCursorCursorPopUp->setCurrentIndex(
        extendCursorCursorPopUp->findText(CLVCursorSettings::nameFromExtendedCursorCursor(settings.extendedCursorCursor, true)));
    readOutPositionPopUp->setCurrentIndex(
        readOutPositionPopUp->findText(CLVCursorSettings::nameFromReadOutPosition(settings.readOutPosition, true)));
    syncing_ = false;
}

// The one way to change working_ during a session. The sync follows the change so that the
// controls show the value as stored, not as entered: 700 typed as a width becomes 7, allowedWidth
// holds it to 5, and the field is rewritten from 500. Without a working copy nothing happens and
// changed_ stays as it is.
void CLVCursorSettingsController::edit(const std::function<void(CLVCursorSettings &)> &change)
{
    if (!working_)
        return;
    change(*working_);
    syncCursorSettingsSheet();
    changed_ = true;
}

// When the chooser returns no colour the action is not run, so changed_ is left alone.
void CLVCursorSettingsController::chooseColor(QPushButton *well, const std::function<void(const Color &)> &action)
{
    if (const std::optional<Color> chosen = chooseSheetColor(this, well))
        action(*chosen);
}

void CLVCursorSettingsController::primaryColorCursorSettingsAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.primaryExtendedCursorColor = color; });
}

void CLVCursorSettingsController::secondaryColorCursorSettingsAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.secondaryExtendedCursorColor = color; });
}

void CLVCursorSettingsController::contrastColorAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.contrastColor = color; });
}

void CLVCursorSettingsController::textReadOutColorAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.readOutTextColor = color; });
}

void CLVCursorSettingsController::backgroundReadOutColorAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.readOutBackgroundColor = color; });
}

void CLVCursorSettingsController::textCursorColorAction(const Color &color)
{
    edit([&color](CLVCursorSettings &settings) { settings.textCursorColor = color; });
}

// Takes percent from the slider or the field and stores a factor: 150 becomes 1.5. The limit is
// applied here, so it holds whichever control the number comes from.
void CLVCursorSettingsController::primaryWidthCursorSettingsAction(double percent)
{
    edit([percent](CLVCursorSettings &settings) { settings.primaryWidth = CLVCursorSettings::allowedWidth(percent / 100); });
}

void CLVCursorSettingsController::secondaryWidthCursorSettingsAction(double percent)
{
    edit([percent](CLVCursorSettings &settings) { settings.secondaryWidth = CLVCursorSettings::allowedWidth(percent / 100); });
}

// Stores only if an edit was made, so OK on an untouched sheet leaves the delegate and the
// application state as they were.
void CLVCursorSettingsController::okCursorSettingsAction()
{
    if (changed_ && working_) {
        PlistDictionary properties = working_->propertyListRepresentation();
        properties.insert(QString::fromLatin1(CLVCursorSettings::kUseCursorSettingsKey), PlistValue::string(QStringLiteral("YES")));
        // The order matters: the delegate holds the new dictionary and has it recorded before
        // loadCursorSettings makes it live, and the callback comes last because it has the open
        // drawings choose their pointers from the live settings.
        delegate_.setCursorSettingsDefaultProperties(properties);
        (void)delegate_.recordAppState(PlistValue(properties), QString::fromLatin1(kCursorSettingsDefaultsKey));
        delegate_.loadCursorSettings();
        if (services_.cursorSettingsApplied)
            services_.cursorSettingsApplied();
    }
    // Ends the session before the dialog hides. Hiding can take the focus from a width field, and
    // an editingFinished emitted then finds no working copy and changes nothing.
    endSheet();
    QDialog::accept();
}

// Restores both places recorded at opening, whether or not an edit was made; this has to come
// before endSheet, which clears the records.
void CLVCursorSettingsController::cancelCursorSettingsAction()
{
    // Nothing was applied while the sheet was open, so the live settings stay as they are.
    delegate_.setCursorSettingsDefaultProperties(holdOriginalForCancel_);
    (void)delegate_.recordAppState(storedAtOpening_ ? PlistValue(*storedAtOpening_) : PlistValue(),
                                   QString::fromLatin1(kCursorSettingsDefaultsKey));
    endSheet();
    // The qualified call is needed: a plain reject() would reach the override below, which calls
    // this method again without end.
    QDialog::reject();
}

// QDialog calls this for the Escape key and when the window is closed, so those ways out restore
// the old state just as the Cancel button does.
void CLVCursorSettingsController::reject()
{
    cancelCursorSettingsAction();
}

void CLVCursorSettingsController::endSheet()
{
    working_.reset();
    holdOriginalForCancel_.reset();
    storedAtOpening_.reset();
    changed_ = false;
}

void CLVCursorSettingsController::helpCursorSettingsAction()
{
    (void)openHelpPage(services_.helpPages, QString::fromLatin1(kHelpPage));
}

} // namespace velloran
