/*
 * Shows the text colour, background and font family of the text being worked on, and sends changes
 * back. syncPanel fills the controls from the current text style, while updateWithSelectedGraphics
 * and selectionChangedTextView follow the selection and the text editor. A text colour picked in
 * the well goes to the text being edited, else to the selected graphics, else into the
 * application's style. That style is not changed in place: an action builds a new one from a copy,
 * then records it or puts it in force for the run. While syncingControls_ is set, the colour and
 * background actions return at once.
 */
#include "ui/context/ActionResponder.h"
#include "ui/palettes/typography/CLVTypographyPanel.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/editing/CanvasTextEditing.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVFontMap.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVAnnotation.h"
#include "model/roles/PathRole.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UserDefaults.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/editing/CLVEditTextView.h"
#include "text/fonts/FavoriteFontFamilies.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CurrentTextStyle.h"
#include "ui/panels/SharedFontPanel.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <cstring>

namespace velloran {

namespace {

// The command names are passed on as text, so the compiler does not catch a misspelt one.
constexpr char kTextColorCommand[] = "textColorAction:";
constexpr char kTextBackgroundCommand[] = "textBackgroundColorAction:";
constexpr char kChangeFontFamilyCommand[] = "changeFontFamily:";
// The property the canvas's family command reads its family from.
constexpr char kFontNameProperty[] = "fontName";

// The key is read as Latin-1, so a key with characters outside it would not match its entry.
QString localized(const char *key)
{
    return clvLocalizedString(QString::fromLatin1(key));
}

// The families of the runs in the range, one per run (duplicates kept): a run without a font
// counts as the fall-back family; a font without a family gives none.
void appendFontFamilies(QStringList &families, const AttributedText &text, CLVRange range)
{
    for (const TextAttributeRun &run : rangesForAttributedString(range, text)) {
        if (!run.attributes || !run.attributes->font) {
            families.append(QString::fromLatin1(kTextFallbackFontFamily));
            continue;
        }
        const QString family = run.attributes->font->family();
        if (!family.isEmpty())
            families.append(family);
    }
}

bool fontPanelVisible()
{
    const QFontDialog *panel = existingFontPanel();
    return panel && panel->isVisible();
}

// Two absent colours are equal, and an absent one differs from any present one, so setting a
// colour where the style has none counts as a change.
bool sameColor(const std::optional<Color> &a, const std::optional<Color> &b)
{
    if (!a || !b)
        return !a && !b;
    return colorsAreEqual(*a, *b);
}

} // namespace

CLVTypographyPanel::CLVTypographyPanel(CLVPanelServices services)
    : CLVGraphicPanel(std::move(services))
{
    // The palette is registered by reference, so the destructor has to take it out again before
    // the object is gone.
    TextPalettes::addPalette(*this);
}

CLVTypographyPanel::~CLVTypographyPanel()
{
    TextPalettes::removePalette(*this);
}

CLVTypographyPanel &CLVTypographyPanel::sharedPanelController()
{
    return sharedPanel<CLVTypographyPanel>();
}

bool CLVTypographyPanel::sharedPanelVisible()
{
    // The load check comes first, so visibility is asked only of a palette whose window has
    // loaded.
    const CLVTypographyPanel &palette = sharedPanelController();
    return palette.windowHasLoaded() && palette.isPanelVisible();
}

CLVTextStylePtr CLVTypographyPanel::applicationStyle() const
{
    return applicationTextStyleOf(panelServices().applicationTextStyle);
}

void CLVTypographyPanel::recordApplicationStyle(const CLVTextStylePtr &style)
{
    if (ApplicationTextStyle *application = panelServices().applicationTextStyle)
        application->record(style);
}

// A null style is allowed: useDefaultForNewItemsButtonAction passes one to end the replacement and
// bring the recorded style back. Without an application style service the call does nothing.
void CLVTypographyPanel::replaceApplicationStyleForRun(const CLVTextStylePtr &style)
{
    if (ApplicationTextStyle *application = panelServices().applicationTextStyle)
        application->replaceForRun(style);
}

const PanelIdentity &CLVTypographyPanel::identity() const
{
    // Built once, on the first call, so the reference handed out stays valid after the call
    // returns.
    static const PanelIdentity panel{QString::fromLatin1(kTypographyPanelLayoutName), 9401007, std::nullopt,
                                     std::nullopt, std::nullopt, QString::fromLatin1(kTypographyPanelHelpPage)};
    return panel;
}

bool CLVTypographyPanel::panelAccepts(const CLVGraphic &graphic) const
{
    // The role lookup takes a graphic that is not const, so the const is cast away here; the role
    // found is only asked whether it has a text target.
    auto &mutableGraphic = const_cast<CLVGraphic &>(graphic);
    const TextEditingRole *text = textTargetRole(mutableGraphic);
    return text && text->hasTextTarget();
}

// Runs the change on a mutable copy made through the property list and returns the result as a new
// constant style. The style in force stays as it was until the caller passes the result to
// recordApplicationStyle or replaceApplicationStyleForRun.
template <typename Change>
CLVTextStylePtr CLVTypographyPanel::applicationStyleWith(Change change) const
{
    CLVMutableTextStyle copy(applicationStyle()->propertyListRepresentation());
    change(copy);
    return std::make_shared<const CLVTextStyle>(copy.propertyListRepresentation());
}

// --- window ---------------------------------------------------------------------------------------

QWidget *CLVTypographyPanel::makeWindow()
{
    auto *window = new QWidget;
    preparePanelWindow(window, QStringLiteral("CLVTypography"));
    window->setWindowTitle(panelNameForMenu());
    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    scopePopup_ = new QComboBox(window);
    scopePopup_->setObjectName(QStringLiteral("fontScopeDefaultsFontsButton"));
    grid->addWidget(new QLabel(localized("Scope:"), window), 0, 0);
    grid->addWidget(scopePopup_, 0, 1, 1, 2);

    textColorWell_ = new CLVColorWell(window);
    textColorWell_->setObjectName(QStringLiteral("fontTextColorWell"));
    textColorWell_->setFixedSize(36, 22);
    grid->addWidget(new QLabel(localized("Text:"), window), 1, 0);
    grid->addWidget(textColorWell_, 1, 1);

    backgroundButton_ = new QCheckBox(localized("Background"), window);
    backgroundButton_->setObjectName(QStringLiteral("fontTextBackgroundButton"));
    backgroundColorWell_ = new CLVColorWell(window);
    backgroundColorWell_->setObjectName(QStringLiteral("fontTextBackgroundColorWell"));
    backgroundColorWell_->setFixedSize(36, 22);
    grid->addWidget(backgroundButton_, 2, 0);
    grid->addWidget(backgroundColorWell_, 2, 1);

    recentFontsPopup_ = new QComboBox(window);
    recentFontsPopup_->setObjectName(QStringLiteral("recentFontsButton"));
    recentFontsPopup_->setMaxVisibleItems(24);
    grid->addWidget(new QLabel(localized("Font:"), window), 3, 0);
    grid->addWidget(recentFontsPopup_, 3, 1, 1, 2);

    setCurrentAsDefaultButton_ = new QPushButton(localized("Set as Default"), window);
    setCurrentAsDefaultButton_->setObjectName(QStringLiteral("setCurrentAsDefaultButton"));
    grid->addWidget(setCurrentAsDefaultButton_, 4, 0, 1, 2);
    grid->addWidget(makeOptionButtons(window), 5, 0, 1, 3);

    // Qt sends activated and clicked only for the user's own action, so the setCurrentText,
    // setCurrentIndex and setChecked calls made while syncing do not run these handlers.
    QObject::connect(scopePopup_, &QComboBox::activated, this, [this] { fontScopeDefaultAction(); });
    // The colour handed to the handler is ignored: both actions read it back from the well, which
    // must therefore hold the new colour by the time the handler runs.
    textColorWell_->setPickHandler([this](const Color &) { fontTextColorAction(); });
    backgroundColorWell_->setPickHandler([this](const Color &) { fontTextBackgroundColorAction(); });
    QObject::connect(backgroundButton_, &QCheckBox::clicked, this, [this] { fontTextBackgroundAction(); });
    QObject::connect(recentFontsPopup_, &QComboBox::activated, this, [this] { recentFontButtonAction(); });
    QObject::connect(setCurrentAsDefaultButton_, &QPushButton::clicked, this, [this] { setCurrentAsDefaultAction(); });
    return window;
}

void CLVTypographyPanel::windowDidLoad()
{
    {
        // Adding items to an empty combo box makes its first row current; the blocker keeps that
        // from being signalled as a change of scope.
        const QSignalBlocker blocker(scopePopup_);
        scopePopup_->clear();
        scopePopup_->addItems(fontScopeNames());
    }
    buildRecentFontPopupWithFont(std::nullopt);
    // Comes after the scopes are filled in, because syncPanel picks the scope by its text, and
    // setCurrentText on a list that cannot be edited changes nothing when the text is not in it.
    syncPanel();
}

// --- the drawing --------------------------------------------------------------------------------

CanvasContext *CLVTypographyPanel::drawingCanvas()
{
    // Each step may give null, for instance when no drawing is inspected, so callers have to check
    // the result.
    DocumentControllerHost *host = inspectedController();
    CLVDocumentController *controller = host ? CLVDocumentController::of(host) : nullptr;
    return controller ? controller->canvasContext() : nullptr;
}

CLVEditTextView *CLVTypographyPanel::editingTextView()
{
    CanvasContext *canvas = drawingCanvas();
    if (!canvas || !canvas->textEditing().textEditingGraphic())
        return nullptr;
    CLVEditTextView *editor = canvas->textEditing().fieldEditor();
    // An editor without a delegate counts as not editing. The colour actions take a null from here
    // as the sign to go on to the selection or the application's style.
    return editor && editor->delegate() ? editor : nullptr;
}

bool CLVTypographyPanel::selectionHoldsTextTarget()
{
    return !graphicsForProcessing().empty();
}

std::optional<QFont> CLVTypographyPanel::fontPanelFont()
{
    // Only the panel's existence is checked, not whether it shows, so a hidden font panel still
    // supplies its font. With no panel the callers keep the font of the style they copied.
    if (const QFontDialog *panel = existingFontPanel())
        return panel->currentFont();
    return std::nullopt;
}

// --- syncing ------------------------------------------------------------------------------------

void CLVTypographyPanel::followFontPanel()
{
    QFontDialog *panel = existingFontPanel();
    // syncPanel calls this on each sync, and every connect to the same panel would add one more
    // refill per font change. Comparing with the panel followed last keeps it to one connection,
    // while a different panel is connected anew.
    if (!panel || followedFontPanel_ == panel)
        return;
    followedFontPanel_ = panel;
    // A font chosen in the panel refills the recent-fonts list while the palette shows.
    QObject::connect(panel, &QFontDialog::currentFontChanged, this, [this](const QFont &font) {
        if (isPanelVisible())
            buildRecentFontPopupWithFont(font);
    });
}

void CLVTypographyPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    followFontPanel();
    // Makes the colour and background actions return while the controls are set from code. There
    // must be no return between here and the reset at the end, or those actions would stay dead
    // until a later sync clears the flag.
    syncingControls_ = true;
    const std::shared_ptr<CLVDocument> document = mainWindowDocument();
    // Without a drawing the wells show the application's style, which they then change.
    const std::shared_ptr<CLVMutableTextStyle> style = currentTextStyleCopy(panelServices().mainWindows, panelServices().applicationTextStyle);
    // A drawing may have no active layer, which counts as a layer without a style of its own.
    if (document) {
        CLVLayer *layer = document->activeLayer();
        drawingWindowSyncFontScope(document->fontScope(), textStylePresentForFontScope(*document, kFontScopeDrawing),
                                   layer && layer->defaultTextStyle().has_value());
    } else {
        // Without a drawing there is no scope to choose, so the list shows the application's and
        // is disabled; drawingWindowSyncFontScope enables it again once a drawing is there.
        const QSignalBlocker blocker(scopePopup_);
        scopePopup_->setCurrentText(fontScopeName(kFontScopeApp, true).value_or(QString()));
        scopePopup_->setEnabled(false);
    }
    textColorWell_->setEnabled(true);
    const Color textColor = style ? style->color() : Color::gray(0);
    textColorWell_->setColor(textColor);
    textColorWell_->setToolTip(colorWellDescription(textColor));
    // The colour is shown even when the background is not painted; the well is then disabled but
    // still tells which colour the style holds.
    const Color background = style && style->textBackgroundColor() ? *style->textBackgroundColor() : Color::gray(1);
    backgroundColorWell_->setColor(background);
    const bool painted = style && style->textBackground();
    backgroundColorWell_->setEnabled(painted);
    // activeColorWell hands out a well that is active without asking whether it is enabled, so a
    // disabled one must not stay active.
    if (!painted)
        backgroundColorWell_->deactivate();
    backgroundButton_->setChecked(painted);
    syncingControls_ = false;
}

