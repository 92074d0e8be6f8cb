// The annotation palette's set-up, window and synchronisation.
#include "ui/palettes/annotate/CLVAnnotatePanel.h"

#include "foundation/Angles.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"
#include "model/document/textstyle/CLVTextStyle.h"
#include "model/roles/PathRole.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "text/attributes/NewTextStyle.h"
#include "text/editing/EditRichText.h"
#include "ui/palettes/typography/CLVTypographyPanel.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"
#include "ui/panels/PanelControlValues.h"
#include "ui/panels/SharedFontPanel.h"

#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// The sliders' ranges: percent, degrees and points.
constexpr double kAnnotatePositionLow = -20, kAnnotatePositionHigh = 120;
constexpr double kAnnotateAngleLimit = 360;
constexpr double kAnnotateWidthHigh = 300;
constexpr double kAnnotateShiftLimit = 100;
constexpr double kAnnotateSlideLimit = 100;
constexpr double kAnnotateSpacingHigh = 35;
// The spacing slider's range while an annotation is shown; setupSlidersAndText first gives it the
// wider one above.
constexpr double kAnnotateSpacingShownHigh = 20;
// A text colour brighter than this is shown on grey.
constexpr double kAnnotateBrightTextLimit = 0.78;

// Bounds the slider alone; the field beside it gets no limits here.
void setPairRange(const CLVAnnotatePanel::ValuePair &pair, double low, double high)
{
    pair.slider->setDoubleRange(low, high);
}

void enablePair(const CLVAnnotatePanel::ValuePair &pair, bool enabled)
{
    pair.slider->setEnabled(enabled);
    pair.field->setEnabled(enabled);
}

} // namespace

CLVAnnotatePanel::CLVAnnotatePanel(CLVPanelServices services) : CLVGraphicPanel(std::move(services))
{
    useLocaleLengthUnits(2, 2, true);
}

CLVAnnotatePanel::~CLVAnnotatePanel() = default;

CLVAnnotatePanel &CLVAnnotatePanel::sharedPanelController()
{
    return sharedPanel<CLVAnnotatePanel>();
}

bool CLVAnnotatePanel::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

const PanelIdentity &CLVAnnotatePanel::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Annotation"), kAnnotatePanelMenuTag, 95, 195, 238,
                                     QString::fromLatin1(kAnnotatePanelHelpPage)};
    return panel;
}

const CLVAnnotation &CLVAnnotatePanel::defaultAnnotation()
{
    return CLVAnnotation::userDefaultAnnotation();
}

// What the controls edit: the lead graphic's own annotation, or the default annotation when
// nothing is selected or the lead graphic is accepted by the panel but has no annotation yet. None
// means a selection the panel cannot annotate, and syncPanel then disables the controls.
CLVAnnotation *CLVAnnotatePanel::panelTarget()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead)
        return &defaultTarget();
    if (auto *path = pathGraphicOf(lead.get()); path && path->annotation())
        return path->annotation();
    return panelAccepts(*lead) ? &defaultTarget() : nullptr;
}

// The cast lets edits go straight into the user default annotation, so a change made with nothing
// selected changes the default itself.
CLVAnnotation &CLVAnnotatePanel::defaultTarget() const
{
    return const_cast<CLVAnnotation &>(defaultAnnotation());
}

// A copy becomes the default, so later edits of the graphic's annotation do not reach it.
void CLVAnnotatePanel::loadAppliedDefault(const CLVAnnotation &annotation)
{
    setUserDefault<CLVAnnotation>(annotation.copyAnnotation());
}

// The target's annotation as an XML property list; empty when there is no target or its annotation
// is not in use.
QByteArray CLVAnnotatePanel::propertyDragData() const
{
    CLVAnnotation *target = const_cast<CLVAnnotatePanel *>(this)->panelTarget();
    if (!target || !target->annotationInUse())
        return {};
    const std::unique_ptr<CLVAnnotation> copy = target->copyAnnotation();
    return plistToData(copy->propertyListRepresentation(), PlistFormat::Xml);
}

