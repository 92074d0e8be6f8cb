/*
 * Shows the focused text area's attributes in the attribute bar and turns clicks and menu choices
 * into commands. buildAttributeGroupViews() makes the segmented controls on its first run; until
 * then a sync has nothing to load. syncAttributesView() takes the attributes from the text, or
 * from the editor's typing attributes at a bare caret, and hands them to the load methods, which
 * address segments by index. Commands go by action name to the canvas, by method pointer to the
 * editor, or straight to the text. The pop-up menus are rebuilt only when font, underline or kern
 * differ from the last build.
 */
#include "ui/attributebar/CLVTextAttributeView.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/roles/TextEditingRole.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/area/TextEditingHost.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontManager.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/editing/CLVEditTextView.h"
#include "text/layout/TextStorage.h"
#include "ui/attributebar/AttributeBarCommands.h"
#include "ui/attributebar/AttributeBarControls.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/text/FontStyleMenus.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace velloran {

namespace {

// Widget sizes are in pixels, the font size below in points.
constexpr int kFamilyPopUpWidth = 110;
constexpr int kTypefacePopUpWidth = 80;
constexpr int kSizePopUpWidth = 44;
constexpr int kTextPopUpHeight = 18;
constexpr double kTextPopUpPointSize = 10;
// Kerns closer than this are the same for the pop-ups.
constexpr double kKernMenuTolerance = 0.01;
// The underline style's line bits.
constexpr std::int64_t kUnderlineLineMask = 0xF;
// A script or baseline offset beyond this counts as raised or lowered.
constexpr double kBaselineShiftThreshold = 0.1;
// stepBaseline() posts this itself, with the editor as the sender.
constexpr char kEditorSelectionChangedNotification[] = "NSTextViewDidChangeSelectionNotification";

// Segment indexes into styleControl_. They have to follow the button order in
// installSegmentedStyleButtons(); a button inserted there shifts every later value here.
enum StyleSegment : int { kStyleBold = 0, kStyleItalic, kStyleUnderline, kStyleOverline };

} // namespace

TextBarPopUp::TextBarPopUp(QWidget *parent, int width) : QToolButton(parent)
{
    // With InstantPopup the menu opens on the press itself, which is why mousePressEvent() has to
    // prepare it beforehand.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking the pop-up must not take the keyboard focus from a text that is being edited.
    setFocusPolicy(Qt::NoFocus);
    QFont small = font();
    small.setPointSizeF(kTextPopUpPointSize);
    setFont(small);
    resize(width, kTextPopUpHeight);
}

void TextBarPopUp::mousePressEvent(QMouseEvent *event)
{
    // Runs before the base class handles the press, because that call opens the menu; a menu set
    // afterwards would miss this opening.
    if (event->button() == Qt::LeftButton && willPopUp_)
        willPopUp_();
    QToolButton::mousePressEvent(event);
}

CLVTextAttributeView::CLVTextAttributeView(QWidget *parent)
    : CLVAttributeView(parent)
    , fontPopUp_(new TextBarPopUp(this, kFamilyPopUpWidth))
    , typefacePopUp_(new TextBarPopUp(this, kTypefacePopUpWidth))
    , fontSizePopUp_(new TextBarPopUp(this, kSizePopUpWidth))
    , textStyleSpaceBar_(makeSeparatorBox(*this))
    , textJustificationSpaceBar_(makeSeparatorBox(*this))
    , sendSpaceBar_(makeSeparatorBox(*this))
    , baselineSpaceBar_(makeSeparatorBox(*this))
    , kernSpaceBar_(makeSeparatorBox(*this))
{
    // Just before the family pop-up opens it gets the shared family menu, the family reselected.
    fontPopUp_->setWillPopUp([this] { SharedFontFamilyMenu::shared().setFontFamilyMenuOfPopUp(*fontPopUp_); });
    // The family and size menus report the chosen item by its title, so the item text is the value
    // itself. The typeface menu is different: its items are told apart by tag or action name, see
    // targetFontActionItems().
    QObject::connect(fontPopUp_, &QToolButton::triggered, this, [this](QAction *item) {
        if (item)
            fontAVTextAction(item->text());
    });
    QObject::connect(fontSizePopUp_, &QToolButton::triggered, this, [this](QAction *item) {
        if (item)
            fontSizeAVAction(item->text());
    });
}