void CLVTypographyPanel::drawingWindowSyncFontScope(std::int32_t scope, bool drawingHasStyle, bool layerHasStyle)
{
    if (!scopePopup_)
        return;
    const QSignalBlocker blocker(scopePopup_);
    // The marks of the scopes that hold a style of their own are refreshed only while the font
    // panel shows, beside which they are read; the scope shown always follows the drawing.
    if (fontPanelVisible()) {
        auto *model = qobject_cast<QStandardItemModel *>(scopePopup_->model());
        // All marks are cleared first, so a scope that has lost its style loses its mark too. An
        // empty QVariant removes the check box from the row, where Qt::Unchecked would draw an
        // empty one.
        for (int row = 0; model && row < model->rowCount(); ++row)
            model->item(row)->setData(QVariant(), Qt::CheckStateRole);
        const auto mark = [&](std::int32_t code, bool on) {
            // Rows are found by the scope's name, not by its code, since the two need not run in
            // the same order. A scope without a row is skipped.
            const int row = scopePopup_->findText(fontScopeName(code, true).value_or(QString()));
            if (model && row >= 0 && on)
                model->item(row)->setData(Qt::Checked, Qt::CheckStateRole);
        };
        mark(kFontScopeDrawing, drawingHasStyle);
        mark(kFontScopeLayer, layerHasStyle);
    }
    // A scope code without a name shows as the application's scope.
    scopePopup_->setCurrentText(fontScopeName(scope, true).value_or(fontScopeName(kFontScopeApp, true).value_or(QString())));
    scopePopup_->setEnabled(true);
}