// The values of a newly made annotation, whatever the user default is now; defaultPanelTarget
// gives the current default instead.
std::optional<PlistDictionary> CLVAnnotatePanel::defaultDefault() const
{
    CLVAnnotation factory;
    return factory.propertyListRepresentation().toDictionary();
}

std::optional<PlistDictionary> CLVAnnotatePanel::defaultPanelTarget() const
{
    const std::unique_ptr<CLVAnnotation> copy = defaultAnnotation().copyAnnotation();
    return copy->propertyListRepresentation().toDictionary();
}

void CLVAnnotatePanel::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    // Loaded into a new annotation that replaces the default whole, so nothing is carried over
    // from the old one.
    auto loaded = std::make_unique<CLVAnnotation>();
    loaded->loadPropertyListRepresentation(PlistValue(dictionary));
    setUserDefault<CLVAnnotation>(std::move(loaded));
}

// Replaces the default annotation and, when the scope has the stored bit, the stored value as
// well. A dictionary with the bit is both stored and used; without the bit it is used and the
// stored value stays. No dictionary brings back a new annotation's values, and with the bit also
// removes the stored key.
void CLVAnnotatePanel::useDefaults(const std::optional<PlistDictionary> &dictionary, std::uint32_t scope)
{
    const QString key = userDefaultKey();
    auto fresh = std::make_unique<CLVAnnotation>();
    if (dictionary) {
        if (scope & kPanelDefaultsStoredScope)
            UserDefaults::standard().setValue(key, PlistValue(*dictionary));
        fresh->loadPropertyListRepresentation(PlistValue(*dictionary));
    } else if (scope & kPanelDefaultsStoredScope) {
        UserDefaults::standard().removeValue(key);
    }
    setUserDefault<CLVAnnotation>(std::move(fresh));
    requestSync();
}

void CLVAnnotatePanel::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    const auto *path = pathGraphicOf(lead.get());
    // The lead path's own annotation comes first; without one the present default is handed on, so
    // there is always something to use.
    const CLVAnnotation &current = path && path->annotation() ? *path->annotation() : defaultAnnotation();
    const std::unique_ptr<CLVAnnotation> copy = current.copyAnnotation();
    useCurrent(copy->propertyListRepresentation().toDictionary(), buttonModifiers);
}

AttributedText CLVAnnotatePanel::withDefaultAttributes(const QString &text) const
{
    const CLVTextStylePtr style = applicationTextStyleOf(panelServices().applicationTextStyle);
    auto attributes = std::make_shared<const TextRunAttributes>(style ? style->textStyleAttributes() : TextRunAttributes());
    AttributedText answer;
    answer.text = text;
    // One run covers the whole text, so a text of 9 characters gets the run at 0 of length 9. An
    // empty text gets no run, as there is nothing for it to cover.
    if (!text.isEmpty())
        answer.runs.push_back({0, text.size(), std::move(attributes)});
    return answer;
}

// --- window -----------------------------------------------------------------------------------------------