// The controls leave the view when they are deactivated: the view deletes what it owns.
CLVTextAttributeView::~CLVTextAttributeView()
{
    // Deleting a control that is still a child also takes it out of the view's child list, so the
    // base destructor does not delete it a second time.
    forEachControl([](CLVSegmentedControl &control) { delete &control; });
}

void CLVTextAttributeView::setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
{
    CLVAttributeView::setController(controller, document, canvas);
    buildTextFontActionMenu(*typefacePopUp_, [this](const QString &, int tag) { fontActionChosen(tag); });
    // Installs the handler that also knows the copy and paste items, which fontActionChosen() has
    // no tag for.
    targetFontActionItems();
    // Makes the next sync rebuild the menus even if the new document's text has the same font,
    // underline and kern as the last one shown.
    forgetMenuAttributes();
}

void CLVTextAttributeView::cleanControllerTriad()
{
    CLVAttributeView::cleanControllerTriad();
    // Takes each control out of this view. The pointers are kept, so the destructor still reaches
    // controls that no longer have a parent.
    forEachControl([](CLVSegmentedControl &control) { control.cleanAndDeactivate(); });
    forgetMenuAttributes();
}

void CLVTextAttributeView::setWindowIsMain(bool flag)
{
    CLVAttributeView::setWindowIsMain(flag);
    forEachControl([flag](CLVSegmentedControl &control) { control.setWindowIsMain(flag); });
}

// The one list of all segmented controls; window state, deactivation and deletion go through it,
// so a new control has to be added here. Controls not built yet are null and are skipped.
void CLVTextAttributeView::forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const
{
    for (CLVSegmentedControl *control : {styleControl_, justificationControl_, baselineControl_, kernControl_, sizeStepper_,
                                         baselineStepControl_, sendControl_}) {
        if (control)
            apply(*control);
    }
}

void CLVTextAttributeView::forgetMenuAttributes()
{
    lastFontForMenu_.reset();
    lastUnderlineForMenu_.reset();
    lastKernForMenu_.reset();
    // This flag alone is enough to force a rebuild, since loadTextFontDetails() compares the
    // remembered values only while it is set.
    menusBuilt_ = false;
}

void CLVTextAttributeView::targetFontActionItems()
{
    // Copy and paste of the font are recognised by action name and everything else by tag. It is
    // called again after each menu rebuild, so that the new items reach these handlers.
    loadPopUpMenu(*typefacePopUp_, [this](const QString &action, int tag) {
        if (action == QLatin1String("copeeFontTextFontAction:"))
            copeeFontTextFontAction();
        else if (action == QLatin1String("pasteFontTextFontAction:"))
            pasteFontTextFontAction();
        else
            fontActionChosen(tag);
    });
}

// Maps a typeface menu tag to its action; a tag that is not listed does nothing. The current
// attributes item leads to the regular text action, which removes bold and italic.
void CLVTextAttributeView::fontActionChosen(int tag)
{
    switch (tag) {
    case kFontMenuBoldTag: boldTextFontTAV(); break;
    case kFontMenuItalicTag: italicTextFontTAV(); break;
    case kFontMenuUnderlineTag: underlineTextFontTAV(); break;
    case kFontMenuBiggerTag: biggerTextFontTAV(); break;
    case kFontMenuSmallerTag: smallerTextFontTAV(); break;
    case kFontMenuCurrentAttributesTag: regularTextFontTAV(); break;
    case kFontMenuLoosenTag: kernLoosenTextFontTAV(); break;
    case kFontMenuTightenTag: kernTightenTextFontTAV(); break;
    case kFontMenuKernOffTag: kernOffTextFontTAV(); break;
    case kFontMenuKernDefaultTag: kernDefaultTextFontTAV(); break;
    default: break;
    }
}

// --- layout -------------------------------------------------------------------------------------------

void CLVTextAttributeView::installSizeStepper(AttributeBarRow &row, double gapAfter)
{
    // The install methods make a control once and place it on every call, so a later layout moves
    // the existing control and keeps its state.
    if (!sizeStepper_) {
        sizeStepper_ = makeStepperControl(*this, [this] { sendCanvasAction(*this, QStringLiteral("biggerText:")); },
                                          [this] { sendCanvasAction(*this, QStringLiteral("smallerText:")); });
        sizeStepper_->show();
    }
    row.place(*sizeStepper_, gapAfter);
}