// --- following the selection ----------------------------------------------------------------------

void CLVTypographyPanel::updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics)
{
    // Collects the families of the selected graphics in order. Each graphic is read in one way
    // only: as a text area, else as a path with an annotation, else through its text role. With no
    // family found, the application's style supplies one.
    QStringList families;
    AttributedText examined;
    CanvasContext *canvas = drawingCanvas();
    const CLVGraphic *edited = canvas ? canvas->textEditing().textEditingGraphic() : nullptr;
    int count = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        // The limit counts every entry, null or textless ones included, and bounds the work on a
        // large selection. Were it 3, the counts 0, 1 and 2 would pass and the fourth graphic
        // would end the loop.
        if (count++ >= kTypographyExaminedGraphics)
            break;
        if (!graphic)
            continue;
        if (auto *area = textAreaGraphicOf(graphic.get())) {
            examined = area->clvAttributedContents();
            // Only the graphic being edited is read through the editor, and then just its selected
            // part; other text areas give the families of their whole text.
            CLVEditTextView *editor = graphic.get() == edited ? editingTextView() : nullptr;
            if (editor) {
                // At the caret the list shows the style's family, as with nothing selected.
                const CLVRange selection = editor->selectRangeWithLimit(examined.text.size());
                if (selection.length > 0)
                    appendFontFamilies(families, examined, selection);
            } else {
                appendFontFamilies(families, examined, {0, examined.text.size()});
            }
            continue;
        }
        if (auto *path = graphic->role<PathRole>()) {
            // A path has text to examine only when it accepts an annotation or dimension and its
            // annotation is in use and holds text. It ends here either way and is not tried for a
            // text role.
            CLVAnnotation *annotation = path->annotation();
            if ((graphic->acceptsAnnotation() || graphic->acceptsDimension()) && annotation && annotation->annotationInUse()
                && annotation->annotateText()) {
                examined = *annotation->annotateText();
                appendFontFamilies(families, examined, {0, examined.text.size()});
            }
            continue;
        }
        const TextEditingRole *text = textTargetRole(*graphic);
        if (text && text->hasTextTarget()) {
            if (const std::optional<AttributedText> contents = text->textContents()) {
                examined = *contents;
                appendFontFamilies(families, examined, {0, examined.text.size()});
            }
        }
    }
    // This is reached with nothing selected, with text whose runs name no family, and with a bare
    // caret in the edited text.
    if (families.isEmpty()) {
        CLVTextStylePtr style = applicationStyle();
        if (!style->fontForNu()) {
            // A style without a font takes the fall-back one, and keeps it.
            style = applicationStyleWith([](CLVMutableTextStyle &copy) { copy.setFontForNew(textFallbackFont()); });
            recordApplicationStyle(style);
        }
        families.append(style->fontForNu()->family());
    } else {
        removeDuplicateFamilyNames(families);
    }
    // The list can show a single family, so the first one wins: that of the earliest run in the
    // earliest graphic that gave one.
    updateWithSelectedFontFamilies(families);
}