QWidget *CLVAnnotatePanel::makeWindow()
{
    // The order matters: the layout places widgets that makeControls has made, and connectControls
    // needs both those and the fonts button, which the layout makes.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

void CLVAnnotatePanel::makeControls(QWidget *content)
{
    textView_ = new QTextEdit(content);
    textView_->setAcceptRichText(false);
    // Each change of the text is a step of the drawing's undo, not of the field's own.
    textView_->setUndoRedoEnabled(false);
    // Sends the view's focus and key events through eventFilter, which notes the selection and
    // takes over undo and redo.
    textView_->installEventFilter(this);
    // The Tab key moves on to the next control instead of putting a tab character into the
    // annotation.
    textView_->setTabChangesFocus(true);
    textView_->setFixedHeight(60);
    showPopup_ = new QComboBox(content);
    formatPopup_ = new QComboBox(content);

    // Fills the slider and field of each pair; the code that lays out, connects and enables them
    // uses these pointers without testing them.
    for (ValuePair *pair : {&position_, &angle_, &width_, &slide_, &shift_, &spacing_}) {
        pair->slider = new CLVDoubleSlider(content);
        pair->field = new QLineEdit(content);
    }
}

void CLVAnnotatePanel::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(clvLocalizedString(QString::fromLatin1(text)), content); };
    // Made without a parent; it is owned by the content's layout once it is added to the column
    // below.
    auto *grid = new QGridLayout;
    // Raised by the last widget of each row: the text is row 0, Show 1, Format 2, and the six
    // pairs take rows 3 to 8. A new row must raise it in the same way.
    int row = 0;
    grid->addWidget(textView_, row++, 0, 1, 3);
    grid->addWidget(label("Show"), row, 0);
    grid->addWidget(showPopup_, row++, 1, 1, 2);
    grid->addWidget(label("Format"), row, 0);
    grid->addWidget(formatPopup_, row++, 1, 1, 2);
    const auto addPair = [&](const char *name, const ValuePair &pair) {
        grid->addWidget(label(name), row, 0);
        grid->addWidget(pair.slider, row, 1);
        grid->addWidget(pair.field, row++, 2);
    };
    addPair("Position", position_);
    addPair("Angle", angle_);
    addPair("Width", width_);
    addPair("Shift", shift_);
    addPair("Slide", slide_);
    addPair("Spacing", spacing_);
    auto *help = new QToolButton(content);
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] { helpAnnotationAction(); });
    // Made with the layout that places it: a palette laying its controls out its own way has none.
    fontsButton_ = new QToolButton(content);
    fontsButton_->setText(clvLocalizedString(QStringLiteral("Fonts")));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(makeOptionButtons(content), 1);
    bottom->addWidget(fontsButton_);
    bottom->addWidget(help);
    auto *column = new QVBoxLayout(content);
    column->addLayout(grid);
    column->addLayout(bottom);
}

void CLVAnnotatePanel::connectControls()
{
    // Ties both controls of a pair to one action, so dragging the slider and typing in the field
    // end in the same method.
    const auto pair = [this](const ValuePair &values, void (CLVAnnotatePanel::*action)(double), bool percent) {
        values.slider->setMoveHandler([this, action](double value) { (this->*action)(value); });
        // This signal also comes when the field loses the focus, so the action waits for
        // takeLineEditEdit to answer true; otherwise tabbing through the fields could apply their
        // rounded texts.
        connect(values.field, &QLineEdit::editingFinished, this, [this, field = values.field, action, percent] {
            if (takeLineEditEdit(field))
                (this->*action)(doubleValueOfLineEdit(field) * (percent ? 100 : 1));
        });
    };
    pair(position_, &CLVAnnotatePanel::annotatePositionAction, false);
    pair(angle_, &CLVAnnotatePanel::annotateAngleAction, false);
    pair(width_, &CLVAnnotatePanel::annotateWidthAction, false);
    pair(slide_, &CLVAnnotatePanel::annotateSlideAction, false);
    pair(shift_, &CLVAnnotatePanel::annotateShiftAction, false);
    pair(spacing_, &CLVAnnotatePanel::annotateSpacingAction, false);
    // The activated signal comes from the user's choice and not from a change made in code, so
    // showing the target's titles during a sync does not run the actions.
    connect(showPopup_, &QComboBox::activated, this, [this](int item) { showAnnotatePopupAction(showPopup_->itemText(item)); });
    connect(formatPopup_, &QComboBox::activated, this,
            [this](int item) { annotationFormatPopupAction(formatPopup_->itemText(item)); });
    if (fontsButton_)
        connect(fontsButton_, &QToolButton::clicked, this, [this] { annotateShowFontAction(); });
    // The font panel, while it shows, follows the characters selected here.
    connect(textView_, &QTextEdit::selectionChanged, this, [this] {
        QFontDialog *panel = existingFontPanel();
        const std::optional<QFont> font = panel && panel->isVisible() ? textViewSelectionFont() : std::nullopt;
        if (font)
            showFontQuietly(*panel, *font);
    });
    // Changes made by showText are not typing: without the test, showing another graphic's text
    // would be taken as an edit of it.
    connect(textView_, &QTextEdit::textChanged, this, [this] {
        if (!showingText_)
            textDidChange(textView_->toPlainText());
    });
}

