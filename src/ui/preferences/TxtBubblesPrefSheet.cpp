/*
 * Shows the text bubble defaults as a dialog and passes the user's choices to a
 * TxtBubblesPrefEditor, which holds the state. runTxtBubblesSheet() starts the editing, fills the
 * pop-ups and opens the dialog; a choice then calls the editor, and syncTxtBubblesSheet() sets the
 * controls again from the preview, so they show what the editor accepted rather than what was
 * clicked. The syncing_ flag keeps that refresh from being taken for a user's edit. OK and Cancel
 * end the editing in the editor before the dialog closes.
 */
#include "ui/preferences/TxtBubblesPrefSheet.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlatformUtilities.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "ui/palettes/dashes/DashNamePopup.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/style/LineWeightTitles.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/preferences/SheetColorWells.h"
#include "ui/preferences/TxtBubblesPrefText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kTxtBubblesHelpPage[] = "technicalTextBubbles.htm";
// The dash pop-up's items before the named dashes: "Solid", "Dash", a separator.
constexpr int kTxtBubblesFirstNamedDashItem = 3;

// What each line-weight item does, kept in its data.
enum TxtBubblesWeightItem { kTxtBubblesWeight, kTxtBubblesWeightOther, kTxtBubblesInches, kTxtBubblesMm, kTxtBubblesPoints };

// A solid or evenly dashed sample for the pop-up's first two items.
QImage txtBubblesLineSample(bool dashed, const QColor &color)
{
    // The solid sample is a dash pattern too, 40 on and 0 off, which leaves no gaps; both samples
    // can then be drawn by the same function as the named dashes.
    CLVMutableDashPattern pattern;
    pattern.setDash(true);
    pattern.setCountDash(2);
    pattern.setPatternDash(dashed ? std::vector<double>{3, 3} : std::vector<double>{40, 0});
    return dashPatternSampleImage(pattern, kDashSampleWidth, color);
}

// Each well's tool tip describes its colour, as every colour well of the program does.
void showTxtBubblesSwatch(QPushButton *button, const std::optional<Color> &color)
{
    showSheetSwatch(button, color);
}

Color txtBubblesColorFromQt(const QColor &color)
{
    // The dialog may return a colour held in another model such as HSV, so it is converted before
    // its red, green and blue are read. The components and alpha all run from 0 to 1.
    const QColor rgb = color.toRgb();
    return Color::srgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

} // namespace