void CLVTypographyPanel::selectionChangedTextView(CLVEditTextView &view)
{
    QStringList families;
    const AttributedText text = view.attributedText();
    const CLVRange selection = view.selectedRange();
    // Selected text gives the families of its runs. A bare caret gives the font the next typed
    // text would take, and without one the application's default QFont.
    if (selection.location != kNotFound && selection.length > 0) {
        appendFontFamilies(families, text, selection);
    } else if (view.typingAttributes() && view.typingAttributes()->font) {
        families.append(view.typingAttributes()->font->family());
    } else {
        families.append(QFont().family());
    }
    removeDuplicateFamilyNames(families);
    updateWithSelectedFontFamilies(families);

    // The list above follows the editor in any case; the wells below are updated from here only
    // while the font panel shows.
    if (!fontPanelVisible())
        return;
    CanvasContext *canvas = drawingCanvas();
    if (!canvas || !canvas->textEditing().textEditingGraphic())
        return;
    const auto selected = canvas->selectedGraphics();
    if (selected.empty() || !selected.front())
        return;
    const TextEditingRole *target = textTargetRole(*selected.front());
    const std::optional<AttributedText> contents = target && target->hasTextTarget() ? target->textContents() : std::nullopt;
    if (!contents || contents->text.isEmpty())
        return;
    std::shared_ptr<const TextRunAttributes> attributes;
    if (selection.location == kNotFound || selection.length == 0) {
        attributes = view.typingAttributes();
    } else {
        // Only the first selected character decides the colours: a selection at 4 of length 6 asks
        // for the range {4, 1}, which gives a single run even when the selection mixes several.
        const auto runs = rangesForAttributedString({selection.location, 1}, *contents);
        if (!runs.empty())
            attributes = runs.front().attributes;
    }
    syncingControls_ = true;
    textColorWell_->setColor(attributes && attributes->foreColor ? *attributes->foreColor : Color::gray(0));
    const bool painted = attributes && attributes->backColor;
    backgroundButton_->setChecked(painted);
    backgroundColorWell_->setEnabled(painted);
    // Without a background the well keeps the colour it last showed, whereas syncPanel would set
    // it from the style.
    if (painted)
        backgroundColorWell_->setColor(*attributes->backColor);
    else
        backgroundColorWell_->deactivate();
    syncingControls_ = false;
}