void CLVAnnotatePanel::windowDidLoad()
{
    // The rows must stay in the order of the show mode codes, because the sync finds the "Shadow
    // Only" item by using its code as the row.
    showPopup_->addItems(CLVAnnotation::annotationShowNameStrings());
    formatPopup_->addItems(CLVAnnotation::annotationFormatNameStrings());
    setupSlidersAndText();
    if (setCurrentForNewItemsButton())
        setCurrentForNewItemsButton()->setText(clvLocalizedString(QStringLiteral("Current")));
    if (setDefaultForNewItemsButton())
        setDefaultForNewItemsButton()->setText(clvLocalizedString(QStringLiteral("Default")));
}

// Lengths are held in points and scaled to the target's units, while the position in percent and
// the angle in degrees are used as they are. Each sync runs this again, so the ranges follow a
// change of units.
void CLVAnnotatePanel::setupSlidersAndText()
{
    setPairRange(position_, kAnnotatePositionLow, kAnnotatePositionHigh);
    setPairRange(angle_, -kAnnotateAngleLimit, kAnnotateAngleLimit);
    setPairRange(width_, scaleToTargetUnits(kAnnotateMinimumWidth), scaleToTargetUnits(kAnnotateWidthHigh));
    setPairRange(shift_, scaleToTargetUnits(-kAnnotateShiftLimit), scaleToTargetUnits(kAnnotateShiftLimit));
    setPairRange(slide_, scaleToTargetUnits(-kAnnotateSlideLimit), scaleToTargetUnits(kAnnotateSlideLimit));
    setPairRange(spacing_, 0, scaleToTargetUnits(kAnnotateSpacingHigh));
}

void CLVAnnotatePanel::activateTextEditing()
{
    // The window is shown and synced first, so that the text selected below is the present
    // target's and not what the view held before.
    showWindow(false);
    syncPanel();
    if (QWidget *window = textView_ ? textView_->window() : nullptr) {
        window->raise();
        window->activateWindow();
    }
    if (textView_) {
        textView_->selectAll();
        // Noted after selecting everything, so the held range is the whole text when typing
        // starts.
        holdRange_ = textViewSelection();
        textView_->setFocus(Qt::OtherFocusReason);
    }
}

// --- synchronisation -----------------------------------------------------------------------------------

bool CLVAnnotatePanel::showsAnnotation(const CLVAnnotation &annotation, bool forDimension) const
{
    // A dimension's annotation is shown only in a sync made for dimensions. syncPanel passes
    // false, so such a target gets the disabled controls and the no-target text.
    return forDimension || !annotation.asDimensionAnnotation();
}

void CLVAnnotatePanel::syncPanel()
{
    syncAnnotationContentForDimension(false);
}

