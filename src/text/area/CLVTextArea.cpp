/*
 * Holds styled text in a rectangle as a graphic, covering its contents, marked ranges, padding,
 * rotation, natural size and the record of its centred subclass. Text changes pass through
 * setCLVContents, which mends the runs, drops the kept measure and clips highlights and overlines
 * to the new length; the setters built on it then restart the typing watch, which announces a
 * burst of typing once it pauses. Commands that can be undone go through swapOldTextContents,
 * which announces at once and then updates the field editor, palette and menus. Sizes come from
 * laying the contents out in a throwaway layout manager, or from a kept one-line measure where
 * that gives the same answer.
 */
#include "text/area/CLVTextArea.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/PanelSync.h"
#include "foundation/NumberText.h"
#include "model/document/DrawingViewSettings.h"
#include "model/graphic/ChangesAnnouncedAtOnce.h"
#include "model/hosts/DocumentServices.h"
#include "model/archive/CLVParagraph.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/kinds/CenterTextLayout.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/area/TextEditingHost.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "text/area/TextTypingWatch.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"
#include "text/links/TextLinkFlow.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr char kFallbackTextFamily[] = "Avenir";
constexpr double kFallbackTextPointSize = 12.0;
// The natural-size rules of a new area made with a width of 0.
constexpr double kSmallNaturalWidth = 10.0, kDefaultNewWidth = 200.0;
constexpr double kSmallNaturalHeight = 5.0, kDefaultNewHeight = 50.0;
// Wide enough that a line normally ends only at its own paragraph break, so a layout at this width
// yields the unwrapped size.
constexpr double kNaturalWidthLimit = 1000000.0;
// An area this wide or narrower is not held to its width when its natural size is worked out;
// naturalProperties measures it unwrapped instead.
constexpr double kNarrowNaturalWidth = 50.0;

QString plainTextAreaString(const char *text)
{
    return QString::fromLatin1(text);
}

// Both classes make a plain text area for a new graphic.
std::shared_ptr<CLVGraphic> makeDefaultTextArea(const Rect &bounds)
{
    return CLVTextArea::defaultGraphicWithZone(bounds);
}

// The text with its centred and right-aligned paragraphs aligned left (the text itself when it
// has none).
AttributedText linesAtTheirStart(const AttributedText &text)
{
    // Runs without attributes or without a paragraph style count as already at the start, so the
    // loop below may dereference both for the runs it changes.
    const auto awayFromStart = [](const TextRun &run) {
        return run.attributes && run.attributes->paragraphStyle &&
               (run.attributes->paragraphStyle->alignment == kTextAlignmentCenter ||
                run.attributes->paragraphStyle->alignment == kTextAlignmentRight);
    };
    if (std::none_of(text.runs.begin(), text.runs.end(), awayFromStart))
        return text;
    AttributedText left = text;
    for (TextRun &run : left.runs) {
        if (!awayFromStart(run))
            continue;
        // Run attributes are shared and const, so a fresh copy is changed and swapped in; writing
        // to the shared one would alter other holders of the same attributes.
        auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
        attributes->paragraphStyle->alignment = kTextAlignmentLeft;
        run.attributes = std::move(attributes);
    }
    return left;
}

} // namespace

// --- class ----------------------------------------------------------------------------------