void CLVTypographyPanel::buildRecentFontPopupWithFont(const std::optional<QFont> &font)
{
    if (!recentFontsPopup_)
        return;
    // Clearing and refilling changes the current row more than once; the blocker keeps those steps
    // from being signalled.
    const QSignalBlocker blocker(recentFontsPopup_);
    recentFontsPopup_->clear();
    recentFontsPopup_->addItems(alphabeticalFontFamiliesWithFont(panelServices().applicationTextStyle, font));
    // The font passed in wins over the application's style; windowDidLoad passes none and so
    // starts on the style's family.
    QString family;
    if (font)
        family = font->family();
    else if (const CLVTextStylePtr style = applicationStyle(); style->fontForNu())
        family = style->fontForNu()->family();
    const int row = recentFontsPopup_->findText(family);
    // A family not in the list leaves the first row current, as addItems set it on the emptied
    // box.
    if (row >= 0)
        recentFontsPopup_->setCurrentIndex(row);
}

void CLVTypographyPanel::updateWithSelectedFontFamilies(const QStringList &families)
{
    // The check for an empty list has to come before front(), which needs at least one entry.
    if (!recentFontsPopup_ || families.isEmpty())
        return;
    const QSignalBlocker blocker(recentFontsPopup_);
    const int row = recentFontsPopup_->findText(families.front());
    // A family that is not listed leaves the row as it was, so the list can go on showing the
    // previous family.
    if (row >= 0)
        recentFontsPopup_->setCurrentIndex(row);
}