void CLVTextAttributeView::installSegmentedStyleButtons(AttributeBarRow &row, double gapAfter)
{
    if (!styleControl_) {
        // The order must match StyleSegment.
        styleControl_ = makeCanvasSegments(*this, {{"CLVAttributesTextBoldButton", "boldText:"},
                                                   {"CLVAttributesTextItalicButton", "italicText:"},
                                                   {"CLVAttributesTextUnderlineButton", "styleToggleSingleUnderline:"},
                                                   {"CLVAttributesTextOverline", "styleOverline:"}});
        styleControl_->show();
    }
    row.place(*textStyleSpaceBar_);
    row.place(*styleControl_, gapAfter);
}

void CLVTextAttributeView::installSegmentedJustificationButtons(AttributeBarRow &row, double gapAfter)
{
    if (!justificationControl_) {
        // loadJustification() relies on this order: left 0, center 1, right 2, justify 3. Flow is
        // segment 4 and is set apart from them, because it can be on together with any alignment.
        justificationControl_ = makeCanvasSegments(*this, {{"CLVAttributesTextLeftButton", "paragraphAlignLeft:"},
                                                           {"CLVAttributesTextCenterButton", "paragraphAlignCenter:"},
                                                           {"CLVAttributesTextRightButton", "paragraphAlignRight:"},
                                                           {"CLVAttributesTextJustifyButton", "paragraphAlignJustify:"},
                                                           {"CLVAttributesTextFlowButton", "flowAroundAction:"}});
        justificationControl_->show();
    }
    row.place(*textJustificationSpaceBar_);
    row.place(*justificationControl_, gapAfter);
}

void CLVTextAttributeView::installSendButtons(AttributeBarRow &row, double gapAfter)
{
    if (!sendControl_) {
        // loadSendButtons() lists the same four actions in the same order and enables the segments
        // by that index.
        sendControl_ = makeCanvasSegments(*this, {{"CLVAttributesBezSendFront", "sendToFront:"},
                                                  {"CLVAttributesBezSendForward", "sendForward:"},
                                                  {"CLVAttributesBezSendBackward", "sendBackward:"},
                                                  {"CLVAttributesBezSendBack", "sendToBack:"}});
        sendControl_->show();
    }
    row.place(*sendSpaceBar_);
    row.place(*sendControl_, gapAfter);
}

void CLVTextAttributeView::installBaselineButtons(AttributeBarRow &row, double gapAfter)
{
    if (!baselineControl_) {
        // These buttons call the editor directly instead of going through a canvas action, so they
        // work only while the focused text is edited. loadBaseline() selects by this order: none
        // 0, subscript 1, superscript 2.
        baselineControl_ = makeImageSegments(*this, {{"CLVAttributesTextNoBaseButton", [this] { sendToEditor(&CLVEditTextView::unscript); }},
                                                     {"CLVAttributesTextSubBaseButton", [this] { sendToEditor(&CLVEditTextView::subscript); }},
                                                     {"CLVAttributesTextSuperBaseButton", [this] { sendToEditor(&CLVEditTextView::superscript); }}});
        // Made together with baselineControl_, so the one null test above covers both.
        baselineStepControl_ = makeStepperControl(*this, [this] { baselineUpAction(); }, [this] { baselineDownAction(); });
        baselineControl_->show();
        baselineStepControl_->show();
    }
    row.place(*baselineSpaceBar_);
    row.place(*baselineControl_);
    row.place(*baselineStepControl_, gapAfter);
}

void CLVTextAttributeView::installKernButtons(AttributeBarRow &row, double gapAfter)
{
    if (!kernControl_) {
        // loadKern() selects by this order: none 0, tighter 1, looser 2.
        kernControl_ = makeCanvasSegments(*this, {{"CLVAttributesTextKernNoneButton", "turnOffKerning:"},
                                                  {"CLVAttributesTextKernMinusButton", "tightenKerning:"},
                                                  {"CLVAttributesTextKernPlusButton", "loosenKerning:"}});
        kernControl_->show();
    }
    row.place(*kernSpaceBar_);
    row.place(*kernControl_, gapAfter);
}