const CLVGraphicClass &CLVTextArea::staticGraphicClass()
{
    // Built on first use, which also builds the superclass record first whatever the order of
    // static initialisation. There is one instance, so its address identifies the class, and
    // endDragCreation compares by that address.
    static const CLVGraphicClass graphicClass{
        .name = kCLVTextAreaClassName,
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVTextArea>,
        .menuNameKey = "Text",
        .makeDefault = makeDefaultTextArea,
        .createsByDragging = true,
        .automationType = "text",
        .discardedWhenLeftEmpty = true,
        .kindFacts = kindFacts(KindFact::IconSetLabel),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVTextArea::graphicClass() const
{
    return staticGraphicClass();
}

// Hands out the interfaces this kind implements; a role without a case here is answered by
// CLVGraphic. A new role base on the class needs its own case, or callers asking by id get the
// superclass's answer.
GraphicRole *CLVTextArea::roleFor(RoleId role)
{
    switch (role) {
    case RoleId::TextEditing: return roleAs<TextEditingRole>(this);
    case RoleId::TextContainment: return roleAs<TextContainmentRole>(this);
    case RoleId::TextContent: return roleAs<TextContentRole>(this);
    case RoleId::TextLinkTarget: return roleAs<CLVTextLinkTarget>(this);
    case RoleId::TextArea: return roleAs<TextAreaRole>(this);
    case RoleId::SvgWriting: return roleAs<SvgWritingRole>(this);
    case RoleId::SvgTextArea: return roleAs<SvgTextAreaRole>(this);
    case RoleId::SnapPoints: return roleAs<SnapPointsRole>(this);
    case RoleId::TextLinkKnobs: return roleAs<TextLinkKnobRole>(this);
    case RoleId::Highlights: return roleAs<HighlightsRole>(this);
    case RoleId::ContentMetrics: return roleAs<ContentMetricsRole>(this);
    case RoleId::LibraryConversion: return roleAs<LibraryConversionRole>(this);
    case RoleId::TouchBar: return roleAs<TouchBarRole>(this);
    case RoleId::FlowAround: return roleAs<FlowAroundRole>(this);
    case RoleId::TextRotation: return roleAs<TextRotationRole>(this);
    case RoleId::TextShadowArea: return roleAs<TextShadowArea>(this);
    case RoleId::ContainedParagraph: return roleAs<ContainedParagraphRole>(this);
    case RoleId::ConnectionPoints: return roleAs<ConnectionPointsRole>(this);
    case RoleId::ConnectionAttaching: return roleAs<ConnectionAttachingRole>(this);
    default: return CLVGraphic::roleFor(role);
    }
}

const CLVGraphicClass &CLVCenterText::staticGraphicClass()
{
    static const CLVGraphicClass graphicClass{
        .name = kCLVCenterTextClassName,
        .superclass = &CLVTextArea::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVCenterText>,
        .menuNameKey = "Centered Text",
        .makeDefault = makeDefaultTextArea,
        .automationType = "centered-text",
    };
    return graphicClass;
}

const CLVGraphicClass &CLVCenterText::graphicClass() const
{
    return staticGraphicClass();
}

CLVTextArea::CLVTextArea()
    : lineFragmentPadding_(defaultLineFragmentPaddingForNew()),
      dashPattern_(CLVDashPattern::sharedDefaultDefault())
{
    // A text area starts with no outline. The style may be shared with other graphics, so the line
    // is switched off in a private copy that then replaces it.
    if (graphicStyle()) {
        auto style = std::make_shared<CLVMutableGraphicStyle>(*graphicStyle());
        style->setDrawsLine(false);
        setGraphicStyle(style);
    }
}

CLVTextArea::~CLVTextArea() = default;

// The padding a new area starts with: the user's default paragraph decides, unless its value is
// negative, infinite or not a number, in which case the built-in default is used.
double CLVTextArea::defaultLineFragmentPaddingForNew()
{
    const double padding = userDefaultParagraph().lineFragmentPadding();
    return std::isfinite(padding) && padding >= 0 ? padding : kDefaultLineFragmentPadding;
}

// A width of exactly 0 means no size was given, and then both width and height are replaced. The
// placeholder text is measured unwrapped and doubled: a natural size of 40 by 16 gives 80 by 32. A
// measure under 10 wide gives 200, and one under 5 high gives 50, each judged separately. Any
// other width keeps the given bounds untouched, even at height 0.
std::shared_ptr<CLVTextArea> CLVTextArea::defaultGraphicWithZone(const Rect &bounds)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContentsWithString(plainTextAreaString(kInsertTextString));
    Rect sized = bounds;
    if (bounds.width() == 0) {
        const Size natural = area->requiredSize(kNaturalWidthLimit);
        sized.size.width = natural.width < kSmallNaturalWidth ? kDefaultNewWidth : 2 * natural.width;
        sized.size.height = natural.height < kSmallNaturalHeight ? kDefaultNewHeight : 2 * natural.height;
    }
    area->setHiddenBounds(sized);
    // The bounds just set are final, so they are marked valid and not worked out again; the
    // visible and selected bounds derive from them and must be recomputed.
    area->setHiddenBoundsValid(true);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    return area;
}

// Inverse of textVerticalAlignmentFromName; a value that is neither centre nor bottom is written
// as "top".
QString CLVTextArea::textVerticalAlignmentName(std::int32_t alignment)
{
    switch (alignment) {
    case kTextVerticalAlignmentCenter: return QStringLiteral("center");
    case kTextVerticalAlignmentBottom: return QStringLiteral("bottom");
    default: return QStringLiteral("top");
    }
}

// Reads a name without regard to case and takes "middle" as another spelling of "center". On
// false, for a value that is no string or an unknown name, *alignment is left as it was, so the
// caller's default stands.
bool CLVTextArea::textVerticalAlignmentFromName(std::int32_t *alignment, const PlistValue &name)
{
    if (!name.isString())
        return false;
    const QString text = name.toString();
    // Minus one marks no match, which works as long as none of the alignment constants is
    // negative.
    std::int32_t found = -1;
    if (text.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0)
        found = kTextVerticalAlignmentTop;
    else if (text.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0 ||
             text.compare(QLatin1String("middle"), Qt::CaseInsensitive) == 0)
        found = kTextVerticalAlignmentCenter;
    else if (text.compare(QLatin1String("bottom"), Qt::CaseInsensitive) == 0)
        found = kTextVerticalAlignmentBottom;
    if (found < 0)
        return false;
    *alignment = found;
    return true;
}

std::shared_ptr<const TextRunAttributes> CLVTextArea::defaultTextAttributesForDocument(CLVDocument *document)
{
    // The text style of the document's font scope (the application's without a document), over
    // the default paragraph.
    auto attributes = std::make_shared<TextRunAttributes>();
    CLVParagraph paragraph;
    copyParagraphSettings(paragraph, userDefaultParagraph());
    attributes->paragraphStyle = paragraph.paragraphStyle();
    const CLVTextStylePtr style = document ? documentDefaultTextStyle(*document)
                                          : applicationDefaultTextStyle(DocumentServices::none());
    // Applied after the paragraph style is in place, because the text style has the last word
    // where both set something.
    style->overrideAttributes(*attributes);
    // Neither source has to name a font, but the attributes returned from here must carry one, so
    // a fixed family and size fill the gap.
    if (!attributes->font) {
        QFont font(QString::fromLatin1(kFallbackTextFamily));
        font.setPointSizeF(kFallbackTextPointSize);
        attributes->font = font;
    }
    return attributes;
}

std::shared_ptr<CLVTextArea> CLVTextArea::copyTextArea() const
{
    return std::dynamic_pointer_cast<CLVTextArea>(copyWithZone());
}

// Copies what belongs to the text area on top of the base copy. The tie to a containing graphic is
// not copied here; copyIncludingConnectionsWithZone adds it.
std::shared_ptr<CLVGraphic> CLVTextArea::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    auto *area = graphicOfKind<CLVTextArea>(copy.get());
    if (area == nullptr)
        return copy;
    // Contents go first: setting them can clear the empty-text attributes and clips the ranges to
    // the text, so the fields assigned afterwards would otherwise be lost or cut. The ranges can
    // then be assigned directly, as they were already clipped to the same text.
    area->setCLVContentsWithAttributedString(contents_);
    area->combinedTransforms_ = combinedTransforms_;
    area->rotateRadiansText_ = rotateRadiansText_;
    area->highlightRanges_ = highlightRanges_;
    area->overlines_ = overlines_;
    area->tabs_ = tabs_;
    area->emptyTextAttributes_ = emptyTextAttributes_;
    area->textVerticalAlignment_ = textVerticalAlignment_;
    area->textFontStrokeWidth_ = textFontStrokeWidth_;
    area->setSomeDoesntFit(someDoesntFit());
    area->setTabsOnScreen(tabsOnScreen());
    area->allowTextLink_ = allowTextLink_;
    area->framesByCapitals_ = framesByCapitals_;
    area->setFlowAround(flowAround());
    area->lineFragmentPadding_ = lineFragmentPadding_;
    area->dashPattern_ = dashPattern_;
    return copy;
}

