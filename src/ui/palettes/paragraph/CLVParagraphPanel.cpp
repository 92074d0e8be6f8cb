// The paragraph palette's set-up, window, synchronisation, actions and defaults.
#include "ui/context/ActionResponder.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"

#include "ui/palettes/paragraph/CLVParagraphMini.h"
#include "ui/palettes/paragraph/TextFormAppSettings.h"

#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/page/PaperCatalogue.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "text/area/CLVTextArea.h"
#include "ui/context/MenuIconImages.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velloran {

namespace {

// The palette's item in the main menu: Text > Paragraph > Paragraph...
constexpr int kParagraphPanelMenuItemTag = 9404001;
// The value sliders' range in points, as the window first sets it.
constexpr double kParagraphSliderLoadMax = 100;

// One row describes one value and is reached by int(value), so a row out of place would give a
// control another value's title, undo name and slider range. Title and undo name are keys for
// clvLocalizedString(), not final text.
struct ParagraphValueRow {
    const char *title;
    const char *undoName;
    double sliderMinimum;
    double sliderMaximum;
};

// In the order of CLVParagraphPanel::Value; slider ranges in points.
constexpr ParagraphValueRow kParagraphValueRows[CLVParagraphPanel::kValueCount] = {
    {"First", "Change First Indent", 0, 40},
    {"Body", "Change Body Indent", 0, 40},
    {"Right", "Change Right Indent", 0, 40},
    {"Below", "Change Below Spacing", -5, 60},
    {"Above", "Change Above Spacing", -5, 60},
    {"Spacing", "Change Line Spacing", -15, 40},
};

// The canvas's command for each alignment code, which names its own step.
constexpr const char *kParagraphAlignCommands[4] = {"paragraphAlignLeft:", "paragraphAlignRight:",
                                                    "paragraphAlignCenter:", "paragraphAlignJustify:"};

// The text area whose paragraphs a graphic shows: itself, or the one a path holds.
CLVTextArea *paragraphTextAreaOf(CLVGraphic &graphic)
{
    if (auto *area = textAreaGraphicOf(&graphic))
        return area;
    // The shared pointer ends with this function, so the area returned is valid only as long as
    // the graphic keeps its text.
    const std::shared_ptr<CLVGraphic> contained = graphic.acceptsParagraph() ? graphic.textContained() : nullptr;
    return textAreaGraphicOf(contained.get());
}

// Only a text area has the flow setting and padding; a path holding text has neither.
CLVTextArea *ownTextAreaOf(CLVGraphic *graphic)
{
    return textAreaGraphicOf(graphic);
}

// Reads the stored number in points with its stored sign; syncPanel() turns the right indent's
// sign round for display. setParagraphValue() is the counterpart and must cover the same values.
double paragraphValue(const CLVParagraph &paragraph, CLVParagraphPanel::Value value)
{
    switch (value) {
    case CLVParagraphPanel::Value::FirstLineIndent: return paragraph.firstLineHeadIndent();
    case CLVParagraphPanel::Value::HeadIndent: return paragraph.headIndent();
    case CLVParagraphPanel::Value::TailIndent: return paragraph.tailIndent();
    case CLVParagraphPanel::Value::SpacingAfter: return paragraph.paragraphSpacing();
    case CLVParagraphPanel::Value::SpacingBefore: return paragraph.paragraphSpacingBefore();
    case CLVParagraphPanel::Value::LineSpacing: return paragraph.lineSpacing();
    }
    return 0;
}

// Indents are distances: the first-line and body indents lose their sign, the right indent is
// kept negative.
void setParagraphValue(CLVParagraph &paragraph, CLVParagraphPanel::Value value, double points)
{
    switch (value) {
    case CLVParagraphPanel::Value::FirstLineIndent: paragraph.setFirstLineHeadIndent(std::fabs(points)); break;
    case CLVParagraphPanel::Value::HeadIndent: paragraph.setHeadIndent(std::fabs(points)); break;
    // An entry of 12 and one of -12 both store -12, which the palette shows as 12. The spacings
    // below keep the sign they are given, as their slider ranges reach below zero.
    case CLVParagraphPanel::Value::TailIndent: paragraph.setTailIndent(-std::fabs(points)); break;
    case CLVParagraphPanel::Value::SpacingAfter: paragraph.setParagraphSpacing(points); break;
    case CLVParagraphPanel::Value::SpacingBefore: paragraph.setParagraphSpacingBefore(points); break;
    case CLVParagraphPanel::Value::LineSpacing:
        // The spacing entered goes below lines of their fonts' own height: a multiple the text
        // had (a drawing's) would stand them closer than the field says.
        paragraph.setLineSpacing(points);
        paragraph.setLineHeightMultiple(0);
        break;
    }
}

// The paragraph goes in over the text's analysed range, its tab stops kept; undo puts back the
// whole text it had, so text whose paragraphs differed gets each of them back.
void applyParagraphToGraphic(const CLVParagraph &paragraph, const std::shared_ptr<CLVGraphic> &graphic,
                             ParagraphLineHeights lineHeights)
{
    CLVTextArea *area = paragraphTextAreaOf(*graphic);
    if (!area)
        return;
    // When a path holds the text, both the path and the area inside it are told of the change,
    // nested: path, area, the edit, area, path. When the graphic is the area itself, the two tests
    // keep it from being told twice.
    graphic->willChange();
    if (area != graphic.get())
        area->willChange();
    // The area works out the new text itself: the paragraph is applied, the result copied into
    // "after", and the old text put back. swapOldTextContents() then starts from the old contents
    // and is handed both versions. Without putting "before" back, the swap would start from text
    // that had already changed.
    AttributedText before;
    area->clvAttributedContents(before);
    area->setRespectingTabsGraphicParagraph(paragraph, lineHeights);
    AttributedText after;
    area->clvAttributedContents(after);
    area->setCLVContents(before);
    area->swapOldTextContents(before, after);
    area->invalidateBounds();
    if (area != graphic.get())
        area->didChangeAttribute();
    graphic->didChangeAttribute();
}

// The padding of a text area, with the change back registered on its document.
void applyPaddingToTextArea(double padding, const std::shared_ptr<CLVGraphic> &graphic)
{
    CLVTextArea *area = ownTextAreaOf(graphic.get());
    if (!area)
        return;
    // The old padding is read before the change, and the registered step calls this same function.
    // Going from 5 to 8 registers 5; undoing sets 5 and registers 8, which serves as the redo. The
    // lambda holds a shared pointer, so the graphic lives as long as the step does. A graphic
    // without a document is changed without an undo step.
    const double old = area->lineFragmentPadding();
    if (CLVDocument *document = graphic->graphicDocument())
        documentContextOf(document)->undoManager().registerUndo(graphic.get(), [old, graphic] { applyPaddingToTextArea(old, graphic); });
    graphic->willChange();
    area->setAndAdjustLineFragmentPadding(padding);
    graphic->didChangeAttribute();
}

// Lines running past a square, as text flows past a graphic; drawn when the program has no such
// image among its icons.
QIcon drawnFlowImage()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The five lines lie at y = 5, 10.5, 16, 21.5 and 27. The middle three stop at x = 12 to leave
    // room for the square, which spans x 16 to 28 and y 9.5 to 21.5.
    for (int row = 0; row < 5; ++row) {
        const double y = 5 + row * 5.5;
        if (row >= 1 && row <= 3)
            painter.drawLine(QPointF(3, y), QPointF(12, y));
        else
            painter.drawLine(QPointF(3, y), QPointF(29, y));
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRectF(16, 9.5, 12, 12));
    painter.end();
    return QIcon(pixmap);
}