// Places everything from left to right in the order of the calls. The returned groups name the
// same widgets in the same order, each separator together with the controls that follow it.
std::optional<AttributeGroups> CLVTextAttributeView::buildAttributeGroupViews()
{
    AttributeBarRow row(height());
    row.place(*fontPopUp_);
    row.place(*typefacePopUp_);
    row.place(*fontSizePopUp_);
    installSizeStepper(row, AttributeBarRow::kTightGap);
    installSegmentedStyleButtons(row, AttributeBarRow::kGap);
    installSegmentedJustificationButtons(row, AttributeBarRow::kGap);
    installSendButtons(row, AttributeBarRow::kGap);
    installBaselineButtons(row, AttributeBarRow::kTightGap);
    installKernButtons(row, AttributeBarRow::kGap);
    // A new segmented control takes its window as main, so the view's real state is passed on once
    // they all exist.
    setWindowIsMain(windowIsMain());
    return AttributeGroups{{fontPopUp_, typefacePopUp_},
                           {fontSizePopUp_, sizeStepper_},
                           {textStyleSpaceBar_, styleControl_},
                           {textJustificationSpaceBar_, justificationControl_},
                           {sendSpaceBar_, sendControl_},
                           {baselineSpaceBar_, baselineControl_, baselineStepControl_},
                           {kernSpaceBar_, kernControl_}};
}

// --- resynchronising ------------------------------------------------------------------------------------

CLVGraphic *CLVTextAttributeView::focusedGraphic() const
{
    CanvasContext *context = canvas();
    const std::shared_ptr<CLVGraphic> focus = context ? context->focusGraphic() : nullptr;
    // The focus is owned by its layer or group: the pointer outlives this call's copy.
    return focus ? focus->focusGraphic() : nullptr;
}

// Returns the editor only if this very graphic is the one being edited, compared by pointer. No
// canvas, no graphic, another edited text or a host without text editing all give null, which
// callers take as "not being edited".
CLVEditTextView *CLVTextAttributeView::editorEditing(const CLVGraphic *graphic) const
{
    CanvasContext *context = canvas();
    if (!context || !graphic)
        return nullptr;
    const std::shared_ptr<CLVGraphic> editing = context->selection().editingGraphic();
    if (!editing || editing.get() != graphic)
        return nullptr;
    TextEditingHost *host = context->graphicViewHost().asTextEditingHost();
    return host ? host->fieldEditor() : nullptr;
}

void CLVTextAttributeView::syncAttributesView()
{
    CanvasContext *context = canvas();
    if (!parentWidget() || !context)
        return;
    CLVGraphic *graphic = focusedGraphic();
    auto *text = textAreaGraphicOf(graphic);
    if (!text)
        return;
    // Stays at not found with length 0 unless inspectingRange() fills it in; loadTextFontDetails()
    // then treats it as no range.
    CLVRange range{kNotFound, 0};
    std::shared_ptr<const TextRunAttributes> attributes;
    if (context->selection().editingGraphic()) {
        CLVEditTextView *editor = editorEditing(graphic);
        // Another text is edited, or the user is typing: the bar waits.
        if (!editor || editor->holdOffUpdatesWhileTyping())
            return;
        attributes = text->inspectingRange(&range);
        // A bare caret covers no characters, so the bar shows what the next typed character would
        // get.
        if (range.length == 0)
            attributes = editor->typingAttributes();
    } else {
        attributes = text->inspectingRange(&range);
    }
    loadTextFontDetails(*text, attributes, range);
    loadSendButtons();
    CLVAttributeView::syncAttributesView();
}