std::shared_ptr<CLVGraphic> CLVTextArea::copyIncludingConnectionsWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyIncludingConnectionsWithZone();
    if (auto *area = graphicOfKind<CLVTextArea>(copy.get())) {
        // Both the tag and the weak reference are carried over, so the copy still points at the
        // original's container until someone relinks it.
        area->containingGraphicTagString_ = containingGraphicTagString_;
        area->containingGraphic_ = containingGraphic_;
    }
    return copy;
}

// --- contents -------------------------------------------------------------------------------

void CLVTextArea::setCLVContents(const AttributedText &text)
{
    // The one place where contents_ is replaced. It neither registers undo nor announces anything;
    // callers choose between the typing watch and an immediate update.
    AttributedText cleaned = attributedStringRemovingNulls(text);
    // Runs are mended as the layout will see them: in order, covering the text, with attributes.
    const TextStorage mended(cleaned);
    cleaned = mended.attributedText();
    // Must run before contents_ is overwritten. When text is deleted down to nothing, the
    // attributes of its old first run are remembered, so that typing again continues in the same
    // style; once there is text, its runs carry the style and the memory is dropped. Replacing
    // empty text with empty text keeps what was remembered.
    if (!cleaned.text.isEmpty())
        emptyTextAttributes_.reset();
    else if (!contents_.text.isEmpty() && !contents_.runs.empty())
        emptyTextAttributes_ = contents_.runs.front().attributes;
    contents_ = std::move(cleaned);
    // The kept measure describes the previous text, and requiredSize would go on answering from
    // it.
    unwrappedMeasure_.reset();
    clipRangesToText();
    // Centred text in its shape is as high as its text.
    if (isCenterText() && !containingGraphic_.expired())
        setHiddenBoundsValid(false);
}