// Creates the controls, lays them out and connects them. The line-weight and dash pop-ups are
// still empty afterwards, as their items depend on the editor's scale and the named dashes;
// runTxtBubblesSheet() fills them on each opening.
TxtBubblesPrefSheet::TxtBubblesPrefSheet(TxtBubblesDefaultsStore &store, TextServices textServices, QWidget *parent,
                                         HelpPageHandler helpPages)
    : QDialog(parent)
    , editor_(store)
    , textServices_(std::move(textServices))
    , helpPages_(std::move(helpPages))
{
    setWindowTitle(tr("Text Bubbles"));
    setObjectName(QStringLiteral("TxtBubblesPrefSheet"));
    previewView = new TxtBubblesPrefView(editor_, this);
    fillCheckBox = new QCheckBox(tr("Fill"), this);
    strokeCheckBox = new QCheckBox(tr("Line"), this);
    fillColorButton = new QPushButton(this);
    strokeColorButton = new QPushButton(this);
    lineWeightPopup = new QComboBox(this);
    dashPopup = new QComboBox(this);
    dashPopup->setIconSize(QSize(kDashSampleWidth, kDashSampleHeight));
    fontPopup = new QComboBox(this);
    sizePopup = new QComboBox(this);
    textPopup = new QToolButton(this);
    textPopup->setText(tr("Text"));
    textPopup->setPopupMode(QToolButton::InstantPopup);
    textPopup->setMenu(new QMenu(textPopup));
    textColorButton = new QPushButton(this);
    helpButton = new QPushButton(tr("Help"), this);
    okButton = new QPushButton(tr("OK"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    restoreFactoryButton = new QPushButton(tr("Restore Factory"), this);
    okButton->setDefault(true);

    auto *fillRow = new QHBoxLayout;
    fillRow->addWidget(fillCheckBox);
    fillRow->addWidget(fillColorButton);
    auto *strokeRow = new QHBoxLayout;
    strokeRow->addWidget(strokeCheckBox);
    strokeRow->addWidget(strokeColorButton);
    auto *form = new QFormLayout;
    form->addRow(fillRow);
    form->addRow(strokeRow);
    form->addRow(tr("Line weight:"), lineWeightPopup);
    form->addRow(tr("Dash:"), dashPopup);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(fontPopup, 1);
    fontRow->addWidget(sizePopup);
    form->addRow(tr("Font:"), fontRow);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textPopup);
    textRow->addWidget(textColorButton);
    textRow->addStretch();
    form->addRow(tr("Text:"), textRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpButton);
    buttons->addWidget(restoreFactoryButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(previewView, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // toggled is also emitted when syncTxtBubblesSheet() sets the box. Without the syncing_ test,
    // merely opening the sheet could mark the preview as changed, and OK would then store a set
    // nobody edited.
    connect(fillCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_) {
            editor_.setDrawsFill(on);
            // Needed even when the editor refuses the edit, since the box has already flipped and
            // must be set back.
            syncTxtBubblesSheet();
        }
    });
    connect(strokeCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_) {
            editor_.setDrawsLine(on);
            syncTxtBubblesSheet();
        }
    });
    // activated is emitted for a user's choice and not for setCurrentIndex(), so the combo box
    // handlers need no syncing_ test.
    connect(lineWeightPopup, &QComboBox::activated, this, &TxtBubblesPrefSheet::lineWeightItemChosen);
    connect(dashPopup, &QComboBox::activated, this, &TxtBubblesPrefSheet::dashItemChosen);
    connect(fontPopup, &QComboBox::activated, this, [this](int index) {
        const QString family = fontPopup->itemText(index);
        editPreviewText([this, &family](AttributedText &text) { return setTxtBubblesTextFamily(text, family, textServices_); });
    });
    connect(sizePopup, &QComboBox::activated, this, [this](int index) {
        // The size is read back from the item's text; text that is not a whole number gives 0.
        const int size = sizePopup->itemText(index).toInt();
        editPreviewText([size](AttributedText &text) { return setTxtBubblesTextSize(text, size); }, false);
    });
    connect(textColorButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::chooseTextColor);
    buildTextActionMenu();
    // A dropped graphic can bring new text as well as a new look, so the text menus are refreshed
    // along with the other controls.
    previewView->setDropCallback([this] {
        buidTextMenusTxtBubble();
        syncTxtBubblesSheet();
    });
    connect(helpButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::helpTxtBubblesAction);
    connect(fillColorButton, &QPushButton::clicked, this, [this] { chooseColor(true); });
    connect(strokeColorButton, &QPushButton::clicked, this, [this] { chooseColor(false); });
    connect(okButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::okTxtBubblesAction);
    connect(cancelButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::cancelTxtBubblesAction);
    connect(restoreFactoryButton, &QPushButton::clicked, this, &TxtBubblesPrefSheet::restoreFactoryTxtBubblesAction);
}

TxtBubblesPrefSheet::~TxtBubblesPrefSheet() = default;