// --- actions ------------------------------------------------------------------------------------

void CLVTypographyPanel::fontScopeDefaultAction()
{
    const std::shared_ptr<CLVDocument> document = mainWindowDocument();
    if (!document || !scopePopup_)
        return;
    // The scope is read back from the shown name with the same flag, true, that fontScopeName is
    // given elsewhere here, so that both sides use one form of the names.
    document->setFontScope(fontScopeFromString(scopePopup_->currentText(), true));
}

void CLVTypographyPanel::fontTextColorAction()
{
    if (syncingControls_ || !textColorWell_)
        return;
    const Color color = textColorWell_->color().value_or(Color::gray(0));
    // The order of the tests matters: a graphic under text editing can also be selected, and the
    // editor then takes the colour for its own text instead of the whole graphic being recoloured.
    if (CLVEditTextView *editor = editingTextView()) {
        editor->changeColor(color);
    } else if (CanvasContext *canvas = drawingCanvas(); canvas && selectionHoldsTextTarget()) {
        // The hold spans just the command that changes the graphics; the sync at the end of the
        // method then shows the finished result.
        setHoldoffSync(true);
        applyTextColorCommandToSelection(*canvas, QString::fromLatin1(kTextColorCommand), color);
        // Picking the colour the style already has leaves the style alone, so a recorded style is
        // not replaced by an equal copy.
        setHoldoffSync(false);
    } else if (!sameColor(color, applicationStyle()->textColor())) {
        replaceApplicationStyleForRun(applicationStyleWith([&](CLVMutableTextStyle &copy) { copy.setTextColor(color); }));
    }
    syncPanel();
}

void CLVTypographyPanel::fontTextBackgroundColorAction()
{
    if (syncingControls_ || !backgroundColorWell_)
        return;
    const Color color = backgroundColorWell_->color().value_or(Color::gray(1));
    if (CLVEditTextView *editor = editingTextView()) {
        // The edited text takes the colour only when the current style paints a background. Either
        // way the code goes on below and stores the colour in the application's style as well.
        if (currentTextStyleCopy(panelServices().mainWindows, panelServices().applicationTextStyle)->textBackground())
            editor->changeBackground(true, color);
    } else if (CanvasContext *canvas = drawingCanvas(); canvas && selectionHoldsTextTarget()) {
        setHoldoffSync(true);
        applyTextColorCommandToSelection(*canvas, QString::fromLatin1(kTextBackgroundCommand), color);
        setHoldoffSync(false);
        syncPanel();
        // Returns early so that a colour given to selected graphics does not also become the
        // application's background colour.
        return;
    }
    if (!sameColor(color, applicationStyle()->textBackgroundColor()))
        replaceApplicationStyleForRun(
            applicationStyleWith([&](CLVMutableTextStyle &copy) { copy.setTextBackgroundColor(color); }));
    syncPanel();
}

void CLVTypographyPanel::fontTextBackgroundAction()
{
    if (syncingControls_ || !backgroundButton_)
        return;
    const bool on = backgroundButton_->isChecked();
    CanvasContext *canvas = drawingCanvas();
    if (canvas && !editingTextView() && selectionHoldsTextTarget()) {
        // Ticking the box paints the selection in the application style's background colour, or
        // gray 1 when it has none; clearing it sends the command without a colour.
        const CLVTextStylePtr style = applicationStyle();
        const std::optional<Color> color =
            on ? std::optional<Color>(style->textBackgroundColor().value_or(Color::gray(1))) : std::nullopt;
        setHoldoffSync(true);
        applyTextColorCommandToSelection(*canvas, QString::fromLatin1(kTextBackgroundCommand), color);
        setHoldoffSync(false);
    } else if (on != applicationStyle()->textBackground()) {
        // Only the switch changes here; the style's background colour is left as it is, so ticking
        // the box again brings the same colour back.
        replaceApplicationStyleForRun(applicationStyleWith([on](CLVMutableTextStyle &copy) { copy.setTextBackground(on); }));
    }
    syncPanel();
}