void CLVTextArea::setCLVContentsWithAttributedString(const AttributedText &text)
{
    setCLVContents(text);
    restartTypingWatch();
}

void CLVTextArea::setCLVContentsWithString(const QString &text)
{
    AttributedText replaced{text, {}};
    // baseTextAttributes is read while the old contents are still in place, so the new string
    // takes the style of the first old run. An empty string gets no run at all, and setCLVContents
    // then remembers that style instead.
    if (!text.isEmpty())
        replaced.runs.push_back({0, text.size(), baseTextAttributes()});
    setCLVContentsWithAttributedString(replaced);
}

void CLVTextArea::setTextContents(const AttributedText &text)
{
    const AttributedText old = contents_;
    swapOldTextContents(old, text);
}

// The undo action calls this same method with the two texts exchanged, and that call registers its
// own inverse, which gives redo. Without a document there is no undo manager, and the text is just
// swapped.
void CLVTextArea::swapOldTextContents(const AttributedText &oldText, const AttributedText &newText)
{
    if (CLVDocument *document = graphicDocument()) {
        // The undo stack can outlive the graphic, so the action holds it weakly and does nothing
        // once it is gone. The cast holds because the pointer comes from this very object.
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        documentContextOf(document)->undoManager().registerUndo(this, [weak, oldText, newText] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapOldTextContents(newText, oldText);
        });
    }
    // A command's change, or its undo, shows at once: the typing watch is for a burst of typing,
    // and with it the window would show the old text for its delay after the command.
    {
        const ChangesAnnouncedAtOnce announced;
        setCLVContentsWithAttributedString(newText);
    }
    // While the announcer above is in effect, restartTypingWatch returns early, but a watch
    // started by earlier typing may still be running. It is stopped so that it does not announce a
    // second time, and the update is made directly.
    if (typingWatch_)
        typingWatch_->stop();
    typingUpdate();
    afterContentsSwap();
}

void CLVTextArea::setClvAttributedContents(const AttributedText &text)
{
    setCLVContentsWithAttributedString(text);
    afterContentsSwap();
}

// The view's side of an undoable change: the field editor of an area being edited shows the new
// text, the typography palette follows after the current edit, and the menus are rebuilt.
void CLVTextArea::afterContentsSwap()
{
    GraphicViewHost *view = graphicView();
    if (TextEditingHost *editing = textEditingHost(view)) {
        if (editing->textEditingGraphic() == this)
            editing->setFieldEditorText(
                contents_, fieldEditorSelectionForLength(editing->fieldEditorSelection(), contents_.text.size()));
        // The palette is left alone while the controller holds off syncing; with no controller, it
        // is updated whenever it is visible.
        const DocumentControllerHost *controller = graphicController();
        if ((!controller || !controller->attributesHoldOffSync()) && editing->typographyPaletteVisible()
            && QCoreApplication::instance()) {
            // Queued, so that the palette reads the selection once the current edit is done; the
            // area (and its view) may be gone by then.
            std::weak_ptr<CLVGraphic> weak = weak_from_this();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (const auto graphic = weak.lock())
                        if (TextEditingHost *host = textEditingHost(graphic->graphicView()))
                            host->updateTypographyPaletteWithSelectedGraphics();
                },
                Qt::QueuedConnection);
        }
    }
    if (view) {
        // Through the deferred panel sync where the view takes part in it.
        if (SyncTarget *target = view->asSyncTarget())
            syncManagerRequest(target, &SyncTarget::prepareMenus);
        else
            view->prepareMenus();
    }
}