void CLVTextAttributeView::loadTextFontDetails(CLVTextArea &text, const std::shared_ptr<const TextRunAttributes> &attributes,
                                               CLVRange range)
{
    // The style control stands for the others here: buildAttributeGroupViews() also makes the
    // stepper, justification and kern controls, which are used below without a test.
    if (!styleControl_)
        return;
    const std::optional<CLVRangeArray> &overlines = text.overlines();
    // Overline depends on a range of characters, not on the run attributes, so it is loaded before
    // the attributes are tested. At a caret the length is 0, and the segment is both off and
    // disabled. With a range, any overlap with an overlined part selects it.
    const bool hasRange = range.location != kNotFound && range.length != 0;
    setSegmentSelected(*styleControl_, kStyleOverline,
                       hasRange && overlines && overlines->count() > 0 && overlines->rangeIntersectingRange(range).length != 0);
    setSegmentEnabledAlone(*styleControl_, kStyleOverline, hasRange);
    if (!attributes)
        return;
    const TextRunAttributes &a = *attributes;
    sizeStepper_->setEnabledForSegment(true, 0);
    // Each style segment is set alone, because setEnabledForSegment() would also change those to
    // its right and undo the overline state set above.
    setSegmentEnabledAlone(*styleControl_, kStyleBold, true);
    setSegmentEnabledAlone(*styleControl_, kStyleItalic, true);
    setSegmentEnabledAlone(*styleControl_, kStyleUnderline, true);
    justificationControl_->setEnabledForSegment(true, 0);
    kernControl_->setEnabledForSegment(true, 0);

    const std::optional<double> kern = textKern(a);
    // Two missing kerns are equal, a missing one and a 0 are not. The comparison is with the kern
    // of the last build, not of the last sync, so small steps add up: after a build at 0, 0.008
    // changes nothing and 0.016 rebuilds.
    const bool sameKern = kern.has_value() == lastKernForMenu_.has_value()
                          && (!kern || std::abs(*kern - *lastKernForMenu_) <= kKernMenuTolerance);
    // Attributes without a font never count as the same, so they rebuild the menus on each sync.
    const bool same = menusBuilt_ && a.font && lastFontForMenu_ && *a.font == *lastFontForMenu_
                      && lastUnderlineForMenu_ == a.underline && sameKern;
    if (!same) {
        buildTextFontFamilyMenu(*fontPopUp_, *fontSizePopUp_, *typefacePopUp_, a, {});
        lastFontForMenu_ = a.font;
        lastUnderlineForMenu_ = a.underline;
        lastKernForMenu_ = kern;
        menusBuilt_ = true;
        ++rebuilds_;
        targetFontActionItems();
    }
    // Has to follow the rebuild, because loadBoldItalic() reads the enabled state of the typeface
    // menu's items.
    if (a.font)
        loadBoldItalic(*a.font);
    setSegmentSelected(*styleControl_, kStyleUnderline, (a.underline & kUnderlineLineMask) != 0);
    loadJustification(a);
    setSegmentSelected(*justificationControl_, 4, text.flowAround());
    loadBaseline(text, a);
    loadKern(a);
}

void CLVTextAttributeView::loadBoldItalic(const QFont &font)
{
    const QList<QAction *> items = typefacePopUp_->menu() ? typefacePopUp_->menu()->actions() : QList<QAction *>();
    // An item the menu does not have counts as enabled, so without a menu both buttons stay
    // usable.
    const auto itemEnabled = [&items](int index) { return index >= items.size() || items.at(index)->isEnabled(); };
    setSegmentEnabledAlone(*styleControl_, kStyleBold, itemEnabled(kFontMenuBoldIndex));
    setSegmentEnabledAlone(*styleControl_, kStyleItalic, itemEnabled(kFontMenuItalicIndex));
    // Weights heavier than bold also light the button; demi-bold does not.
    setSegmentSelected(*styleControl_, kStyleBold, font.weight() >= QFont::Bold);
    setSegmentSelected(*styleControl_, kStyleItalic, font.italic());
}

void CLVTextAttributeView::loadJustification(const TextRunAttributes &attributes)
{
    // Text without a paragraph style shows as left aligned. An alignment not listed below gives
    // -1, which matches no segment and clears all four. Right alignment gives 2, so only the third
    // button is on.
    int segment = 0;
    if (attributes.paragraphStyle) {
        switch (attributes.paragraphStyle->alignment) {
        case kTextAlignmentLeft:
        case kTextAlignmentNatural: segment = 0; break;
        case kTextAlignmentRight: segment = 2; break;
        case kTextAlignmentCenter: segment = 1; break;
        case kTextAlignmentJustified: segment = 3; break;
        default: segment = -1; break;
        }
    }
    for (int i = 0; i < 4; ++i)
        setSegmentSelected(*justificationControl_, i, i == segment);
}