void TxtBubblesPrefSheet::runTxtBubblesSheet(QWidget *window)
{
    // While the sheet is open it is only brought forward. Calling begin() again would replace the
    // preview, losing the edits made so far, and take a new set for Cancel.
    if (isVisible()) {
        raise();
        return;
    }
    // The order matters: begin() creates the preview, without which syncTxtBubblesSheet() returns
    // at once, and the pop-ups must have their items before the sync can select and mark them.
    editor_.begin();
    buildDashActionMenu();
    buildLineWeightActionMenu();
    buidTextMenusTxtBubble();
    syncTxtBubblesSheet();
    // The window flags are passed on purpose: setParent() with the parent alone would clear the
    // window type and turn the dialog into a plain child widget inside the window. Reparenting
    // also hides the dialog, so it has to come before open().
    if (window && parentWidget() != window)
        setParent(window, windowFlags() | Qt::Sheet | Qt::Dialog);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    open();
}

// Sets the controls from the preview; call it after anything that may have changed the preview,
// the scale or the menus. Does nothing when no editing is under way.
void TxtBubblesPrefSheet::syncTxtBubblesSheet()
{
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble)
        return;
    const auto style = bubble->graphicStyle();
    // Stays set until the controls are filled. An early return added before it is cleared would
    // leave the check boxes ignoring the user from then on.
    syncing_ = true;
    fillCheckBox->setChecked(style && style->drawsFill());
    strokeCheckBox->setChecked(style && style->drawsLine());
    fillCheckBox->setEnabled(editor_.fillSwitchEnabled());
    strokeCheckBox->setEnabled(editor_.lineSwitchEnabled());
    // The colour of a part that is not drawn cannot be chosen while it is the other part alone.
    fillColorButton->setEnabled(!(style && style->drawsLine() && !style->drawsFill()));
    // The mirror of the fill button's rule: it is disabled while the fill alone is drawn. When
    // neither part is drawn, both buttons can be used.
    strokeColorButton->setEnabled(!(style && style->drawsFill() && !style->drawsLine()));
    showTxtBubblesSwatch(fillColorButton, style ? style->fillColor() : std::nullopt);
    showTxtBubblesSwatch(strokeColorButton, style ? style->lineColor() : std::nullopt);
    syncLineWeightTxtBubbles();
    syncDashesTxtBubble();
    // The text colour is the first character's; black when it has none.
    const std::optional<Color> textColor = editor_.firstTextAttributes().foreColor;
    showTxtBubblesSwatch(textColorButton, textColor ? textColor : std::optional(Color::srgb(0, 0, 0, 1)));
    syncing_ = false;
    previewView->update();
}

// Lets the user pick the fill colour (true) or the line colour (false), starting from the current
// one. Choosing a colour does not switch the part on; only the check boxes and the dash pop-up do
// that.
void TxtBubblesPrefSheet::chooseColor(bool fill)
{
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble)
        return;
    const auto style = bubble->graphicStyle();
    const QColor initial = pickQColor(style ? (fill ? style->fillColor() : style->lineColor()) : std::nullopt);
    const QColor chosen = QColorDialog::getColor(initial, this, fill ? tr("Fill Colour") : tr("Line Colour"),
                                                 QColorDialog::ShowAlphaChannel);
    // The dialog returns an invalid colour when it is cancelled; returning here keeps the preview
    // unchanged and unmarked.
    if (!chosen.isValid())
        return;
    if (fill)
        editor_.setFillColor(txtBubblesColorFromQt(chosen));
    else
        editor_.setLineColor(txtBubblesColorFromQt(chosen));
    syncTxtBubblesSheet();
}