QIcon flowImage()
{
    // The choice between the program's icon and the drawn one is made on first use and kept for
    // the life of the program.
    static const QIcon image = [] {
        QIcon icon = menuIconForSymbol(QString::fromLatin1(kParagraphFlowImageName));
        return icon.isNull() ? drawnFlowImage() : icon;
    }();
    return image;
}

} // namespace

// None means the graphic shows no paragraph text. Callers must tell that apart from a paragraph
// with default settings: syncPanel() falls back to the user default, while
// useCurrentForNewItemsButtonAction() passes the absence on.
std::optional<CLVParagraph> paragraphOfGraphic(CLVGraphic &graphic)
{
    if (CLVTextArea *area = paragraphTextAreaOf(graphic))
        return area->graphicParagraph();
    return std::nullopt;
}

CLVParagraphPanel::CLVParagraphPanel(CLVPanelServices services)
    : TextFormPanel(std::move(services), kParagraphPanelMenuItemTag), panelTarget_(userDefaultParagraph())
{
    // The scale affects only what is shown and typed: millimetres with precision 2, or points with
    // precision 1. Paragraphs keep points, and each action converts its entry on the way in.
    // syncFormatters() comes last so that it sees all the settings above.
    CLVFineScale &scale = fineScale();
    const bool metric = usesMetricSystem();
    scale.setUnitsFineScale(metric ? CLVUnits::mm() : CLVUnits::points());
    scale.setPrecisionFineScale(metric ? 2 : 1);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

CLVParagraphPanel::~CLVParagraphPanel()
{
    // The menu was made without a parent and QToolButton::setMenu() takes no ownership, so it does
    // not go away with the window. The pointer is null when the window was never built.
    if (alignmentMenu_)
        delete alignmentMenu_.data();
}

CLVParagraphPanel &CLVParagraphPanel::sharedPanelController()
{
    return sharedPanel<CLVParagraphPanel>();
}

bool CLVParagraphPanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

CLVPanel &CLVParagraphPanel::otherController()
{
    return CLVParagraphMini::sharedPanelController();
}

const PanelIdentity &CLVParagraphPanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Paragraph"), 0, std::nullopt, std::nullopt, std::nullopt,
                                     QString::fromLatin1(kParagraphPanelHelpPage)};
    return panel;
}

