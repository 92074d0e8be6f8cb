/*
 * Runs the theme sheet on edited_, a copy of the application's theme that the controls change and
 * OK hands back. Most actions change edited_ or the chosen colour or size and end in
 * syncUIThemeSheet, which first has checkName name the copy after the known theme it equals, or
 * "Custom", and then sets the controls from it. custom_ remembers the last unnamed state, so the
 * user can look at other themes and return to it. Save and Remove write the themes file at once,
 * while the application's own theme changes on OK only. The name pop-up has to be rebuilt after
 * the file changes and before the next sync, which selects an item in it.
 */
#include "ui/preferences/CLVUIThemeController.h"

#include "application/CLVAppDelegate.h"
#include "attributes/ColorText.h"
#include "foundation/LocalizedStrings.h"
#include "ui/preferences/CLVNewUIThemeController.h"
#include "ui/preferences/SheetColorWells.h"
#include "ui/preferences/SheetNumberFields.h"
#include "ui/preferences/ThemeColorPopUp.h"
#include "ui/preferences/UIThemesFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace velloran {

namespace {

// What each item of the name pop-up does, kept in its data.
enum ThemeNameItem { kThemeItemBuiltIn, kThemeItemCustom, kThemeItemStored, kThemeItemSave, kThemeItemRemove };

// Compares the name alone and returns null when it is none of the three. An unset theme name
// equals no string, so it cannot match.
const CLVUserInterfaceTheme *builtInThemeNamed(const QString &name)
{
    for (const CLVUserInterfaceTheme *theme : {&CLVUserInterfaceTheme::bigSurUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::tahoeUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::sierraUserInterfaceTheme()}) {
        if (theme->themeName() == name)
            return theme;
    }
    return nullptr;
}

QString bigSurName()
{
    return QString::fromLatin1(kBigSurThemeName);
}

} // namespace

CLVUIThemeController::CLVUIThemeController(CLVAppDelegate &delegate, Services services, QWidget *parent)
    : QDialog(parent), delegate_(delegate), services_(std::move(services))
{
    setObjectName(QStringLiteral("CLVUITheme"));
    setWindowTitle(tr("User Interface Theme"));
    themeNamePopUp = new QComboBox(this);
    colorPopUp = new QComboBox(this);
    colorWell = new QPushButton(this);
    resetColorButton = new QPushButton(tr("Reset"), this);
    sizePopUp = new QComboBox(this);
    sizeField = new QLineEdit(this);
    handleShapePopUp = new QComboBox(this);
    iconPopUp = new QComboBox(this);
    outlineHandlesCheckbox = new QCheckBox(tr("Outline Handles"), this);
    hideScrollersCheckbox = new QCheckBox(tr("Hide Scrollers"), this);
    okButton = new QPushButton(clvLocalizedString(QStringLiteral("OK")), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    helpButton = new QPushButton(tr("Help"), this);
    themeNamePopUp->setObjectName(QStringLiteral("themeNamePopUp"));
    okButton->setObjectName(QStringLiteral("okUITheme"));

    auto *form = new QFormLayout;
    form->addRow(tr("Theme:"), themeNamePopUp);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorPopUp, 1);
    colorRow->addWidget(colorWell);
    colorRow->addWidget(resetColorButton);
    form->addRow(tr("Color:"), colorRow);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizePopUp, 1);
    sizeRow->addWidget(sizeField);
    form->addRow(tr("Size:"), sizeRow);
    form->addRow(tr("Handles:"), handleShapePopUp);
    form->addRow(tr("Icons:"), iconPopUp);
    form->addRow(outlineHandlesCheckbox);
    form->addRow(hideScrollersCheckbox);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // First load: the edited theme starts as "Big Sur"; the fixed pop-ups are filled once.
    edited_ = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    buildThemeColorPopUp();
    for (const QString &name : CLVUserInterfaceTheme::allUserInterfaceSizes())
        sizePopUp->addItem(name);
    handleShapePopUp->addItems(CLVUserInterfaceTheme::allNamesHandleShape());
    iconPopUp->addItems(CLVUserInterfaceTheme::allNamesIconTheme());

    // activated and clicked report the user's choices only, not setCurrentIndex or setChecked, so
    // syncUIThemeSheet can set these controls without starting the actions again.
    connect(themeNamePopUp, &QComboBox::activated, this, &CLVUIThemeController::nameItemChosen);
    connect(colorPopUp, &QComboBox::activated, this, [this](int item) {
        // The colour's index is read from the item's data and not from its row; syncUIThemeSheet
        // finds the item to select by the same data.
        chooseColorIndex(Index(colorPopUp->itemData(item).toLongLong()));
    });
    connect(sizePopUp, &QComboBox::activated, this, [this](int item) {
        chooseSizeIndex(CLVUserInterfaceTheme::userInterfaceSizeFromName(sizePopUp->itemText(item), true));
    });
    connect(sizeField, &QLineEdit::editingFinished, this, [this] { editingHandleSizeAction(sizeField->text()); });
    connect(handleShapePopUp, &QComboBox::activated, this, [this](int item) { handleShapePopupAction(handleShapePopUp->itemText(item)); });
    connect(iconPopUp, &QComboBox::activated, this, [this](int item) { iconsUIThemeAction(iconPopUp->itemText(item)); });
    connect(outlineHandlesCheckbox, &QCheckBox::clicked, this, [this] { editingHandleOutlineCheckboxAction(); });
    // An empty result from the colour chooser leaves the theme untouched and skips the refresh.
    connect(colorWell, &QPushButton::clicked, this, [this] {
        if (const std::optional<Color> chosen = chooseSheetColor(this, colorWell))
            themeColorWellAction(*chosen);
    });
    connect(resetColorButton, &QPushButton::clicked, this, &CLVUIThemeController::resetColorUIThemeAction);
    connect(okButton, &QPushButton::clicked, this, &CLVUIThemeController::okUIThemeAction);
    connect(cancelButton, &QPushButton::clicked, this, &CLVUIThemeController::cancelUIThemeAction);
    connect(helpButton, &QPushButton::clicked, this, &CLVUIThemeController::uiThemeHelpAction);
}