void CLVTextAttributeView::loadBaseline(const CLVGraphic &graphic, const TextRunAttributes &attributes)
{
    if (!baselineControl_ || !baselineStepControl_)
        return;
    int segment = -1;
    const bool editing = editorEditing(&graphic) != nullptr;
    if (editing) {
        // A superscript level wins over the baseline offset: level -1 with offset 3 gives -1 and
        // selects subscript. With level 0 the offset decides, and 0.05 is still within the
        // threshold and selects the first segment.
        const double shift = attributes.superscript != 0 ? double(attributes.superscript) : attributes.baseline;
        segment = shift > kBaselineShiftThreshold ? 2 : shift < -kBaselineShiftThreshold ? 1 : 0;
    }
    // Outside editing the segment is -1, meant as no selection.
    selectOnlySegment(*baselineControl_, segment);
    // The baseline is the editor's: only while the text is edited.
    baselineControl_->setEnabledForSegment(editing, 0);
    baselineStepControl_->setEnabledForSegment(editing, 0);
}

void CLVTextAttributeView::loadKern(const TextRunAttributes &attributes)
{
    const std::optional<double> kern = textKern(attributes);
    // A missing kern and a kern of 0 both select the first segment.
    const int segment = kern && *kern > 0 ? 2 : kern && *kern < 0 ? 1 : 0;
    selectOnlySegment(*kernControl_, segment);
}

void CLVTextAttributeView::loadSendButtons()
{
    if (!sendControl_ || !canvas())
        return;
    canvas()->menuState().prepareBezierCheck();
    const char *actions[] = {"sendToFront:", "sendForward:", "sendBackward:", "sendToBack:"};
    // Must run upwards, since each call also sets all later segments. If only the second action is
    // possible, the calls leave off off off off, then off on on on, then off on off off, and the
    // last one keeps that.
    for (int i = 0; i < 4; ++i)
        sendControl_->setEnabledForSegment(canvasActionEnabled(*this, QString::fromLatin1(actions[i])), i);
}

// --- the view's own actions -------------------------------------------------------------------------------

void CLVTextAttributeView::fontAVTextAction(const QString &family)
{
    CLVGraphic *graphic = focusedGraphic();
    auto *text = textAreaGraphicOf(graphic);
    CLVDocument *document = graphicDocument();
    if (!text || !document || !canvas() || family.isEmpty())
        return;
    CanvasContext &context = *canvas();
    // While the text is edited, the change is left to the editor; the contents are not replaced
    // underneath it.
    if (CLVEditTextView *editor = editorEditing(graphic)) {
        editor->changeInputFontFamily(family);
    } else {
        // The whole text, not only the inspected run, as one step.
        TextStorage storage(text->clvAttributedContents());
        // Read before the contents are replaced, so that the same range can be restored
        // afterwards. If it stays at not found, there is nothing to restore.
        CLVRange inspected{kNotFound, 0};
        (void)text->inspectingRange(&inspected);
        context.invalidateGraphic(*graphic);
        setFontFamilyInRange(family, 0, storage.length(), storage, textServicesOf(*text));
        text->setTextContents(storage.attributedText());
        if (inspected.location != kNotFound)
            text->restoreEditingSelectRange(inspected);
        graphic->didChange();
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change Text Font")));
        // The sync is requested only on this path, but the flush at the end runs for both.
        syncManagerRequest(this, &SyncTarget::syncAttributesView);
    }
    context.menuState().prepareMenus();
    syncManagerFlush();
}

void CLVTextAttributeView::fontSizeAVAction(const QString &title)
{
    CLVGraphic *graphic = focusedGraphic();
    TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
    CLVDocument *document = graphicDocument();
    if (text && document) {
        // The size comes from the menu title, so surrounding blanks are cut first: " 12" gives 12.
        const long size = title.trimmed().toLong();
        text->changeTextToSize(double(size));
        // The number is padded to three places in the undo name, so 9 appears with two blanks
        // before it.
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QStringLiteral("Change text to size: "))
                                              + QString::asprintf("%3ld", size));
    }
    syncManagerFlush();
}

