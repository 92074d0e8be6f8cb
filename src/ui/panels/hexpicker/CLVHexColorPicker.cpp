// The page's construction, its sync and the colour lists' pop-ups.
#include "ui/panels/hexpicker/CLVHexColorPicker.h"

#include "model/colorlists/CLVColorList.h"
#include "plugins/hexcolors/HexColorLists.h"
#include "plugins/hexcolors/HexSettingsFile.h"
#include "ui/panels/hexpicker/CLVHexColorsView.h"
#include "ui/panels/hexpicker/CLVHexSettingsView.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"
#include "ui/panels/hexpicker/HexNamePopUp.h"

#include "foundation/LocalizedStrings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace velloran {

namespace {

// The outer size of the icon. hexNameSwatchIcon keeps 2 free on each side, so the coloured part is
// 18 by 10.
constexpr QSize kHexSwatchIconSize{22, 14};

QColor paintColor(const Color &color) { return toQColor(graphicsColorFromColor(color)); }

// Refilling makes Qt select the first title and report index changes, so fillSettingsPopUps calls
// this with holdOffSync_ raised; syncPanel selects the real choices later.
void setComboTitles(QComboBox &box, const QStringList &titles)
{
    box.clear();
    box.addItems(titles);
}

// Needs the exact title. One that is not in the box keeps the present choice, whereas passing on
// findText's -1 would clear it.
void selectComboTitle(QComboBox &box, const QString &title)
{
    const int index = box.findText(title);
    if (index >= 0)
        box.setCurrentIndex(index);
}

} // namespace