CLVUIThemeController::~CLVUIThemeController() = default;

// Serves both as the title of a pop-up item and as the name written into an unnamed theme, so the
// comparisons in this class have to use this string and not a literal.
QString CLVUIThemeController::customUITName()
{
    return clvLocalizedString(QStringLiteral("Custom"));
}

// The dots belong to the title: setNameItemEnabled finds the item by its full text, so listing and
// lookup both go through this method.
QString CLVUIThemeController::saveUITName()
{
    return clvLocalizedString(QStringLiteral("Save")) + QStringLiteral("...");
}

QString CLVUIThemeController::removeUITName()
{
    return clvLocalizedString(QStringLiteral("Remove"));
}

void CLVUIThemeController::beep() const
{
    if (services_.beep)
        services_.beep();
    else
        QApplication::beep();
}

void CLVUIThemeController::runUIThemeSheet(QWidget *window)
{
    // Asking installs the stored or the built-in theme when none is set (after an OK on "Tahoe").
    if (!delegate_.appUserInterfaceTheme()) {
        beep();
        return;
    }
    // Loading again while the sheet is up would replace edited_ and lose the changes made so far.
    if (isVisible()) {
        raise();
        return;
    }
    // Loading comes first because the sync selects the theme's name in a pop-up that loading
    // fills.
    loadupUIThemeSheet();
    syncUIThemeSheet();
    openSheetOn(*this, window);
}

// Needs the delegate to hold a theme, which runUIThemeSheet has checked by asking for it. The icon
// theme is noted here so that OK can tell whether the icons changed while the sheet was open.
void CLVUIThemeController::loadupUIThemeSheet()
{
    edited_ = *delegate_.userInterfaceTheme();
    iconThemeAtOpening_ = edited_.iconTheme();
    buildThemeColorPopUp();
    constructUIThemeNames();
    // custom_ outlives a closing of the sheet, so the file is consulted only while it is empty. A
    // stored theme of that name comes from an earlier OK on an unnamed theme.
    if (!custom_) {
        if (const auto stored = userInterfaceThemes()) {
            const auto found = std::find_if(stored->begin(), stored->end(),
                                            [](const CLVUserInterfaceTheme &theme) { return theme.themeName() == customUITName(); });
            if (found != stored->end())
                custom_ = *found;
        }
    }
}

void CLVUIThemeController::buildThemeColorPopUp()
{
    syncing_ = true;
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    velloran::buildThemeColorPopUp(*colorPopUp, edited_);
    syncing_ = false;
}