void CLVParagraphPanel::updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    (void)graphics;
    // The graphics passed in are not used, because syncPanel() asks for the lead graphic itself.
    // Before the window has loaded there are no controls to bring up to date.
    if (windowHasLoaded())
        requestSync();
}

void CLVParagraphPanel::selectionChangedTextView(CLVEditTextView &view)
{
    (void)view;
    if (windowHasLoaded())
        requestSync();
}

// --- defaults for new text ------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVParagraphPanel::defaultDefault() const
{
    // The built-in paragraph, independent of what the user has chosen; defaultPanelTarget() gives
    // the user's own default.
    return CLVParagraph::makeDefaultDefault().propertyListDictionary();
}

std::optional<PlistDictionary> CLVParagraphPanel::defaultPanelTarget() const
{
    return userDefaultParagraph().propertyListDictionary();
}

void CLVParagraphPanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loading goes into a separate paragraph first, so a dictionary that does not load leaves the
    // user default as it was.
    CLVParagraph loaded = CLVParagraph::makeDefaultDefault();
    if (loaded.loadPropertyListRepresentation(PlistValue(dictionary)))
        copyParagraphSettings(userDefaultParagraph(), loaded);
}

void CLVParagraphPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    // Only the lead graphic counts, however many are selected. With no lead, or one that shows no
    // paragraph text, useCurrent() is called with none.
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    std::optional<CLVParagraph> current = lead ? paragraphOfGraphic(*lead) : std::nullopt;
    // New text takes its fonts' own lines: a drawing's multiple is not stored for it.
    if (current)
        current->setLineHeightMultiple(0);
    useCurrent(current ? std::optional<PlistDictionary>(current->propertyListDictionary()) : std::nullopt,
               buttonModifiers);
    // The flow setting is kept apart from the paragraph's dictionary and is stored only by a call
    // that carries button modifiers.
    if (!buttonModifiers)
        return;
    // Flow is read from a text area itself; a path holding text, or no lead at all, counts as flow
    // off. With Command held the choice is also recorded as application state, where "YES" means
    // on and the absence of a string means off.
    const CLVTextArea *area = ownTextAreaOf(lead.get());
    const bool flow = area && area->flowAround();
    TextFormAppSettings &settings = textFormAppSettingsFor(*this);
    settings.setFlowAround(flow);
    if (panelCommandKeyHeld(buttonModifiers))
        settings.recordAppStateString(flow ? std::optional<QString>(QStringLiteral("YES")) : std::nullopt,
                                      QString::fromLatin1(kAppFlowAroundStateKey));
}