void CLVAnnotatePanel::showText(const AttributedText &text)
{
    // The same text again leaves the view, and its selection, as they are.
    const auto sameRuns = [](const std::vector<TextRun> &a, const std::vector<TextRun> &b) {
        // Attributes are compared as shared pointers: runs with equal contents held in different
        // objects count as different, and the text is then set again.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TextRun &x, const TextRun &y) {
            return x.location == y.location && x.length == y.length && x.attributes == y.attributes;
        });
    };
    // The view's own text is compared as well, since typing can have moved it away from the text
    // last shown.
    if (text.text == shownText_.text && sameRuns(text.runs, shownText_.runs) && textView_->toPlainText() == text.text)
        return;
    // Kept for checkBackgroundColor and textViewSelectionFont, which read the runs from here and
    // not from the view.
    shownText_ = text;
    showingText_ = true;
    const QSignalBlocker blocker(textView_);
    textView_->setHtml(richTextHtmlFromAttributedText(text));
    // Setting the text drops the view's selection, so a waiting one can be applied only after it.
    if (pendingSelection_)
        callSetSelectedRange(*pendingSelection_);
    showingText_ = false;
}

// Turns everything on or off, then narrows by format. A text box has angle, width and slide; text
// along the path has width and slide; a dimension has none of these, nor spacing; the other
// formats have spacing alone. Position, shift, the popups and the text stay on for every format.
void CLVAnnotatePanel::enableControls(bool enabled, std::int32_t format)
{
    for (const ValuePair *pair : {&position_, &angle_, &width_, &slide_, &shift_, &spacing_})
        enablePair(*pair, enabled);
    showPopup_->setEnabled(enabled);
    formatPopup_->setEnabled(enabled);
    // Read-only rather than disabled, so the no-target text is still shown in the view.
    textView_->setReadOnly(!enabled);
    if (!enabled)
        return;
    const bool textBox = format == kAnnotationFormatTextBox;
    const bool boxed = textBox || format == kAnnotationFormatAlong;
    enablePair(angle_, textBox);
    enablePair(width_, boxed);
    enablePair(slide_, boxed);
    enablePair(spacing_, !boxed && format != kAnnotationFormatDimension);
}

// Fills all the controls from the target, or disables them when there is none to show. It does
// nothing before the window has loaded, as the controls do not exist yet.
void CLVAnnotatePanel::syncAnnotationContentForDimension(bool forDimension)
{
    if (!windowHasLoaded())
        return;
    fineScale().syncFormatters();
    setupSlidersAndText();
    // Stays set while the controls are filled. Both branches reach the line that clears it, so a
    // return added between the two would leave it set.
    setHoldoffSync(true);
    CLVAnnotation *target = panelTarget();
    if (target && showsAnnotation(*target, forDimension)) {
        enableControls(true, target->annotationFormat());
        // "Shadow Only" needs a shadow; one shown so without it is shown again.
        if (auto *model = qobject_cast<QStandardItemModel *>(showPopup_->model())) {
            if (QStandardItem *item = model->item(kAnnotationShowShadowOnly))
                item->setEnabled(target->shadowIsOn());
        }
        // Changes the target itself before the popup reads it, so the title shown below is already
        // the new mode's.
        if (!target->shadowIsOn() && target->annotationShowMode() == kAnnotationShowShadowOnly)
            target->setAnnotationShowMode(kAnnotationShowShow);
        showSelectedTitle(showPopup_, CLVAnnotation::annotationShowName(target->annotationShowMode(), true));
        showSelectedTitle(formatPopup_, CLVAnnotation::annotationFormatName(target->annotationFormat(), true));
        // Narrows the range set by setupSlidersAndText, and has to come before the spacing value
        // is put into the slider.
        setPairRange(spacing_, 0, scaleToTargetUnits(kAnnotateSpacingShownHigh));
        const auto showLength = [this](const ValuePair &pair, double points) {
            // Scaled once for both controls, so the slider and the field show the same number in
            // the same units.
            const double shown = scaleToTargetUnits(points);
            pair.slider->setDoubleValue(shown);
            showFieldText(pair.field, formattedNumberString(panelTargetFormatter(), shown));
        };
        showLength(slide_, target->annotateSlide());
        showLength(spacing_, target->annotateSpacing());
        showLength(width_, target->annotateWidth());
        showLength(shift_, target->annotateShift());
        angle_.slider->setDoubleValue(target->annotateAngle());
        showFieldText(angle_.field, formattedNumberString(panelTargetAngleFormatter(), target->annotateAngle()));
        position_.slider->setDoubleValue(target->annotatePosition());
        // The position is kept in percent: 50 sets the slider to 50 and hands the percent
        // formatter 0.5.
        showFieldText(position_.field, formattedNumberString(panelTargetPercentFormatter(), target->annotatePosition() * 0.01));
        // After typing, the view already holds the text; setting it again would disturb the cursor
        // in the middle of the user's work.
        if (!justTyped_)
            showText(target->annotateText().value_or(AttributedText()));
        // Dropped even when the text was not set again, so an old selection cannot turn up in a
        // later sync.
        pendingSelection_.reset();
        checkBackgroundColor();
    } else {
        // The format has no effect here, as enableControls returns before reading it when
        // disabling.
        enableControls(false, kAnnotationFormatTextBox);
        showText(withDefaultAttributes(clvLocalizedString(QString::fromLatin1(kAnnotateNoTargetString))));
    }
    setHoldoffSync(false);
}