// Lists the built-in themes, "Custom", the stored themes, then Save and Remove. It reads the file
// again each time, so it has to follow a write. Which item is current and which are enabled is
// left to checkName.
void CLVUIThemeController::constructUIThemeNames()
{
    themeNamePopUp->clear();
    for (const CLVUserInterfaceTheme *theme : {&CLVUserInterfaceTheme::bigSurUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::tahoeUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::sierraUserInterfaceTheme()})
        themeNamePopUp->addItem(theme->themeName().value_or(QString()), kThemeItemBuiltIn);
    themeNamePopUp->addItem(customUITName(), kThemeItemCustom);
    bool listed = false;
    if (const auto stored = userInterfaceThemes()) {
        for (const CLVUserInterfaceTheme &theme : *stored) {
            const QString name = theme.themeName().value_or(QString());
            // nameItem() also finds titles added earlier in this loop, so of two stored themes
            // with one name the first is listed, which is also the one themeNameAction loads. The
            // same test drops stored entries named like a built-in theme.
            if (name.isEmpty() || name == bigSurName() || name == customUITName() || nameItem(name) >= 0)
                continue;
            themeNamePopUp->addItem(name, kThemeItemStored);
            listed = true;
        }
    }
    // The separator sets the stored names apart from the commands and is left out when no stored
    // name was added.
    if (listed)
        themeNamePopUp->insertSeparator(themeNamePopUp->count());
    themeNamePopUp->addItem(saveUITName(), kThemeItemSave);
    themeNamePopUp->addItem(removeUITName(), kThemeItemRemove);
}

// Gives -1 when no item has exactly this text; as a current index, -1 leaves the pop-up with
// nothing selected.
int CLVUIThemeController::nameItem(const QString &text) const
{
    return themeNamePopUp->findText(text, Qt::MatchExactly);
}

// QComboBox has no call for enabling single items, but its default model is a QStandardItemModel,
// whose items do. With another model, or an unlisted title, the answer is false.
bool CLVUIThemeController::nameItemEnabled(const QString &text) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(themeNamePopUp->model());
    const int item = nameItem(text);
    return model && item >= 0 && model->item(item) && model->item(item)->isEnabled();
}

void CLVUIThemeController::setNameItemEnabled(const QString &text, bool enabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(themeNamePopUp->model());
    const int item = nameItem(text);
    if (model && item >= 0 && model->item(item))
        model->item(item)->setEnabled(enabled);
}

void CLVUIThemeController::nameItemChosen(int index)
{
    const QString title = themeNamePopUp->itemText(index);
    // Branches on the item's data because titles are translated and a stored name is free text.
    // Data that is no number reads as 0, the built-in case, so there the title has to be found
    // before anything is replaced.
    switch (themeNamePopUp->itemData(index).toInt()) {
    case kThemeItemBuiltIn:
        if (const CLVUserInterfaceTheme *theme = builtInThemeNamed(title))
            chooseBuiltInTheme(*theme);
        break;
    case kThemeItemCustom:
        themeCustomAction();
        break;
    case kThemeItemStored:
        themeNameAction(title);
        break;
    case kThemeItemSave:
        saveThemeAction();
        break;
    case kThemeItemRemove:
        removeThemeAction();
        break;
    default:
        break;
    }
}

// Derives the name from what edited_ equals, not from what the user last picked. Change one colour
// of "Big Sur" so that it equals no known theme, and it becomes "Custom"; put the colour back and
// it is "Big Sur" again. Built-in themes are tried before stored ones, and the first match wins.
void CLVUIThemeController::checkName()
{
    std::optional<QString> name;
    for (const CLVUserInterfaceTheme *theme : {&CLVUserInterfaceTheme::bigSurUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::sierraUserInterfaceTheme(),
                                               &CLVUserInterfaceTheme::tahoeUserInterfaceTheme()}) {
        if (edited_.isEqualToTheme(*theme)) {
            name = theme->themeName();
            break;
        }
    }
    if (!name) {
        if (const auto stored = userInterfaceThemes()) {
            for (const CLVUserInterfaceTheme &theme : *stored) {
                // The stored "Custom" is passed over because it is a remembered state and not a
                // named theme. An unnamed entry also differs from that title, so it needs its own
                // test.
                if (theme.themeName() != customUITName() && theme.themeName() && edited_.isEqualToTheme(theme)) {
                    name = theme.themeName();
                    break;
                }
            }
        }
    }
    edited_.setThemeName(name.value_or(customUITName()));
    const QString shown = *edited_.themeName();
    syncing_ = true;
    themeNamePopUp->setCurrentIndex(nameItem(shown));
    syncing_ = false;
    // Keeping a copy here is what makes the Custom item work: after a switch to a built-in theme,
    // edited_ is overwritten but the unnamed work is still in custom_.
    if (shown == customUITName()) {
        custom_ = edited_;
        setNameItemEnabled(saveUITName(), true);
        setNameItemEnabled(removeUITName(), false);
        setNameItemEnabled(customUITName(), true);
        return;
    }
    // A theme that equals a known one has nothing to save. "Big Sur" cannot be removed, being what
    // removal falls back on, and Custom can be chosen only once custom_ holds something, the
    // condition themeCustomAction tests too.
    setNameItemEnabled(saveUITName(), false);
    setNameItemEnabled(removeUITName(), shown != bigSurName());
    setNameItemEnabled(customUITName(), custom_.has_value());
}