// These menu actions send the same names as the bar's buttons, so both take one path through the
// canvas. Only useStandardKerning: has no button.
void CLVTextAttributeView::biggerTextFontTAV() { sendCanvasAction(*this, QStringLiteral("biggerText:")); }
void CLVTextAttributeView::smallerTextFontTAV() { sendCanvasAction(*this, QStringLiteral("smallerText:")); }
void CLVTextAttributeView::boldTextFontTAV() { sendCanvasAction(*this, QStringLiteral("boldText:")); }
void CLVTextAttributeView::italicTextFontTAV() { sendCanvasAction(*this, QStringLiteral("italicText:")); }
void CLVTextAttributeView::underlineTextFontTAV() { sendCanvasAction(*this, QStringLiteral("styleToggleSingleUnderline:")); }
void CLVTextAttributeView::kernLoosenTextFontTAV() { sendCanvasAction(*this, QStringLiteral("loosenKerning:")); }
void CLVTextAttributeView::kernTightenTextFontTAV() { sendCanvasAction(*this, QStringLiteral("tightenKerning:")); }
void CLVTextAttributeView::kernOffTextFontTAV() { sendCanvasAction(*this, QStringLiteral("turnOffKerning:")); }
void CLVTextAttributeView::kernDefaultTextFontTAV() { sendCanvasAction(*this, QStringLiteral("useStandardKerning:")); }

void CLVTextAttributeView::regularTextFontTAV()
{
    CLVDocument *document = graphicDocument();
    CanvasContext *context = canvas();
    if (!document || !context)
        return;
    const std::span<const std::shared_ptr<CLVGraphic>> span = context->selectedGraphics();
    // Copied because the span does not own the selection; the copy keeps the list steady and the
    // graphics alive while their contents are changed.
    const std::vector<std::shared_ptr<CLVGraphic>> selected(span.begin(), span.end());
    UndoManager &undo = documentContextOf(document)->undoManager();
    bool changed = false;
    // One group around the loop, so a single undo restores every text. Nothing may leave the loop
    // early, or the group would stay open; texts that do not qualify are passed over with
    // continue.
    undo.beginUndoGrouping();
    for (const std::shared_ptr<CLVGraphic> &graphic : selected) {
        auto *text = textAreaGraphicOf(graphic ? graphic->focusGraphic() : nullptr);
        if (!text || !text->hasTextTarget())
            continue;
        TextStorage storage(text->clvAttributedContents());
        // Both traits are removed over the whole text; family and size are not touched here.
        setFontTraitInRange(kTextFontTraitBold, false, 0, storage.length(), storage);
        setFontTraitInRange(kTextFontTraitItalic, false, 0, storage.length(), storage);
        context->invalidateGraphic(*text);
        text->setTextContents(storage.attributedText());
        text->didChange();
        changed = true;
    }
    undo.endUndoGrouping();
    // Only a run that changed at least one text names the undo step.
    if (changed)
        undo.setActionName(clvLocalizedString(QStringLiteral("Regular Text")));
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

void CLVTextAttributeView::sendToEditor(void (CLVEditTextView::*command)())
{
    // Without an editor the command is dropped, but the bar is still synced, so the segments show
    // the text's real state again.
    if (CLVEditTextView *editor = editorEditing(focusedGraphic()))
        (editor->*command)();
    syncManagerRequest(this, &SyncTarget::syncAttributesView);
    syncManagerFlush();
}

void CLVTextAttributeView::stepBaseline(int step)
{
    CLVGraphic *graphic = focusedGraphic();
    if (textAreaGraphicOf(graphic)) {
        if (CLVEditTextView *editor = editorEditing(graphic)) {
            editor->stepBaseline(step);
            editor->invalidateLayout();
            // Tells observers of the editor's selection that something changed, although the
            // selection itself did not move. No sync is requested here, unlike in sendToEditor().
            NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kEditorSelectionChangedNotification),
                                                                     editor);
        }
    }
    syncManagerFlush();
}

void CLVTextAttributeView::baselineUpAction() { stepBaseline(1); }
void CLVTextAttributeView::baselineDownAction() { stepBaseline(-1); }

void CLVTextAttributeView::copeeFontTextFontAction()
{
    CLVGraphic *graphic = focusedGraphic();
    // Asks for the text role rather than a text area, as the size change does, so any graphic that
    // supplies that role can take part.
    if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr)
        text->copeeFontTextFontAction(nullptr);
    syncManagerFlush();
}

void CLVTextAttributeView::pasteFontTextFontAction()
{
    CLVGraphic *graphic = focusedGraphic();
    if (TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr)
        text->pasteFontTextFontAction(nullptr);
    syncManagerFlush();
}

} // namespace velloran