// Replaces characters and registers the reverse replacement. With "Hello world", the range {6, 5}
// and "all", the saved text is "world" and the inserted range {6, 3}, so undo puts "world" back
// over those three characters. A range outside the text is ignored and registers no undo; location
// equal to the length is allowed and appends.
void CLVTextArea::replaceWithString(const QString &replacement, CLVRange range)
{
    const Index length = contents_.text.size();
    // The length is compared with what remains after the location, not added to it, so a huge
    // length cannot overflow the test.
    if (range.location < 0 || range.location == kNotFound || range.length < 0 || range.location > length ||
        range.length > length - range.location)
        return;
    const QString saved = contents_.text.mid(range.location, range.length);
    if (CLVDocument *document = graphicDocument()) {
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        const CLVRange inserted{range.location, replacement.size()};
        documentContextOf(document)->undoManager().registerUndo(this, [weak, saved, inserted] {
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).replaceWithString(saved, inserted);
        });
    }
    TextStorage storage(contents_);
    storage.replaceCharacters(range, replacement);
    setCLVContentsWithAttributedString(storage.attributedText());
}

// Each change restarts the delay, so a burst of typing leads to one typingUpdate after the last
// keystroke. The watch is made on first use, and its callback holds the graphic weakly because the
// delay may end after the graphic is gone.
void CLVTextArea::restartTypingWatch()
{
    if (ChangesAnnouncedAtOnce::inEffect())
        return;
    if (!typingWatch_)
        typingWatch_ = makeTextTypingWatch(documentServicesOf(graphicDocument()));
    std::weak_ptr<CLVGraphic> weak = weak_from_this();
    typingWatch_->restart(kTypingWatchSeconds, [weak] {
        if (const auto graphic = weak.lock())
            static_cast<CLVTextArea &>(*graphic).typingUpdate();
    });
}

// Tells the rest of the program that the text changed. Centred text is announced through its own
// route and returns early; a plain area does so only while it has a document that is not shutting
// down.
void CLVTextArea::typingUpdate()
{
    if (isCenterText()) {
        announceCenterTextChange(*this);
        setRangeInspected(false);
        return;
    }
    CLVDocument *document = graphicDocument();
    if (document != nullptr && !viewSettingsOf(document)->shuttingDown()) {
        didChange();
        setRangeInspected(false);
        NotificationCenter::defaultCenter().postNotificationName(
            QString::fromLatin1(kGraphicAttributeDidChangeNotification), document);
    }
}

void CLVTextArea::setEmptyTextAttributes(std::shared_ptr<const TextRunAttributes> attributes)
{
    // Attachments and links are not attributes of our runs, so there is nothing to strip.
    emptyTextAttributes_ = std::move(attributes);
}

// The style for text that brings none, in order of preference: the first run, the style remembered
// from deleted text, then the document's default.
std::shared_ptr<const TextRunAttributes> CLVTextArea::baseTextAttributes() const
{
    if (!contents_.text.isEmpty() && !contents_.runs.empty())
        return contents_.runs.front().attributes;
    if (emptyTextAttributes_)
        return emptyTextAttributes_;
    return defaultTextAttributesForDocument(graphicDocument());
}

// --- ranges ---------------------------------------------------------------------------------

void CLVTextArea::setHighlightRanges(std::optional<CLVRangeArray> ranges)
{
    highlightRanges_ = std::move(ranges);
    clipRangesToText();
}

void CLVTextArea::addHighlightRange(const CLVHighlightRange &range)
{
    if (!highlightRanges_)
        highlightRanges_.emplace();
    // Clipping follows the insertion, so a range reaching past the text is shortened before
    // anything walks over it.
    highlightRanges_->addCLVRange(range);
    clipRangesToText();
}

std::vector<CLVHighlightRange> CLVTextArea::textHighlightRanges() const
{
    if (!highlightRanges_)
        return {};
    return highlightRanges_->rangeArray();
}

void CLVTextArea::clearAllHighlights()
{
    if (highlightRanges_)
        highlightRanges_->removeAllRanges();
}