void CLVUIThemeController::syncUIThemeSheet()
{
    // Naming comes before the rest because the comparison with the application's theme below
    // should see edited_ under its final name.
    checkName();
    syncing_ = true;
    const Color color = edited_.uiColor(colorIndex_);
    const double size = edited_.uiSize(sizeIndex_);
    colorWell->setEnabled(true);
    showSheetSwatch(colorWell, color);
    // The reset button shows whether the colour is still the very entry of "Big Sur".
    const auto &colors = edited_.userInterfaceThemeColors();
    const auto &reference = CLVUserInterfaceTheme::bigSurUserInterfaceTheme().userInterfaceThemeColors();
    // The order of the tests matters: both arrays have to exist and the index has to lie inside
    // each before either is subscripted.
    const bool untouched = colors && reference && colorIndex_ < Index(colors->size()) && colorIndex_ < Index(reference->size())
                           && (*colors)[std::size_t(colorIndex_)] == (*reference)[std::size_t(colorIndex_)];
    resetColorButton->setEnabled(!untouched);
    handleShapePopUp->setCurrentIndex(handleShapePopUp->findText(CLVUserInterfaceTheme::nameFromHandleShape(edited_.handleShape(), true).value_or(QString())));
    iconPopUp->setCurrentIndex(iconPopUp->findText(CLVUserInterfaceTheme::nameFromIconTheme(edited_.iconTheme(), true).value_or(QString())));
    colorPopUp->setCurrentIndex(colorPopUp->findData(qlonglong(colorIndex_)));
    sizePopUp->setCurrentIndex(sizePopUp->findText(CLVUserInterfaceTheme::nameFromUserInterfaceSize(sizeIndex_, true).value_or(QString())));
    // The theme holds a factor and the field a percentage: 1.25 is shown as 125, and
    // editingHandleSizeAction divides by 100 on the way back.
    sizeField->setText(sheetPercentText(size * 100));
    outlineHandlesCheckbox->setChecked(edited_.outlineHandles());
    hideScrollersCheckbox->setEnabled(true);
    // OK is offered only when it would change something; with no current theme at all, it is
    // offered too.
    const auto current = delegate_.userInterfaceTheme();
    const bool differs = !current || !current->isEqualToTheme(edited_);
    okButton->setEnabled(differs);
    okButton->setDefault(differs);
    syncing_ = false;
}