void TxtBubblesPrefSheet::chooseTextColor()
{
    if (!editor_.preview())
        return;
    const std::optional<Color> current = editor_.firstTextAttributes().foreColor;
    // Text without a colour of its own starts the dialog at black, the same colour the swatch
    // shows for it.
    const QColor chosen = QColorDialog::getColor(current ? pickQColor(current) : QColor(Qt::black), this,
                                                 tr("Text Colour"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    const Color color = txtBubblesColorFromQt(chosen);
    editPreviewText([&color](AttributedText &text) { return setTxtBubblesTextColor(text, color); }, false);
}

void TxtBubblesPrefSheet::okTxtBubblesAction()
{
    // The editor goes first and drops its preview, so a sync after this point finds nothing to
    // show.
    editor_.ok();
    QDialog::accept();
}

void TxtBubblesPrefSheet::cancelTxtBubblesAction()
{
    editor_.cancel();
    // Must name QDialog: a plain reject() would call the override below, which calls this method
    // again without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here rather than at the Cancel button; sending them
// through the same action makes sure the original set is put back on these paths too.
void TxtBubblesPrefSheet::reject()
{
    cancelTxtBubblesAction();
}

void TxtBubblesPrefSheet::restoreFactoryTxtBubblesAction()
{
    // The sheet stays open on a new preview, so the text menus and controls are filled again. The
    // chosen weight unit survives, because the editor's scale is not reset, and Cancel still
    // returns to the set stored at opening.
    editor_.restoreFactory();
    buildLineWeightActionMenu();
    buidTextMenusTxtBubble();
    syncTxtBubblesSheet();
}

void TxtBubblesPrefSheet::helpTxtBubblesAction()
{
    (void)openHelpPage(helpPages_, QString::fromLatin1(kTxtBubblesHelpPage));
}

// --- the line-weight pop-up -------------------------------------------------------------------------

void TxtBubblesPrefSheet::buildLineWeightActionMenu()
{
    // The weights go in first and in list order, so item i is title i, and "Other" follows
    // directly, its index being the number of weights. syncLineWeightTxtBubbles() relies on both.
    // Clearing also loses the check marks and the current item, so a sync has to follow.
    lineWeightPopup->clear();
    for (const QString &title : lineWeightMenuTitles(editor_.lineWeightScale().unitsFineScale()))
        lineWeightPopup->addItem(title, kTxtBubblesWeight);
    lineWeightPopup->addItem(tr("Other"), kTxtBubblesWeightOther);
    lineWeightPopup->insertSeparator(lineWeightPopup->count());
    lineWeightPopup->addItem(tr("Inches"), kTxtBubblesInches);
    lineWeightPopup->addItem(QStringLiteral("mm"), kTxtBubblesMm);
    lineWeightPopup->addItem(tr("Points"), kTxtBubblesPoints);
}

void TxtBubblesPrefSheet::syncLineWeightTxtBubbles()
{
    const QStringList &titles = lineWeightMenuTitles(editor_.lineWeightScale().unitsFineScale());
    const int units = editor_.lineWeightScale().unitsFineScale().units();
    const auto mark = [this](int item, bool on) {
        lineWeightPopup->setItemData(item, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    // Found by its data and not by its text, because the text is replaced by the width whenever no
    // listed weight matches.
    const int other = lineWeightPopup->findData(kTxtBubblesWeightOther);
    // A scale in some other unit leaves the three unit marks as they were.
    if (units == kUnitsInches || units == kUnitsMillimeters || units == kUnitsPoints) {
        mark(lineWeightPopup->findData(kTxtBubblesInches), units == kUnitsInches);
        mark(lineWeightPopup->findData(kTxtBubblesMm), units == kUnitsMillimeters);
        mark(lineWeightPopup->findData(kTxtBubblesPoints), units == kUnitsPoints);
    }
    const TxtBubblesPrefEditor::LineWeightShown shown = editor_.lineWeightShown(titles);
    // Covers only the weights: with 12 titles "Other" is item 12 and items 0 to 11 are marked or
    // cleared. When shown.item is -1, all of them are cleared.
    for (int i = 0; i < other; ++i)
        mark(i, i == shown.item);
    if (shown.item >= 0) {
        // Puts the plain title back, since an earlier sync may have left a width there.
        lineWeightPopup->setItemText(other, tr("Other"));
        mark(other, false);
        lineWeightPopup->setCurrentIndex(shown.item);
    } else {
        lineWeightPopup->setItemText(other, shown.otherTitle);
        mark(other, true);
        lineWeightPopup->setCurrentIndex(other);
    }
}

// Acts on the kind kept in the item's data. A weight changes the preview's line; a unit changes
// only the scale, so the width in points stays the same and the editor is not marked as changed.
void TxtBubblesPrefSheet::lineWeightItemChosen(int index)
{
    CLVFineScale &scale = editor_.lineWeightScale();
    switch (lineWeightPopup->itemData(index).toInt()) {
    case kTxtBubblesWeight:
        editor_.lineWeightAction(lineWeightPopup->itemText(index));
        break;
    case kTxtBubblesInches:
        scale.changeUnitsFineScale(CLVUnits::inches());
        // The titles are listed in the scale's units, so the pop-up must be rebuilt after the
        // units change and not before.
        buildLineWeightActionMenu();
        break;
    case kTxtBubblesMm:
        scale.changeUnitsFineScale(CLVUnits::mm());
        buildLineWeightActionMenu();
        break;
    case kTxtBubblesPoints:
        scale.changeUnitsFineScale(CLVUnits::points());
        buildLineWeightActionMenu();
        break;
    default:
        break; // "Other" only shows the width
    }
    // Choosing a unit or "Other" made that item the current one; the sync moves the pop-up back to
    // the item for the line width.
    syncTxtBubblesSheet();
}

// --- the dash pop-up --------------------------------------------------------------------------------

void TxtBubblesPrefSheet::buildDashActionMenu()
{
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    const QColor pen = palette().color(QPalette::ButtonText);
    dashPopup->clear();
    dashPopup->addItem(QIcon(QPixmap::fromImage(txtBubblesLineSample(false, pen))), tr("Solid"));
    dashPopup->addItem(QIcon(QPixmap::fromImage(txtBubblesLineSample(true, pen))), tr("Dash"));
    dashPopup->insertSeparator(dashPopup->count());
    const auto &patterns = namedDashPatterns();
    const QStringList &names = namedDashNames();
    double longest = 0;
    // The longest pattern sets a common length that is passed for each named sample, so their
    // dashes can be compared by eye. A missing pattern counts as 0.
    for (const auto &pattern : patterns)
        longest = std::max(longest, pattern ? pattern->totalDashLength() : 0.0);
    for (qsizetype i = 0; i < names.size() && std::size_t(i) < patterns.size(); ++i) {
        // A name whose pattern is missing still gets an item, with an empty icon. Skipping it
        // would shift the later items and break the rule that pattern i sits at item 3 + i.
        const QImage sample = patterns[std::size_t(i)] ? dashPatternSampleImage(*patterns[std::size_t(i)], longest, pen) : QImage();
        dashPopup->addItem(QIcon(QPixmap::fromImage(sample)), CLVDashPattern::dashNamedListName(names[i]));
    }
}

void TxtBubblesPrefSheet::syncDashesTxtBubble()
{
    // The editor answers with an index into the named patterns, or a negative code for the two
    // fixed items. Pattern 2 is therefore shown by item 3 + 2 = 5, past "Solid", "Dash" and the
    // separator.
    const int item = editor_.dashItem(namedDashPatterns());
    if (item == TxtBubblesPrefEditor::kDashItemSolid)
        dashPopup->setCurrentIndex(0);
    else if (item == TxtBubblesPrefEditor::kDashItemDash)
        dashPopup->setCurrentIndex(1);
    else
        dashPopup->setCurrentIndex(kTxtBubblesFirstNamedDashItem + item);
}

void TxtBubblesPrefSheet::dashItemChosen(int index)
{
    if (index == 0)
        editor_.solidStroke();
    else if (index == 1)
        editor_.dashStroke();
    else if (index >= kTxtBubblesFirstNamedDashItem)
        editor_.namedDashStroke(dashPopup->itemText(index), namedDashNames(), namedDashPatterns());
    syncTxtBubblesSheet();
}

} // namespace velloran