void CLVParagraphPanel::useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    if (buttonModifiers) {
        TextFormAppSettings &settings = textFormAppSettingsFor(*this);
        const QString key = QString::fromLatin1(kAppFlowAroundStateKey);
        bool flow = false;
        // With Command held the recorded string is removed and flow goes off. Otherwise flow
        // returns to what was recorded: "YES" turns it on, and anything else, including no record,
        // leaves it off.
        if (panelCommandKeyHeld(buttonModifiers))
            settings.recordAppStateString(std::nullopt, key);
        else
            flow = settings.appStateString(key) == QStringLiteral("YES");
        settings.setFlowAround(flow);
    }
    CLVGraphicPanel::useDefaultForNewItemsButtonAction(buttonModifiers);
}

void CLVParagraphPanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    CLVPanel::useDefaults(dictionary, scope);
    CLVParagraph fresh = CLVParagraph::makeDefaultDefault();
    // The result is ignored on purpose: unlike loadDefaultPanelTarget(), this method replaces the
    // user default in any case. Without a dictionary, the user default becomes the built-in
    // paragraph again.
    if (dictionary)
        (void)fresh.loadPropertyListRepresentation(PlistValue(*dictionary));
    copyParagraphSettings(userDefaultParagraph(), fresh);
}

// --- window ------------------------------------------------------------------------------------------------

QWidget *CLVParagraphPanel::makeWindow()
{
    // The steps depend on one another: the controls must exist before they are laid out and
    // connected. layOutControls() is virtual, and the compact form replaces that step alone while
    // sharing the rest. The alignment menu is still empty at the end; windowDidLoad() fills it.
    auto *window = new QWidget;
    preparePanelWindow(window, frameAutosaveName());
    window->setWindowTitle(panelNameForMenu());
    QWidget *content = makeRollupContent(window);
    makeControls(content);
    layOutControls(content);
    connectControls();
    installRollup(window);
    installFineScaleView(window);
    return window;
}

void CLVParagraphPanel::makeControls(QWidget *window)
{
    alignmentButton_ = new QToolButton(window);
    alignmentButton_->setPopupMode(QToolButton::InstantPopup);
    alignmentButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    alignmentButton_->setMinimumWidth(110);
    alignmentMenu_ = new QMenu;
    alignmentButton_->setMenu(alignmentMenu_);
    for (ValuePair &pair : values_)
        pair = {new CLVDoubleSlider(window), new QLineEdit(window)};
    paddingField_ = new QLineEdit(window);
}

void CLVParagraphPanel::layOutControls(QWidget *window)
{
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Alignment")), window), 0, 0);
    grid->addWidget(alignmentButton_, 0, 1, 1, 2);
    // Shown as the paragraph's order reads: the three indents, then spacing below, above and within.
    for (int i = 0; i < kValueCount; ++i) {
        // Alignment has grid row 0, so value i goes to row i + 1 and the padding to row
        // kValueCount + 1.
        const int row = i + 1;
        grid->addWidget(new QLabel(clvLocalizedString(QString::fromLatin1(kParagraphValueRows[i].title)), window), row, 0);
        grid->addWidget(values_[i].slider, row, 1);
        grid->addWidget(values_[i].field, row, 2);
        values_[i].field->setMaximumWidth(70);
    }
    grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Padding")), window), kValueCount + 1, 0);
    grid->addWidget(paddingField_, kValueCount + 1, 2);
    paddingField_->setMaximumWidth(70);
    auto *help = new QToolButton(window);
    help->setText(QStringLiteral("?"));
    help->setToolTip(clvLocalizedString(QStringLiteral("Help")));
    connect(help, &QToolButton::clicked, this, [this] { paragraphHelpAction(); });
    auto *column = new QVBoxLayout(window);
    column->addLayout(grid);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addWidget(makeOptionButtons(window), 1);
    column->addLayout(bottom);
}