void CLVUIThemeController::chooseBuiltInTheme(const CLVUserInterfaceTheme &theme)
{
    // A copy, so later edits in the sheet do not reach the built-in theme itself.
    edited_ = theme;
    // The colour pop-up is rebuilt before the sync, which then selects the current colour in it;
    // the other way round, the rebuild would undo that selection.
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

void CLVUIThemeController::themeCustomAction()
{
    if (!custom_) {
        beep();
        return;
    }
    edited_ = *custom_;
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

void CLVUIThemeController::themeNameAction(const QString &name)
{
    // If the name has gone from the file since the list was made, edited_ stays as it was, and the
    // sync puts the pop-up back on the name that fits it.
    if (const auto stored = userInterfaceThemes()) {
        const auto found = std::find_if(stored->begin(), stored->end(), [&name](const CLVUserInterfaceTheme &theme) { return theme.themeName() == name; });
        if (found != stored->end())
            edited_ = *found;
    }
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

void CLVUIThemeController::chooseColorIndex(Index index)
{
    colorIndex_ = index;
    syncUIThemeSheet();
}

void CLVUIThemeController::chooseSizeIndex(int index)
{
    // Keeps the index inside the sizes whatever the name lookup returned: -1 would become 0.
    sizeIndex_ = std::clamp(index, 0, CLVUserInterfaceTheme::kSizeCount - 1);
    syncUIThemeSheet();
}

void CLVUIThemeController::themeColorWellAction(const Color &color)
{
    edited_.setColor(color, colorIndex_);
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

void CLVUIThemeController::resetColorUIThemeAction()
{
    // The very entry of "Big Sur", so that the colour counts as never changed again.
    const auto &reference = CLVUserInterfaceTheme::bigSurUserInterfaceTheme().userInterfaceThemeColors();
    const auto &colors = edited_.userInterfaceThemeColors();
    if (reference && colors && colorIndex_ < Index(colors->size()) && colorIndex_ < Index(reference->size())) {
        // The array is held through a pointer that copies of a theme may share, so one entry is
        // changed in a new array, which then replaces the old one.
        auto changed = std::make_shared<CLVUserInterfaceTheme::ColorArray>(*colors);
        (*changed)[std::size_t(colorIndex_)] = (*reference)[std::size_t(colorIndex_)];
        edited_.setUserInterfaceThemeColors(std::move(changed));
    }
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

// Takes a percentage, so 150 becomes 1.5, then holds it inside the limits of the chosen size; the
// tool button has limits of its own. The sync writes the value actually kept back into the field.
void CLVUIThemeController::editingHandleSizeAction(const QString &typed)
{
    const double size = sheetFieldNumber(typed) / 100;
    const bool toolButton = sizeIndex_ == int(UserInterfaceSize::ToolButton);
    const double low = toolButton ? CLVUserInterfaceTheme::kSmallestToolButtonSize : CLVUserInterfaceTheme::kSmallestSize;
    const double high = toolButton ? CLVUserInterfaceTheme::kLargestToolButtonSize : CLVUserInterfaceTheme::kLargestSize;
    edited_.setSize(std::clamp(size, low, high), sizeIndex_);
    syncUIThemeSheet();
}

void CLVUIThemeController::editingHandleOutlineCheckboxAction()
{
    // Flips the theme's own value instead of reading the checkbox. The click has already flipped
    // the box, and the sync had kept the two in step, so they agree again afterwards.
    edited_.setOutlineHandles(!edited_.outlineHandles());
    syncUIThemeSheet();
}

void CLVUIThemeController::handleShapePopupAction(const QString &title)
{
    const std::int32_t shape = CLVUserInterfaceTheme::handleShapeFromName(title, true);
    // Choosing the shape already in use changes nothing and skips the refresh.
    if (shape != edited_.handleShape()) {
        edited_.setHandleShape(shape);
        syncUIThemeSheet();
    }
}

void CLVUIThemeController::iconsUIThemeAction(const QString &title)
{
    const std::int32_t icons = CLVUserInterfaceTheme::iconThemeFromName(title, true);
    if (icons != edited_.iconTheme()) {
        edited_.setIconTheme(icons);
        syncUIThemeSheet();
    }
}

// Reports a failure through the alert service when there is one and returns nothing, so callers
// carry on with their refresh whether or not the file was written.
void CLVUIThemeController::writeThemes(const std::optional<std::vector<CLVUserInterfaceTheme>> &themes)
{
    QString error;
    if (!writeUIThemes(themes, &error) && services_.alert)
        services_.alert(this, tr("The themes could not be saved."), error);
}

// Stores edited_ under its name, in the place of the first entry so named or else at the end. With
// "A" and "B" in the file, a theme named "B" overwrites the second entry, and "C" becomes the
// third.
void CLVUIThemeController::buildAndWriteThemes()
{
    std::vector<CLVUserInterfaceTheme> themes = userInterfaceThemes().value_or(std::vector<CLVUserInterfaceTheme>());
    const auto found = std::find_if(themes.begin(), themes.end(),
                                    [this](const CLVUserInterfaceTheme &theme) { return theme.themeName() == edited_.themeName(); });
    if (found != themes.end())
        *found = edited_;
    else
        themes.push_back(edited_);
    writeThemes(themes);
}

void CLVUIThemeController::removeThemeAction()
{
    const QString name = edited_.themeName().value_or(QString());
    // Both names are refused here as well as by the disabled item, since the method is also
    // reachable without the pop-up.
    if (name == bigSurName() || name == customUITName())
        return;
    std::optional<std::vector<CLVUserInterfaceTheme>> themes = userInterfaceThemes();
    if (themes) {
        const auto found = std::find_if(themes->begin(), themes->end(), [&name](const CLVUserInterfaceTheme &theme) { return theme.themeName() == name; });
        if (found != themes->end())
            themes->erase(found);
    }
    writeThemes(themes);
    // The removed theme was the one being edited, so the sheet needs another: the remembered
    // unnamed one if there is one, else "Big Sur".
    edited_ = custom_ ? *custom_ : CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    constructUIThemeNames();
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

void CLVUIThemeController::saveThemeAction()
{
    // Made on the first use and kept. As a child of this sheet, it is deleted with it by Qt.
    if (!nameSheet_) {
        nameSheet_ = new CLVNewUIThemeController(this);
        nameSheet_->setHostUIThemePanel(this);
    }
    nameSheet_->runSaveNamedUITheme();
}

// Spaces around the name do not count: " Mine " is saved as "Mine", and a name of spaces alone is
// refused as empty. A name already in the file replaces that entry. False means nothing was
// written.
bool CLVUIThemeController::saveCurrentUIThemeWithName(const QString &name)
{
    const QString trimmed = name.trimmed();
    const bool reserved = trimmed == bigSurName() || trimmed == customUITName();
    if (trimmed.isEmpty() || reserved) {
        if (services_.alert) {
            const QString reason = reserved ? clvLocalizedString(QStringLiteral("Reserved name, save aborted"))
                                            : clvLocalizedString(QStringLiteral("No name provided"));
            services_.alert(this, clvLocalizedString(QStringLiteral("Invalid Name")),
                            clvLocalizedString(QStringLiteral(
                                "An invalid name was provided for a User Interface theme.  The reason the name is invalid: "))
                                + reason + clvLocalizedString(QStringLiteral("  Save aborted, please retry.")));
        }
        // Choosing Save left that item current in the pop-up; the sync puts the theme's own name
        // back.
        syncUIThemeSheet();
        return false;
    }
    // The order is fixed: the write looks up the entry by this name, the list is rebuilt from the
    // written file, and the sync then finds edited_ equal to its stored copy and keeps the name.
    edited_.setThemeName(trimmed);
    buildAndWriteThemes();
    constructUIThemeNames();
    syncUIThemeSheet();
    return true;
}

void CLVUIThemeController::okUIThemeAction()
{
    // The name can be relied on because checkName gives it only to a theme equal to "Tahoe"; one
    // changed colour makes it "Custom" and takes the other branch. "Tahoe" itself is applied as no
    // theme and recorded as an empty value.
    if (edited_.themeName() == QString::fromLatin1(kTahoeThemeName)) {
        delegate_.setUserInterfaceTheme(nullptr);
        (void)delegate_.recordAppState(PlistValue(), QString::fromLatin1(kUserInterfaceThemeStateKey));
    } else {
        // A new object is filled and handed over, so the theme in use is not altered under those
        // holding it. It starts as a copy of that theme, and the list of edited_ is loaded over
        // it; the same list is recorded.
        auto applied = std::make_shared<CLVUserInterfaceTheme>(delegate_.userInterfaceTheme() ? *delegate_.userInterfaceTheme()
                                                                                               : CLVUserInterfaceTheme());
        const PlistDictionary dictionary = edited_.propertyListRepresentation();
        applied->loadPropertyListRepresentation(PlistValue(dictionary));
        delegate_.setUserInterfaceTheme(applied);
        (void)delegate_.recordAppState(PlistValue(dictionary), QString::fromLatin1(kUserInterfaceThemeStateKey));
        // An unnamed theme is stored too, under "Custom", where loadupUIThemeSheet looks for it in
        // a later run.
        buildAndWriteThemes();
    }
    // Follows both branches, since the delegate must have its new theme, or none, before values
    // are derived from it.
    delegate_.setUserInterfaceStatics();
    if (services_.refreshDefaultButtons)
        services_.refreshDefaultButtons();
    // The sheet closes before the program is told, so whatever themeApplied does happens with the
    // sheet already gone.
    QDialog::accept();
    const bool iconsChanged = edited_.iconTheme() != iconThemeAtOpening_;
    if (services_.themeApplied)
        services_.themeApplied(iconsChanged);
}

void CLVUIThemeController::cancelUIThemeAction()
{
    // Calls the base class by name, as the override below leads back here. Themes saved or removed
    // meanwhile stay so in the file, and custom_ is kept for the next opening.
    QDialog::reject();
}

void CLVUIThemeController::reject()
{
    cancelUIThemeAction();
}

void CLVUIThemeController::uiThemeHelpAction()
{
    (void)openHelpPage(services_.helpPages, QString::fromLatin1(kHelpPage));
}

} // namespace velloran