// Removes spelling and grammar marks inside the range and keeps other highlight types whole. A
// mark partly covered is cut: one over {2, 10} with {5, 3} cleared leaves {2, 3} and {8, 4}. A
// mark fully inside leaves two pieces of length zero, and both are dropped.
void CLVTextArea::clearSpellSelectedRange(CLVRange range)
{
    if (!highlightRanges_ || range.length <= 0)
        return;
    CLVRangeArray kept;
    for (const CLVHighlightRange &mark : highlightRanges_->rangeArray()) {
        const bool spelling = mark.highlightType == kHighlightTypeSpelling || mark.highlightType == kHighlightTypeGrammar;
        if (!spelling || rangeIntersection(mark.range, range).length == 0) {
            kept.addCLVRange(mark);
            continue;
        }
        CLVHighlightRange before = mark;
        // The clamp to zero covers a mark starting inside the cleared range, where the difference
        // is negative; the piece after it is clamped likewise for a mark ending inside.
        before.range = {mark.range.location, std::max<Index>(0, range.location - mark.range.location)};
        CLVHighlightRange after = mark;
        after.range = {range.end(), std::max<Index>(0, mark.range.end() - range.end())};
        for (const CLVHighlightRange &piece : {before, after}) {
            if (piece.range.length > 0)
                kept.addCLVRange(piece);
        }
    }
    highlightRanges_ = std::move(kept);
}

void CLVTextArea::setOverlines(std::optional<CLVRangeArray> ranges)
{
    overlines_ = std::move(ranges);
    clipRangesToText();
}

// Highlight and overline ranges read from a file may reach past the text; the character walks
// over them must not.
void CLVTextArea::clipRangesToText()
{
    const Index length = contents_.text.size();
    if (highlightRanges_)
        highlightRanges_->clipToLength(length);
    if (overlines_)
        overlines_->clipToLength(length);
}

// --- settings -------------------------------------------------------------------------------

void CLVTextArea::setRotateRadiansText(double radians)
{
    if (!std::isfinite(radians)) {
        rotateRadiansText_ = 0;
        return;
    }
    constexpr double turn = 2 * std::numbers::pi;
    double normalised = std::fmod(radians, turn);
    if (normalised < 0)
        normalised += turn;
    // A tiny negative angle plus a full turn can round to exactly the full turn, which is folded
    // back to 0 to keep the range half open.
    rotateRadiansText_ = normalised >= turn ? 0.0 : normalised;
}

void CLVTextArea::setLineFragmentPadding(double padding)
{
    lineFragmentPadding_ = std::isfinite(padding) && padding >= 0 && padding <= kParagraphLengthLimit
                               ? padding
                               : kDefaultLineFragmentPadding;
}

// Widens or narrows the area around its text so the lines keep their width and place. From padding
// 5 to 8 at width 100, x moves left by 3 and the width becomes 106, leaving 90 for the text both
// times.
void CLVTextArea::setAndAdjustLineFragmentPadding(double padding)
{
    const double old = lineFragmentPadding_;
    setLineFragmentPadding(padding);
    // Taken from the stored padding, not the argument, since the setter replaces an unusable value
    // by the default.
    const double change = lineFragmentPadding_ - old;
    Rect bounds = hiddenBounds();
    bounds.origin.x -= change;
    bounds.size.width += 2 * change;
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
}

void CLVTextArea::setDashPattern(std::shared_ptr<const CLVDashPattern> pattern)
{
    // A null pattern selects the shared default, so dashPattern_ is not left null by this setter.
    dashPattern_ = pattern ? std::move(pattern) : CLVDashPattern::sharedDefaultDefault();
}

void CLVTextArea::setTextFontStrokeWidth(double width)
{
    textFontStrokeWidth_ = std::isfinite(width) ? width : kDefaultTextFontStrokeWidth;
}

void CLVTextArea::setSelected(bool flag)
{
    CLVGraphic::setSelected(flag);
    setRangeInspected(false);
}

// --- sizes ----------------------------------------------------------------------------------