QIcon hexNameSwatchIcon(const QColor &color)
{
    QImage image(kHexSwatchIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so the margin around the swatch has to be
    // cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF swatch = QRectF(QPointF(0, 0), QSizeF(kHexSwatchIconSize)).adjusted(2, 2, -2, -2);
    painter.fillRect(swatch, color);
    // The wide white line goes first and the narrow black one on top of it, so some white stays
    // visible beside the black.
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(swatch);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(swatch);
    // Painting must be finished before the image is converted.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// The order matters: the controls exist before anything fills them, the settings are initialized
// before the menus and boxes that show them, and setColor comes near the end because its syncPanel
// writes to all of these.
CLVHexColorPicker::CLVHexColorPicker(HexColorPanelHost &host, QWidget *parent)
    : QWidget(parent), host_(host), noMatchString_(QLatin1String(kHexNoMatchTitle))
{
    setObjectName(QStringLiteral("hexColorPicker"));
    setToolTip(clvLocalizedString(QLatin1String(kHexPickerToolTip)));
    setMinimumSize(kHexPickerMinimumSize);
    buildControls();
    buildSettingsControls();

    // The page's start: nothing is stored until it is set up.
    holdOffDefaultsStore_ = true;
    initializeHexSettings(hexSettings_);
    // The spec and the colours view each take the colour space separately, so both need the
    // settings' one before the first colour arrives.
    hexColorSpec_.setManagedColorSpace(hexSettings_.managedComponentColorSpace());
    hexColorsView_->setManagedComponentColorSpace(hexSettings_.managedComponentColorSpace());
    buildColorListsPopup();
    syncListColorNames();
    fillSettingsPopUps();
    holdOffDefaultsStore_ = false;
    setColor(host_.panelColor());
    showCursorReadout();
}

CLVHexColorPicker::~CLVHexColorPicker() = default;

QComboBox *CLVHexColorPicker::colorNamePopUp() const { return hexColorNamePopUp_; }

void CLVHexColorPicker::fillSettingsPopUps()
{
    const QScopedValueRollback<bool> hold(holdOffSync_, true);
    // Comes before the names are read, so that settings without snippets can still offer the
    // built-in ones.
    hexSettings_.takeBuiltInSnippetsWhenNone();
    setComboTitles(*cCodeEntryFormPopUp_, hexSettings_.codeSnippetNames());
    setComboTitles(*codeDragTypePopUp_, CLVHexSettings::codeDragTypeNames());
    setComboTitles(*componentDisplayPopUp_, CLVHexSettings::componentDisplayNames());
    setComboTitles(*entryFormPopUp_, CLVHexSettings::entryFormNames());
    setComboTitles(*colorSpacePopUp_, allManagedComponentColorSpaceDisplayNames());
}

// While holdOffSync_ is raised the colour is dropped, not kept for later. This stops changes that
// syncPanel itself makes to the controls from coming back as new colours. The spec is updated
// before syncPanel because the panel's texts are read from it.
void CLVHexColorPicker::setColor(const std::optional<Color> &color)
{
    if (holdOffSync_)
        return;
    exactHexColorMatch_ = exactHexColor(color, hexSettings_.managedComponentColorSpace());
    hexColorSpec_.setColorHexColorSpec(color);
    syncPanel();
}

// The given colour's own alpha is replaced in both cases. A panel alpha of 0.5 is taken over,
// since 1 - 0.5 exceeds 0.01; a panel alpha of 0.995 counts as opaque and gives 1, as does having
// no panel colour.
Color CLVHexColorPicker::colorRespectingAlpha(const Color &color) const
{
    const std::optional<Color> panel = host_.panelColor();
    if (panel && 1 - panel->alpha > 0.01)
        return color.withAlpha(panel->alpha);
    return color.withAlpha(1);
}

void CLVHexColorPicker::syncPanel()
{
    const HexEntryForm form = hexSettings_.entryForm();
    const HexComponentDisplay display = hexSettings_.componentDisplay();
    const std::array<QString, 3> components = {hexColorSpec_.redStringHexColorSpec(form, display),
                                               hexColorSpec_.greenStringHexColorSpec(form, display),
                                               hexColorSpec_.blueStringHexColorSpec(form, display)};
    const QString whole = hexColorSpec_.fullStringHexColorSpec(form);
    const QString css = hexColorSpec_.rgbDecimalString(form);
    {
        // The hold covers the block that writes to the controls and ends with it, also on an early
        // exit, restoring the previous value.
        const QScopedValueRollback<bool> hold(holdOffSync_, true);
        rgbDecimalText_->setText(css);
        // The names come first: refilling the box resets its selection, which syncListColor then
        // sets to the matching colour.
        syncListColorNames();
        syncListColor();
        selectComboTitle(*colorSpacePopUp_, displayNameFromManagedComponentColorSpace(hexSettings_.managedComponentColorSpace()));
        if (!hexSettings_.activeColorLists().contains(hexSettings_.hexColorList()))
            hexSettings_.setHexColorList(QLatin1String(kCSSKeywordHexColorListName));
        // Checked again because the fallback list may itself not be active; the button then reads
        // "Add".
        const bool listActive = hexSettings_.activeColorLists().contains(hexSettings_.hexColorList());
        hexColorsListPopUp_->setText(listActive ? hexSettings_.hexColorList() : QStringLiteral("Add"));
        const bool exact = hexColorSpec_.isExact();
        for (int i = 0; i < 3; ++i) {
            QLineEdit *field = componentTexts_[std::size_t(i)];
            QPalette palette = field->palette();
            // The normal colour comes from the page's palette, not the field's, because the field
            // may still carry the highlight colour from an earlier exact match.
            palette.setColor(QPalette::Text, exact ? palette.color(QPalette::Highlight) : this->palette().color(QPalette::Text));
            field->setPalette(palette);
            const auto value = static_cast<unsigned long long>(hexColorSpec_.componentWithIndex(i));
            // An exact colour shows the whole component alone. Otherwise the remainder is scaled
            // by 255 and added: component 127 with remainder 0.002 reads "127 + 0.510".
            field->setToolTip(exact ? QString::asprintf("%3.0llu", value)
                                    : QString::asprintf("%3.0llu + %0.3f", value, hexColorSpec_.remainderWithIndex(i) * 255));
            field->setText(components[std::size_t(i)]);
        }
        fullHexText_->setText(hexSettings_.usePoundSign() ? QLatin1Char('#') + whole : whole);
        poundSignCheckbox_->setChecked(hexSettings_.usePoundSign());
        selectComboTitle(*componentDisplayPopUp_, CLVHexSettings::nameComponentDisplay(display));
        // The code text is rebuilt only in this display and otherwise keeps what it last showed.
        // The panel's alpha goes into the spec first because the snippet is built from the spec;
        // without a panel colour it is 1.
        if (display == HexComponentDisplay::CodeSnippet) {
            const std::optional<Color> panel = host_.panelColor();
            hexColorSpec_.setAlphaComp(panel ? panel->alpha : 1.0);
            const std::shared_ptr<const CLVCodeSnippet> snippet = hexSettings_.codeSnippet();
            objCCodeText_->setText(snippet ? snippet->codeSnippetWithColorSpec(hexColorSpec_) : QString());
        }
        if (const std::shared_ptr<const CLVCodeSnippet> snippet = hexSettings_.codeSnippet())
            selectComboTitle(*cCodeEntryFormPopUp_, snippet->nameSnippet());
        selectComboTitle(*codeDragTypePopUp_, CLVHexSettings::nameCodeDragType(hexSettings_.codeDragType()));
        selectComboTitle(*entryFormPopUp_, CLVHexSettings::nameEntryForm(form));
        hexColorsView_->placeRingButtons();
        hexColorsView_->update();
    }
    postCursorReadout();
}

void CLVHexColorPicker::postCursorReadout()
{
    cursorReadoutText_->setText(hexColorSpec_.fullSpacedStringHexColorSpec(hexSettings_.entryForm()));
}

// The list is looked up by name on each call, so the answer follows the list now chosen in the
// settings. A list that cannot be found gives no colour.
std::optional<Color> CLVHexColorPicker::listColor(const QString &name) const
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(hexSettings_.hexColorList());
    return list ? list->colorWithKey(name) : std::nullopt;
}

// Rebuilds the whole menu from the settings. Each action captures its name by copy, so it stays
// valid after the active lists change.
void CLVHexColorPicker::buildColorListsPopup()
{
    hexColorsListMenu_->clear();
    const QStringList &active = hexSettings_.activeColorLists();
    for (const QString &name : active) {
        QAction *item = hexColorsListMenu_->addAction(name);
        connect(item, &QAction::triggered, this, [this, name] { colorListHexAction(name); });
    }
    hexColorsListMenu_->addSeparator();
    // Removal is offered only from two active lists up, so this menu cannot take away the last
    // one.
    if (active.size() >= 2) {
        QMenu *remove = hexColorsListMenu_->addMenu(clvLocalizedString(QStringLiteral("Remove")));
        for (const QString &name : active) {
            QAction *item = remove->addAction(name);
            connect(item, &QAction::triggered, this, [this, name] { removeFromActiveColorListsAction(name); });
        }
    }
    QMenu *add = hexColorsListMenu_->addMenu(QStringLiteral("Add"));
    for (const std::shared_ptr<const CLVColorList> &list : availableNonPatternColorLists()) {
        const QString name = list->name();
        if (active.contains(name) || !allColorsAreComponentRGB(name))
            continue;
        QAction *item = add->addAction(name);
        connect(item, &QAction::triggered, this, [this, name] { addToActiveColorListsAction(name); });
    }
}

// Pattern colours are let through: two RGB colours and a pattern pass, while a single colour of
// another model fails the list. The count is tested separately because none_of is true for an
// empty range.
bool CLVHexColorPicker::allColorsAreComponentRGB(const QString &listName)
{
    if (listName.isEmpty() || listName == u"System")
        return false;
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(listName);
    if (!list || list->count() == 0)
        return false;
    return std::none_of(list->colors().begin(), list->colors().end(),
                        [](const Color &color) { return !color.isPattern() && color.model() != ColorModel::RGB; });
}

// Item 0 is the no-match title, item 1 the separator, and the colour at index i becomes item i +
// 2; closeColorMenuPoppingUp relies on this layout. Without a list the box holds a single item,
// which syncListColor takes as its sign to leave.
void CLVHexColorPicker::syncListColorNames()
{
    const QScopedValueRollback<bool> hold(holdOffSync_, true);
    hexColorNamePopUp_->clear();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(hexSettings_.hexColorList());
    if (!list) {
        hexColorNamePopUp_->addItem(clvLocalizedString(QStringLiteral("Empty")));
        return;
    }
    hexColorNamePopUp_->addItem(QLatin1String(kHexNoMatchTitle));
    hexColorNamePopUp_->insertSeparator(1);
    // Colours and keys are read with the same index, so both sequences must be in the same order.
    for (qsizetype i = 0; i < list->count(); ++i)
        hexColorNamePopUp_->addItem(hexNameSwatchIcon(paintColor(list->colors()[std::size_t(i)])), list->allKeys()[i]);
}

// Selects the exact match if there is one; only otherwise are close colours gathered. Close
// matches Teal and Navy turn item 0 into "* Teal, Navy", and that item is selected. It raises no
// hold itself: syncPanel calls it under its own.
void CLVHexColorPicker::syncListColor()
{
    closeMatchColors_.clear();
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(hexSettings_.hexColorList());
    if (!list || list->count() == 0 || hexColorNamePopUp_->count() < 2)
        return;
    noMatchString_ = QLatin1String(kHexNoMatchTitle);
    // Item 0 may still list close matches from an earlier colour, so its title is put back first.
    hexColorNamePopUp_->setItemText(0, noMatchString_);
    for (qsizetype i = 0; i < list->count(); ++i) {
        if (hexColorSpec_.isEqualToColor(list->colors()[std::size_t(i)])) {
            hexColorNamePopUp_->setCurrentIndex(hexColorNamePopUp_->findText(list->allKeys()[i]));
            return;
        }
    }
    for (qsizetype i = 0; i < list->count(); ++i) {
        if (hexColorSpec_.isCloseToColor(list->colors()[std::size_t(i)]))
            closeMatchColors_ << list->allKeys()[i];
    }
    if (!closeMatchColors_.isEmpty()) {
        noMatchString_ = QStringLiteral("* ") + closeMatchColors_.join(QStringLiteral(", "));
        hexColorNamePopUp_->setItemText(0, noMatchString_);
    }
    hexColorNamePopUp_->setCurrentIndex(0);
}

// Brings the close matches to the top of the names. With A, B, C, D at 2 to 5 and B and D close, B
// moves to 2 and D to 3, giving B, D, A, C. The order lasts until syncListColorNames refills the
// box.
void CLVHexColorPicker::closeColorMenuPoppingUp()
{
    if (closeMatchColors_.isEmpty())
        return;
    const QScopedValueRollback<bool> hold(holdOffSync_, true);
    // The names follow the first item and its separator; the close ones move just below it.
    constexpr int kFirstNameIndex = 2;
    int insertAt = kFirstNameIndex;
    for (const QString &name : closeMatchColors_) {
        const int at = hexColorNamePopUp_->findText(name);
        // Skips a name that is not in the box (-1) as well as one already above the insertion
        // point.
        if (at < insertAt)
            continue;
        const QIcon icon = hexColorNamePopUp_->itemIcon(at);
        hexColorNamePopUp_->removeItem(at);
        hexColorNamePopUp_->insertItem(insertAt++, icon, name);
    }
    // Close matches are kept only when no exact one was found, so the first item is the right
    // selection after the moves.
    hexColorNamePopUp_->setCurrentIndex(0);
}

void CLVHexColorPicker::writeDefaults()
{
    if (holdOffDefaultsStore_)
        return;
    // A file that cannot be written leaves the settings in memory; the page goes on.
    (void)writeHexSettingsFile(hexSettings_, hexColorPickerDefaultsFileName());
}

} // namespace velloran