void CLVTypographyPanel::recentFontButtonAction()
{
    if (!recentFontsPopup_)
        return;
    const QString family = recentFontsPopup_->currentText();
    // The dashed and blank entries between the favourites and the others name no family.
    if (family.trimmed().isEmpty() || family == QLatin1String(kFamilyListDashedEntry))
        return;
    ActionResponder *commands = inspectedWindowCommands();
    if (!commands)
        return;
    // The family travels as a property of a sender that lives on this stack, so the command must
    // read it before performAction returns and must not keep the pointer.
    QObject sender;
    sender.setProperty(kFontNameProperty, family);
    commands->performAction(QString::fromLatin1(kChangeFontFamilyCommand), &sender);
}

// Makes the current text style the one for new items: for this run, or recorded when Ctrl is held.
// The style is copied before the drawing's scope is switched to the application's, because a copy
// made afterwards would be taken from the new scope.
void CLVTypographyPanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    std::int32_t scope = kFontScopeApp;
    std::shared_ptr<CLVMutableTextStyle> style = currentTextStyleCopy(panelServices().mainWindows, panelServices().applicationTextStyle, &scope);
    if (scope != kFontScopeApp) {
        if (const std::shared_ptr<CLVDocument> document = mainWindowDocument())
            document->setFontScope(kFontScopeApp);
    }
    // The font panel's font, when there is a panel, replaces the one in the copied style.
    if (const std::optional<QFont> font = fontPanelFont())
        style->setFontForNew(*font);
    const auto made = std::make_shared<const CLVTextStyle>(style->propertyListRepresentation());
    if (panelCommandKeyHeld(buttonModifiers))
        recordApplicationStyle(made);
    else
        replaceApplicationStyleForRun(made);
    syncPanel();
}

void CLVTypographyPanel::useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    std::int32_t scope = kFontScopeApp;
    (void)currentTextStyleCopy(panelServices().mainWindows, panelServices().applicationTextStyle, &scope);
    // Ctrl matters only in the application's scope. In any other scope the drawing's default style
    // is set to none, whether Ctrl is held or not.
    if (scope != kFontScopeApp) {
        if (const std::shared_ptr<CLVDocument> document = mainWindowDocument())
            setDocumentDefaultTextStyle(*document, nullptr);
    } else if (panelCommandKeyHeld(buttonModifiers)) {
        // With Ctrl the recorded style is dropped: the factory style comes back.
        if (ApplicationTextStyle *application = panelServices().applicationTextStyle)
            application->removeStored();
    } else {
        // The recorded style (the factory one without a record) is in force again.
        replaceApplicationStyleForRun(nullptr);
    }
    syncPanel();
}

// Stores the current style, with the font panel's font if there is one, where the scope points: as
// the drawing's default, or as the application's recorded style. Unlike
// useCurrentForNewItemsButtonAction it leaves the scope alone and needs no Ctrl to record.
void CLVTypographyPanel::setCurrentAsDefaultAction()
{
    std::int32_t scope = kFontScopeApp;
    std::shared_ptr<CLVMutableTextStyle> style = currentTextStyleCopy(panelServices().mainWindows, panelServices().applicationTextStyle, &scope);
    if (const std::optional<QFont> font = fontPanelFont())
        style->setFontForNew(*font);
    const auto made = std::make_shared<const CLVTextStyle>(style->propertyListRepresentation());
    if (scope != kFontScopeApp) {
        if (const std::shared_ptr<CLVDocument> document = mainWindowDocument()) {
            setDocumentDefaultTextStyle(*document, made);
            syncPanel();
        }
        // A scope other than the application's ends here even when no drawing is found, so a
        // drawing's style is not recorded for the application by mistake.
        return;
    }
    recordApplicationStyle(made);
}

CLVColorWell *CLVTypographyPanel::activeColorWell() const
{
    // A hidden palette reports no well, even if one of its wells is still active. When both are
    // active, the text well is the one returned.
    if (!isPanelVisible())
        return nullptr;
    if (textColorWell_ && textColorWell_->isActive())
        return textColorWell_;
    if (backgroundColorWell_ && backgroundColorWell_->isActive())
        return backgroundColorWell_;
    return nullptr;
}

void CLVTypographyPanel::deactivateAllColorWells()
{
    // The wells are made in makeWindow, so before that there is nothing to deactivate and the call
    // does nothing.
    if (textColorWell_)
        textColorWell_->deactivate();
    if (backgroundColorWell_)
        backgroundColorWell_->deactivate();
}

} // namespace velloran