// Picks a background the text can be read on, from the colour of the first run alone. Without a
// run or a colour the background stays as it was.
void CLVAnnotatePanel::checkBackgroundColor()
{
    const TextRunAttributes *first =
        shownText_.runs.empty() || !shownText_.runs.front().attributes ? nullptr : shownText_.runs.front().attributes.get();
    if (!first || !first->foreColor)
        return;
    const GraphicsColor color = graphicsColorFromColor(*first->foreColor);
    // The strongest channel counts, not an average: pure red gives 1 and is shown on grey, while a
    // mid grey of 0.5 is shown on white.
    const double brightness = std::max({color.red, color.green, color.blue});
    QPalette palette = textView_->palette();
    palette.setColor(QPalette::Base, brightness > kAnnotateBrightTextLimit ? QColor(Qt::gray) : QColor(Qt::white));
    textView_->setPalette(palette);
}

bool CLVAnnotatePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The text view begins editing: what it has selected is what undo of the typing selects.
    if (watched == textView_ && event->type() == QEvent::FocusIn)
        holdRange_ = textViewSelection();
    // Undo and redo keys go to the drawing's undo manager, as the view keeps no steps of its own.
    // The sync then shows what the step left, and answering true keeps the key from the view.
    if (watched == textView_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (undo || key->matches(QKeySequence::Redo)) {
            if (UndoManager *manager = undoManager())
                (void)(undo ? manager->undo() : manager->redo());
            syncPanel();
            return true;
        }
    }
    return CLVGraphicPanel::eventFilter(watched, event);
}

// The font at the start of the selection, or at the cursor when nothing is selected. None when the
// text is empty, no run covers the place or the run names no font.
std::optional<QFont> CLVAnnotatePanel::textViewSelectionFont() const
{
    if (!textView_ || shownText_.text.isEmpty())
        return std::nullopt;
    // A cursor after the last character takes that character's font: in a text of 5, place 5
    // becomes 4. The empty text is refused above, so this does not fall below 0.
    const Index at = std::min<Index>(textView_->textCursor().selectionStart(), shownText_.text.size() - 1);
    for (const TextRun &run : shownText_.runs)
        if (at >= run.location && at < run.location + run.length)
            return run.attributes ? run.attributes->font : std::nullopt;
    return std::nullopt;
}

void CLVAnnotatePanel::annotateShowFontAction()
{
    QFontDialog &panel = sharedFontPanel();
    // Set before the panel shows, so it opens on the selected characters' font; without one the
    // panel keeps the font it has.
    if (const std::optional<QFont> font = textViewSelectionFont())
        showFontQuietly(panel, *font);
    panel.show();
    panel.raise();
}

void CLVAnnotatePanel::helpAnnotationAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kAnnotatePanelHelpPage));
}

} // namespace velloran