void CLVParagraphPanel::connectControls()
{
    for (int i = 0; i < kValueCount; ++i) {
        const Value value = Value(i);
        // A move reported while syncPanel() is setting the sliders is ignored; otherwise showing a
        // value would apply it to the selection again.
        values_[i].slider->setMoveHandler([this, value](double entry) {
            if (!holdoffSync())
                valueAction(value, entry);
        });
        QLineEdit *field = values_[i].field;
        // editingFinished also arrives when a field merely loses focus, so takeLineEditEdit()
        // decides whether there is an entry to apply. syncPanel() calls it too, after writing a
        // field, so that text put there by the palette is not taken for the user's.
        connect(field, &QLineEdit::editingFinished, this, [this, field, value] {
            if (takeLineEditEdit(field))
                valueAction(value, doubleValueOfLineEdit(field));
        });
    }
    connect(paddingField_, &QLineEdit::editingFinished, this, [this] {
        if (takeLineEditEdit(paddingField_))
            paddingAction(doubleValueOfLineEdit(paddingField_));
    });
}

void CLVParagraphPanel::windowDidLoad()
{
    alignmentMenu_->clear();
    const QStringList &names = CLVParagraph::textAlignmentNameStrings();
    // An item's position is its alignment code, the same order as kParagraphAlignCommands. Its
    // text matters as well: syncPanel() and textAlignmentPopupAction() find the alignment by the
    // item's name, so the text must stay exactly what the paragraph class gives.
    for (int code = 0; code < 4; ++code) {
        QAction *item = alignmentMenu_->addAction(names.value(code));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { textAlignmentPopupAction(item); });
        alignmentItems_[code] = item;
    }
    alignmentMenu_->addSeparator();
    flowItem_ = alignmentMenu_->addAction(clvLocalizedString(QStringLiteral("Flow")));
    flowItem_->setCheckable(true);
    connect(flowItem_, &QAction::triggered, this, [this] { flowParagraphAction(); });
    // These ranges hold only until the first sync, which sets every slider's range from
    // kParagraphValueRows in the units shown. Line spacing is left to that sync.
    for (Value value : {Value::FirstLineIndent, Value::HeadIndent, Value::TailIndent, Value::SpacingAfter,
                        Value::SpacingBefore})
        values_[int(value)].slider->setDoubleRange(0, kParagraphSliderLoadMax);
    selectAlignmentItem(alignmentItems_[0]);
}

QMenu *CLVParagraphPanel::textAlignmentMenu() const
{
    return alignmentMenu_.data();
}

QAction *CLVParagraphPanel::alignmentItem(std::int64_t alignment) const
{
    return alignment >= 0 && alignment < 4 ? alignmentItems_[alignment] : nullptr;
}

void CLVParagraphPanel::selectAlignmentItem(QAction *item)
{
    // The items form no exclusive group, so the other check marks are cleared by hand. A null item
    // clears them all but leaves the button's text as it was.
    selectedItem_ = item;
    for (QAction *each : alignmentItems_) {
        if (each)
            each->setChecked(each == item);
    }
    if (alignmentButton_ && item)
        alignmentButton_->setText(item->text());
}

// --- synchronisation -------------------------------------------------------------------------------------------

void CLVParagraphPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    fineScale().syncFormatters();
    // Held until the last line of the method, so that setting the sliders is not mistaken for the
    // user moving them. A return added in between would leave the sliders without effect.
    setHoldoffSync(true);
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // Each of the three can be absent on its own. A text area supplies all of them, a path holding
    // text only the paragraph, and another graphic none. With nothing selected, all three come
    // from the defaults for new text.
    std::optional<bool> flow;
    std::optional<double> padding;
    std::optional<CLVParagraph> paragraph;
    if (lead) {
        paragraph = paragraphOfGraphic(*lead);
        if (const CLVTextArea *area = ownTextAreaOf(lead.get())) {
            flow = area->flowAround();
            padding = area->lineFragmentPadding();
        }
    } else {
        flow = textFormAppSettingsFor(*this).flowAround();
        padding = userDefaultParagraph().lineFragmentPadding();
    }
    // A selected graphic without paragraph text shows the user default's values, while flow and
    // padding stay empty and their controls are disabled further down.
    if (!paragraph)
        paragraph = userDefaultParagraph();
    // The actions start from this copy and change one value in it, so it has to match what the
    // controls show.
    panelTarget_ = *paragraph;

    alignmentButton_->setEnabled(true);
    for (const ValuePair &pair : values_) {
        pair.slider->setEnabled(true);
        pair.field->setEnabled(true);
    }

    // The lead's text role has the last word on alignment when it accepts one; the paragraph's own
    // value is the fallback. If the name found matches no item, the earlier choice stays checked.
    std::int64_t alignment = panelTarget_.clvTextAlignment();
    if (lead) {
        if (const TextEditingRole *text = textTargetRole(*lead); text && text->acceptsParagraphAlignment())
            alignment = text->paragraphAlignment();
    }
    const QString name = CLVParagraph::textAlignmentName(alignment, true);
    for (QAction *item : alignmentItems_) {
        if (!name.isEmpty() && item->text() == name)
            selectAlignmentItem(item);
    }

    const NumberFormatter &formatter = panelTargetFormatter();
    for (int i = 0; i < kValueCount; ++i) {
        const Value value = Value(i);
        double shown = scaleToTargetUnits(paragraphValue(panelTarget_, value));
        // The right indent is stored negative and shown positive: -12 becomes 12. Zero is handled
        // apart because negating it gives -0.0, which can be printed with a minus sign.
        if (value == Value::TailIndent)
            shown = shown == 0 ? 0 : -shown;
        const ParagraphValueRow &row = kParagraphValueRows[i];
        // The range goes first, so that the value is set against the limits in the current units
        // and not those of an earlier sync.
        values_[i].slider->setDoubleRange(scaleToTargetUnits(row.sliderMinimum), scaleToTargetUnits(row.sliderMaximum));
        values_[i].slider->setDoubleValue(shown);
        values_[i].field->setText(formattedNumberString(formatter, shown));
        takeLineEditEdit(values_[i].field);
    }
    // An empty, disabled field tells a graphic that has no padding from one whose padding is 0.
    paddingField_->setEnabled(padding.has_value());
    paddingField_->setText(padding ? formattedNumberString(formatter, scaleToTargetUnits(*padding)) : QString());
    takeLineEditEdit(paddingField_);

    flowItem_->setEnabled(flow.has_value());
    flowItem_->setChecked(flow.value_or(false));
    // The flow image sits on the chosen alignment's item. It is taken off all of them first, since
    // the choice may have moved since the last sync.
    for (QAction *item : alignmentItems_)
        item->setIcon(QIcon());
    if (flow.value_or(false) && selectedItem_)
        selectedItem_->setIcon(flowImage());
    setHoldoffSync(false);
}

// --- actions -----------------------------------------------------------------------------------------------------