Size CLVTextArea::requiredSize(double width) const
{
    // A kept measure that the container holds on one line at its start answers the same: the
    // used rectangle spans the line and both paddings from the container's edge (a padding in
    // Qt's 1/64 points, or its place would round).
    const double padding = lineFragmentPadding_;
    // The container counts padding on both sides: a width of 200 with padding 5 leaves 190 for the
    // line. The kept measure must fit that.
    const double lineWidth = std::max(0.0, width) - 2 * padding;
    if (unwrappedMeasure_ && unwrappedMeasure_->startsAtLineStart && std::floor(padding * 64) == padding * 64
        && unwrappedMeasure_->laysOutAsMeasured(lineWidth, kLargeTextContainerExtent))
        return {unwrappedMeasure_->used.width + 2 * padding, unwrappedMeasure_->used.height};
    // Lines centred or right-aligned stand in by what the width leaves them (half a million
    // points in a width no line fills): the box they need is measured with them at their start,
    // where they break the same.
    TextStorage storage(linesAtTheirStart(contents_));
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    // The height is effectively unlimited, so the width alone decides where lines break. A
    // negative width is treated as 0.
    auto container = std::make_shared<TextContainer>(Size{std::max(0.0, width), kLargeTextContainerExtent});
    container->setLineFragmentPadding(lineFragmentPadding_);
    manager.addTextContainer(container);
    const Rect used = manager.usedRectForTextContainer(*container);
    // The far edges are returned rather than the width and height, so an offset of the used
    // rectangle from the container's corner counts towards the size.
    return {used.maxX(), used.maxY()};
}

// Captures bounds and text transform in the form overlayProperties reads back. Take it before
// calling naturalProperties if the present state is to be restored, since that call can discard
// the transform.
PlistDictionary CLVTextArea::currentNaturalProperties()
{
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, hiddenBounds())));
    if (combinedTransforms_)
        properties.insert(QStringLiteral("TextTransform"), PlistValue(plistFromTransformStruct(*combinedTransforms_, ArchiveWriting{})));
    return properties;
}

PlistDictionary CLVTextArea::naturalProperties()
{
    const Rect bounds = hiddenBounds();
    if (combinedTransforms_) {
        const AffineTransform &t = *combinedTransforms_;
        // Uneven scaling or any shear or rotation term keeps the bounds as they are; only an even
        // scale, such as 2 in both directions, goes on to be dropped and the text measured afresh.
        const bool uneven = t.m11 != t.m22 || t.m12 != 0 || t.m21 != 0;
        if (uneven) {
            PlistDictionary properties;
            properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                              PlistValue::string(compactRectString(kDefaultArchivePrecision, bounds)));
            return properties;
        }
        // This changes the graphic itself, not just the answer: the transform is gone after the
        // call.
        combinedTransforms_.reset();
    }
    // A wide area keeps its width as the wrapping limit and gets the height its text needs; at 50
    // or less it is measured unwrapped. The origin stays in both cases.
    const Size size = requiredSize(bounds.width() > kNarrowNaturalWidth ? bounds.width() : kNaturalWidthLimit);
    PlistDictionary properties;
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, Rect(bounds.origin, size))));
    return properties;
}

void CLVTextArea::overlayProperties(const PlistDictionary &properties)
{
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    // A missing transform or bounds entry leaves the present value in place; it does not clear it.
    const PlistValue &transform = properties.value(QStringLiteral("TextTransform"));
    if (transform.isDictionary())
        combinedTransforms_ = transformStructFromPlist(transform.toDictionary());
    const PlistValue &bounds = properties.value(QString::fromLatin1(kGraphicBoundsKey));
    if (bounds.isString()) {
        setHiddenBounds(rectFromString(bounds.toString()));
        setHiddenBoundsValid(true);
    }
    didChange();
}

// Resets tail indents that are negative or exceed a quarter of the area's width. At width 200 the
// limit is 50, so -10 and 60 become 0 while 50 stays. The contents are set again even when nothing
// changed, which restarts the typing watch.
void CLVTextArea::cleanNegativeParagraphs()
{
    const double quarter = hiddenBounds().width() / 4;
    AttributedText cleaned = contents_;
    for (TextRun &run : cleaned.runs) {
        if (!run.attributes || !run.attributes->paragraphStyle)
            continue;
        const double tail = run.attributes->paragraphStyle->tailIndent;
        if (!(tail < 0 || tail > quarter))
            continue;
        auto changed = std::make_shared<TextRunAttributes>(*run.attributes);
        changed->paragraphStyle->tailIndent = 0;
        run.attributes = std::move(changed);
    }
    setCLVContentsWithAttributedString(cleaned);
}

// A plain text area accepts the end of the drag whatever its size; a subclass with its own class
// record, such as centred text, gets the base rule.
bool CLVTextArea::endDragCreation()
{
    return &graphicClass() == &staticGraphicClass() || CLVGraphic::endDragCreation();
}

} // namespace velloran