void CLVParagraphPanel::nameStep(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVParagraphPanel::applyParagraph(const CLVParagraph &paragraph, ParagraphLineHeights lineHeights)
{
    const GraphicList graphics = graphicsForProcessing();
    // With nothing to work on, the edit goes to the default for new text; the sync requested below
    // then takes panelTarget_ from there.
    if (graphics.empty()) {
        copyParagraphSettings(userDefaultParagraph(), paragraph);
    } else {
        // Each graphic is handed the whole paragraph, not just the value that was edited. The
        // other settings in it come from the lead graphic, so a selection with differing
        // paragraphs takes those on as well.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            applyParagraphToGraphic(paragraph, graphic, lineHeights);
        // Updated now and not left to the sync, so a further edit made before it builds on this
        // one.
        panelTarget_ = paragraph;
    }
    if (windowHasLoaded())
        requestSync();
}

void CLVParagraphPanel::valueAction(Value value, double entry)
{
    // The entry is in the units shown and is converted to points before it is stored. The sign
    // rules are applied in setParagraphValue(), so typing -10 for "First" stores a positive
    // indent.
    CLVParagraph paragraph = panelTarget_;
    setParagraphValue(paragraph, value, scaleFromTargetUnits(entry));
    // Only a line spacing edit sets the line height multiple, in setParagraphValue(), so only that
    // edit passes FromParagraph; the others ask for KeepEach.
    applyParagraph(paragraph, value == Value::LineSpacing ? ParagraphLineHeights::FromParagraph
                                                          : ParagraphLineHeights::KeepEach);
    nameStep(kParagraphValueRows[int(value)].undoName);
    syncManager().flush();
}

void CLVParagraphPanel::paddingAction(double entry)
{
    // Padding does not go through applyParagraph(), because it belongs to the text area and not to
    // its text. In a mixed selection, applyPaddingToTextArea() passes over paths holding text and
    // other graphics. With nothing selected, the value goes to the default for new text.
    CLVParagraph paragraph = panelTarget_;
    const double padding = scaleFromTargetUnits(entry);
    paragraph.setLineFragmentPadding(padding);
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        copyParagraphSettings(userDefaultParagraph(), paragraph);
    } else {
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            applyPaddingToTextArea(padding, graphic);
        panelTarget_ = paragraph;
    }
    if (windowHasLoaded())
        requestSync();
}

void CLVParagraphPanel::textAlignmentPopupAction(QAction *item)
{
    if (!item)
        return;
    const std::int64_t alignment = CLVParagraph::textAlignmentFromString(item->text(), true);
    // With no lead graphic the choice becomes the alignment for new text. No document changes, so
    // there is no step to name, and the palette is brought up to date directly.
    if (!leadGraphic()) {
        userDefaultParagraph().setCLVTextAlignment(alignment);
        syncPanel();
        return;
    }
    // The canvas aligns its selection as its menu command does, naming the step.
    ActionResponder *commands = inspectedWindowCommands();
    // The mask keeps the index within the four commands whatever code the name gave: 2 picks
    // "paragraphAlignCenter:", and 4 would wrap to 0.
    const QString command = QString::fromLatin1(kParagraphAlignCommands[alignment & 3]);
    if (commands && commands->respondsToAction(command)) {
        commands->performAction(command, nullptr);
    } else {
        // A drawing without its window: the palette aligns the selection itself.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
            // Selected graphics without a text role are passed over. The step is named here
            // because the command that would otherwise name it did not run.
            if (TextEditingRole *text = textTargetRole(*graphic))
                text->setParagraphAlignment(std::int32_t(alignment));
        }
        nameStep("Change Alignment");
    }
    syncManager().flush();
    // Clicking a checkable item toggles its mark by itself, so choosing the alignment already in
    // force would leave it unchecked. The sync sets the marks again from the text.
    requestSync();
}

void CLVParagraphPanel::flowParagraphAction()
{
    ActionResponder *commands = inspectedWindowCommands();
    const QString command = QStringLiteral("flowAroundAction:");
    // The window's command is preferred even when nothing is selected; it receives the flow item
    // as its sender. Without a command, the setting for new text is toggled, but only when there
    // is no lead graphic. With a lead and no command nothing changes, and the sync below puts back
    // the check mark that the click toggled.
    if (commands && commands->respondsToAction(command)) {
        commands->performAction(command, flowItem_);
    } else if (!leadGraphic()) {
        TextFormAppSettings &settings = textFormAppSettingsFor(*this);
        settings.setFlowAround(!settings.flowAround());
    }
    requestSync();
}

void CLVParagraphPanel::paragraphHelpAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kParagraphPanelHelpPage));
}

} // namespace velloran
