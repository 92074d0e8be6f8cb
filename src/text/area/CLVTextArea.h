// CLVTextArea: the text graphic, a rectangle of styled text. It owns its contents (the model's
// AttributedText), the settings that shape its layout (padding, rotation, vertical alignment,
// flow-around, the containing shape it may lie in) and its highlight and overline ranges.
//
// Contents change in three ways: silently (setCLVContents: loading), with the typing watch
// (setCLVContentsWithAttributedString: a burst of edits posts "GraphicAttributeDidChange" once,
// 0.4 s after the last), or undoably (setTextContents, through the document's undo manager).
//
// The containing shape is held weakly: the shape lists the area among its connections, and a
// strong reference each way would keep both alive forever, while a plain pointer would dangle
// once undo or a closing document removes the shape. An expired shape counts as none; its tag
// string stays, so that registerTextAreaWithLayer can bind the area again.
//
// Bits 16 to 21 of the graphic's flag word belong to text areas.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVParagraph.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/GraphicRoles.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/TextShadowHosts.h"
#include "model/hosts/TextSvgRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/LibraryConversionRole.h"
#include "model/roles/ConnectionAttachingRole.h"
#include "model/roles/ConnectionPointsRole.h"
#include "model/roles/SvgWritingRole.h"
#include "model/roles/TouchBarRole.h"
#include "model/path/periphery/ContainedParagraphRole.h"
#include "model/roles/TextEditingRole.h"
#include "model/roles/HighlightsRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "platform/AffineTransform.h"
#include "model/archive/CLVRangeArray.h"
#include "text/area/TextContainerHost.h"
#include "text/area/TextBodyStyles.h"
#include "text/attributes/TextKernFieldTarget.h"
#include "text/editing/EditTextMenuItem.h"
#include "text/layout/UnwrappedTextMeasure.h"
#include "text/tabs/CLVTabs.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAnnotation;
class CLVColorModification;
class CLVDrawTextView;
class CLVEditTextView;
class GraphicsContext;
class TextContainer;
class TextLayoutManager;
class TextTypingWatch;
struct TextLinkFlow;

enum TextAreaFlagBit : std::uint32_t {
    kTextAreaFlagRangeInspected = 1u << 16,
    kTextAreaFlagSomeDoesntFit = 1u << 17,
    kTextAreaFlagSizeToFitOnEditComplete = 1u << 18,
    kTextAreaFlagTabsOnScreen = 1u << 19,
    kTextAreaFlagNeedsReflow = 1u << 20,
    kTextAreaFlagFlowAround = 1u << 21,
};

enum TextVerticalAlignment : std::int32_t {
    kTextVerticalAlignmentTop = 0,
    kTextVerticalAlignmentCenter = 1,
    kTextVerticalAlignmentBottom = 2,
};

struct TextFirstLineMetrics {
    double lineHeight = 0;
    double firstBaseline = 0;
    double ascent = 0;
    double descent = 0;
    Index lineCount = 0;
};

// Where the first glyph sits (as glyphOrigin) and whether the whole text took one line of its box.
struct TextGlyphOrigin {
    Point origin;
    bool wholeOnOneLine = false;
};

struct TextFirstGlyphLocation {
    Point location;  // within the first glyph's line fragment, on the baseline
    Size drawnSize;  // the used part of that line
    double padding = 0;
};

inline constexpr char kCLVTextAreaClassName[] = "CLVTextArea";
inline constexpr char kCLVCenterTextClassName[] = "CLVCenterText";
// The delay after the last edit before a burst of edits is announced.
inline constexpr double kTypingWatchSeconds = 0.4;
inline constexpr double kDefaultTextFontStrokeWidth = 3.0;
inline constexpr char kInsertTextString[] = "Insert Text";

// A tab marker held by a press on it: the stop's index, the last position it took, and the box
// at the press.
struct TabMarkerGrab {
    std::size_t stop = 0;
    double last = 0;
    Rect box;
};

class CLVTextArea : public CLVGraphic,
                    public FlowAroundRole,
                    public TextContainerHost,
                    public TextShadowArea,
                    public TextAreaRole,
                    public TextContentRole,
                    public TextRotationRole,
                    public ContainedParagraphRole,
                    public TextKernFieldTarget,
                    public CLVTextLinkTarget,
                    public TextContainmentRole,
                    public SvgTextAreaRole,
                    public SvgWritingRole,
                    public SnapPointsRole,
                    public TextEditingRole,
                    public TextLinkKnobRole,
                    public HighlightsRole,
                    public ContentMetricsRole,
                    public LibraryConversionRole,
                    public TouchBarRole,
                    public ConnectionPointsRole,
                    public ConnectionAttachingRole {
public:
    CLVTextArea();
    ~CLVTextArea() override;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Text editing, reflow, containment, content, text links and the SVG form; everything else as
    // the base answers.
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override;
    // Written as its laid-out text in its box (CLVTextAreaSvg.cpp).
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    [[nodiscard]] bool svgWritesOwnBacking() const override { return true; }
    // Always a plain text area, whatever class is asked: "Insert Text"; a bounds of width 0
    // takes a size made from the text's natural size.
    [[nodiscard]] static std::shared_ptr<CLVTextArea> defaultGraphicWithZone(const Rect &bounds);
    [[nodiscard]] static QString textVerticalAlignmentName(std::int32_t alignment);
    // Case-insensitive "top", "center" or "middle", "bottom"; false (and no change) otherwise.
    static bool textVerticalAlignmentFromName(std::int32_t *alignment, const PlistValue &name);
    // The attributes of new text in the document: the fallback font and the user's paragraph.
    [[nodiscard]] static std::shared_ptr<const TextRunAttributes> defaultTextAttributesForDocument(CLVDocument *document);
    [[nodiscard]] static double defaultLineFragmentPaddingForNew();

    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // copyWithZone as a text area, for readers that go on to change the copy's text.
    [[nodiscard]] std::shared_ptr<CLVTextArea> copyTextArea() const;
    // The copy, also bound to the same containing shape.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;

    // --- contents -------------------------------------------------------------------------------
    [[nodiscard]] const AttributedText &clvAttributedContents() const { return contents_; }
    // Numbering and the drawing's text updates read and replace the whole text; the caller
    // registers the undo, and an area being edited shows the new text in its field editor.
    void clvAttributedContents(AttributedText &text) const override { text = contents_; }
    void setClvAttributedContents(const AttributedText &text) override;
    [[nodiscard]] QString clvContents() const override { return contents_.text; }
    // Silent: NUL characters removed, the empty-text attributes kept or dropped, nothing posted.
    void setCLVContents(const AttributedText &text);
    // setCLVContents, then the typing watch restarts.
    void setCLVContentsWithAttributedString(const AttributedText &text);
    // The whole text replaced by the string, with the attributes of new text.
    void setCLVContentsWithString(const QString &text) override;
    // Undoable: registers the exchange with the document's undo manager.
    void setTextContents(const AttributedText &text) override;
    void swapOldTextContents(const AttributedText &oldText, const AttributedText &newText);
    // Find and replace: nothing for a range that does not lie inside the text.
    void replaceWithString(const QString &replacement, CLVRange range) override;
    [[nodiscard]] bool hasTextTarget() const override { return !contents_.text.isEmpty(); }
    [[nodiscard]] QString textTarget() const override { return contents_.text; }
    // What the canvas asks to remove an area left empty (the links are in the links block).
    [[nodiscard]] Index clvContentsLength() const override { return contents_.text.size(); }
    // What the typing watch does when it fires.
    void typingUpdate();

    [[nodiscard]] const std::shared_ptr<const TextRunAttributes> &emptyTextAttributes() const { return emptyTextAttributes_; }
    void setEmptyTextAttributes(std::shared_ptr<const TextRunAttributes> attributes);
    // The first character's attributes, else the empty-text attributes, else the document's.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> baseTextAttributes() const;

    // --- ranges ---------------------------------------------------------------------------------
    [[nodiscard]] const std::optional<CLVRangeArray> &highlightRanges() const { return highlightRanges_; }
    void setHighlightRanges(std::optional<CLVRangeArray> ranges);
    void addHighlightRange(const CLVHighlightRange &range) override;
    // The highlights as the text commands read them (a group gathers its members' this way).
    [[nodiscard]] std::vector<CLVHighlightRange> textHighlightRanges() const override;
    void clearAllHighlights() override;
    // The spelling and grammar marks lose the span; find highlights and other kinds stay.
    void clearSpellSelectedRange(CLVRange range) override;
    [[nodiscard]] bool anySpellingHighlights() const override { return highlightRanges_ && highlightRanges_->count() > 0; }
    [[nodiscard]] bool anyHighlights() const override { return anySpellingHighlights(); }
    [[nodiscard]] const std::optional<CLVRangeArray> &overlines() const { return overlines_; }
    void setOverlines(std::optional<CLVRangeArray> ranges);

    // --- settings -------------------------------------------------------------------------------
    [[nodiscard]] double rotateRadiansText() const override { return rotateRadiansText_; }
    // Normalised into [0, 2π); a value that is not finite counts as 0.
    void setRotateRadiansText(double radians) override;
    [[nodiscard]] const std::optional<AffineTransform> &combinedTransforms() const { return combinedTransforms_; }
    void setCombinedTransforms(std::optional<AffineTransform> transform) { combinedTransforms_ = transform; }
    [[nodiscard]] double lineFragmentPadding() const override { return lineFragmentPadding_; }
    void setLineFragmentPadding(double padding);
    // The hidden bounds grow by the change on each side.
    void setAndAdjustLineFragmentPadding(double padding);
    [[nodiscard]] double textFontStrokeWidth() const { return textFontStrokeWidth_; }
    void setTextFontStrokeWidth(double width);
    [[nodiscard]] std::int32_t textVerticalAlignment() const { return textVerticalAlignment_; }
    void setTextVerticalAlignment(std::int32_t alignment) { textVerticalAlignment_ = alignment; }
    // The dash pattern of the border line; never none (the shared default stands in).
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override { return dashPattern_; }
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override;
    [[nodiscard]] bool allowTextLink() const override { return allowTextLink_; }
    void setAllowTextLink(bool flag) override { allowTextLink_ = flag; }
    [[nodiscard]] bool flowAround() const override { return testFlag(kTextAreaFlagFlowAround); }
    void setFlowAround(bool flag) override { setFlag(kTextAreaFlagFlowAround, flag); }
    [[nodiscard]] bool rangeInspected() const { return testFlag(kTextAreaFlagRangeInspected); }
    void setRangeInspected(bool flag) { setFlag(kTextAreaFlagRangeInspected, flag); }
    [[nodiscard]] bool someDoesntFit() const { return testFlag(kTextAreaFlagSomeDoesntFit); }
    void setSomeDoesntFit(bool flag) { setFlag(kTextAreaFlagSomeDoesntFit, flag); }
    [[nodiscard]] bool tabsOnScreen() const override { return testFlag(kTextAreaFlagTabsOnScreen); }
    void setTabsOnScreen(bool flag) { setFlag(kTextAreaFlagTabsOnScreen, flag); }
    [[nodiscard]] bool needsReflow() const { return testFlag(kTextAreaFlagNeedsReflow); }
    void setSelected(bool flag) override;
    // Text data that could not be decoded on reading, written back unchanged.
    [[nodiscard]] const std::optional<QByteArray> &holdAttrStrData() const { return holdAttrStrData_; }

    // --- tabs -----------------------------------------------------------------------------------
    // The tab settings per range of the text, leaders included; none until tabs are set.
    [[nodiscard]] const std::optional<std::vector<CLVTabs>> &tabs() const { return tabs_; }
    void setTabs(std::optional<std::vector<CLVTabs>> tabs) { tabs_ = std::move(tabs); }
    // Each setting's stops go into the paragraph styles of its range, up to the end of the text.
    void applyTabsToParagraphs();
    // The field editor's hooks: the records follow the characters they cover.
    void checkTabsDeletingRange(CLVRange deleted);
    void checkTabsInsertingRange(CLVRange inserted);
    // Undoably: the tabs over the range (no undo step when nothing changes), or over the whole
    // text as its only record.
    void setGraphicTabsWithRange(const CLVTabs &tabs, CLVRange range);
    void fullRangeSetGraphicTabs(const CLVTabs &tabs);
    void swapWithUndoTabsArray(std::optional<std::vector<CLVTabs>> newTabs, std::optional<std::vector<CLVTabs>> oldTabs);
    // Tabs other than the default over a text of two characters or more; while the area is
    // edited, those of the first record the selection meets.
    [[nodiscard]] bool anyTabs() const override;
    // Any tab setting has a leader that is on.
    [[nodiscard]] bool anyTabLeaders() const override;
    // The index of the first stop whose position lies right of the character's glyph in its line
    // fragment; none when the character has no glyph laid out.
    [[nodiscard]] static std::optional<Index> locateTabStopWithTabStops(const std::vector<CLVTabStop> &stops,
                                                                        TextLayoutManager &layoutManager, Index charIndex);
    // Draws the leaders of the tabs in the range (the contents laid out by the layout manager in
    // the container), moved by the hidden bounds' origin; called after the glyphs. The leaders
    // keep what their drawing changes (a raised weight, a colour that was missing).
    void drawLeadersWithLayoutManager(GraphicsContext &context, TextLayoutManager &layoutManager, CLVRange range,
                                      const TextContainer &container, const CLVColorModification *colorModification);
    // Each leader that is on over a tab of the range wider than the narrowest tab: the leader, the
    // tab's rectangle in document coordinates (less the line spacing below it), the text colour,
    // the baseline's depth above the line's bottom, the line alternate flag and how many lines
    // of leaders came before. Drawing and the SVG writer walk the same leaders this way.
    using LeaderVisit = std::function<void(CLVTabLeader &leader, const Rect &rect, const Color &textColor,
                                           double baselineDescent, bool lineAlternate, int lineNumber)>;
    void forEachTabLeader(TextLayoutManager &layoutManager, CLVRange range, const TextContainer &container,
                          const LeaderVisit &visit);

    // --- SVG (src/text/area/CLVTextAreaSvg.cpp) ----------------------------------------------------
    [[nodiscard]] const AttributedText &svgTextContents() const override { return contents_; }
    [[nodiscard]] std::vector<SvgTextLinePiece> svgLinePieces() override;
    [[nodiscard]] std::optional<Point> svgBaselineStartOfCharacter(Index index) override;
    [[nodiscard]] std::vector<CLVRange> svgOverlineRanges() const override;
    [[nodiscard]] std::vector<SvgTextHighlight> svgTextHighlights() override;
    [[nodiscard]] std::vector<SvgTabLeaderPlacement> svgTabLeaderPlacements() override;
    [[nodiscard]] bool svgAnyTabLeaders() const override { return anyTabLeaders(); }
    [[nodiscard]] bool svgTextIsContained() const override { return isContainedText(); }
    [[nodiscard]] std::optional<AffineTransform> svgCombinedTransforms() const override { return combinedTransforms_; }
    [[nodiscard]] double svgRotateRadiansText() const override { return rotateRadiansText_; }
    [[nodiscard]] BezierPath svgBoxPath() override { return BezierPath::withRect(hiddenBounds()); }
    [[nodiscard]] Point svgTextCentre() override { return hiddenBounds().center(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> svgOutlineGroup() override;

    // --- containing shape -----------------------------------------------------------------------
    // Groups, the rotator, picking and in-place editing find the shape through TextContainmentRole.
    [[nodiscard]] QString containingGraphicTagString() const override { return containingGraphicTagString_; }
    void setContainingGraphicTagString(const QString &tagString) override { containingGraphicTagString_ = tagString; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphicO() const override { return containingGraphic_.lock(); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphic() const override { return containingGraphic_.lock(); }
    void setContainingGraphicO(const std::shared_ptr<CLVGraphic> &graphic) override { containingGraphic_ = graphic; }
    void registerConnectionToGraphic(CLVGraphic &graphic) override;
    void unRegisterConnectionToGraphic(CLVGraphic &graphic) override;
    void registerTextAreaWithLayer(CLVLayer *layer) override;
    void removeConnections() override;
    void deleteConnections() override;
    void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings) override;
    [[nodiscard]] bool requiresConnectionCheck() const override;
    void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic) override;
    [[nodiscard]] bool isMasterGraphic() const override { return containingGraphicTagString_.isEmpty(); }
    // A contained area follows its shape: its bounds, and no moves of its own.
    [[nodiscard]] Rect hiddenBounds() override;
    void moveBy(double dx, double dy) override;
    void didMoveWithVector(double dx, double dy) override;

    // --- capabilities ---------------------------------------------------------------------------
    [[nodiscard]] bool acceptsFill() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    [[nodiscard]] bool acceptsPattern() const override { return true; }
    [[nodiscard]] bool acceptsHatch() const override { return true; }
    [[nodiscard]] bool acceptsShadow() const override { return true; }
    [[nodiscard]] bool acceptsGradientFill() const override { return true; }
    [[nodiscard]] bool acceptsDashes() const override { return true; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] bool acceptsUniformScalingTransform() const override { return true; }
    [[nodiscard]] QString preferredTouchBar() const override { return QStringLiteral("com.velloran.text.rotate.touchbarID"); }
    // A contained area answers for its shape's knobs; the angle handle loses to every other.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    [[nodiscard]] bool acceptsFlowAround() const override { return true; }
    [[nodiscard]] bool acceptsTextLink() const override { return true; }
    [[nodiscard]] bool acceptsRotationAttribute() const override { return true; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    // The turned box, filled: other text flows around all of it.
    [[nodiscard]] std::optional<BezierPath> flowAroundPathFilled(bool *filled) override;
    void setTravelingScaleDictionary(std::optional<PlistDictionary>) override {}

    // --- text container host --------------------------------------------------------------------
    CLVGraphic &hostGraphic() override { return *this; }
    [[nodiscard]] bool isCenterText() const override { return false; }

    // --- sizes ----------------------------------------------------------------------------------
    // The size the text needs when laid out at the width (padding included).
    [[nodiscard]] Size requiredSize(double width) const;
    [[nodiscard]] PlistDictionary currentNaturalProperties();
    [[nodiscard]] PlistDictionary naturalProperties();
    void overlayProperties(const PlistDictionary &properties);
    // Tail indents below 0 or beyond a quarter of the width become 0.
    void cleanNegativeParagraphs();

    // --- knobs and handles ------------------------------------------------------------------
    // 1 to 8 the box's corners and edge midpoints, 9 to 11 the stretch arrows (across, down,
    // corner), 12 the angle handle, 13 and 14 the link handles.
    [[nodiscard]] Index nKnobs() const override { return allowTextLink_ ? 14 : 12; }
    [[nodiscard]] Point pointForKnob(Index knob) override { return rotatedPointForKnob(knob); }
    [[nodiscard]] Point rotatedPointForKnob(Index knob);
    [[nodiscard]] double halfHandleWidth() const;
    [[nodiscard]] Size stretchHandleSize() const;
    [[nodiscard]] double angleHandlePointDistance();
    // The stretch arrow with its tail at the knob, along the text turned by the pitch.
    [[nodiscard]] BezierPath placedStretchHandlePath(Index knob, double pitch);
    // The corner arrow touches neither other arrow.
    [[nodiscard]] bool roomForCornerStretch();
    // Half the angle arc's span; 0 (no arc) on a box too low for it.
    [[nodiscard]] double angleHandleSpanDegrees();
    [[nodiscard]] virtual Index textBoxKnobUnderPoint(Point point);
    [[nodiscard]] Index rotateKnobUnderPoint(Point point);
    // The stretch arrow, or the angle handle of a turned box, whose double click clears its
    // stretch or rotation; 0 for none.
    [[nodiscard]] Index doubleClickClearStretchWithHitPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // The angle handle at its unturned point (drawn with the box's turn pushed), and the three
    // stretch arrows, which place themselves turned.
    void drawAngleHandleInView(GraphicViewHost *view);
    void drawStretchHandlesInView();
    [[nodiscard]] bool isGraphicEditable() const override { return true; }
    // A click with the text tool makes a text at the point, ready for typing (the canvas gives
    // it a box to type into); a drag makes a box of the dragged size. The kinds made from the
    // text area keep the rule of every box: a click alone makes nothing.
    bool endDragCreation() override;

    // Undoable: the horizontal, the vertical or the whole stretch of the text, or its rotation,
    // removed; nothing when there is none.
    void acrossClearStretchText() override;
    void downClearStretchText() override;
    void clearStretchText() override;
    void clearRotationText() override;
    // Undoable: both transforms of the text at once.
    void swapTextTransforms(std::optional<AffineTransform> combined, double radians);

    // --- sizing -------------------------------------------------------------------------------
    // Width 10; the base font's line height, clamped to [4, 15] (15 without a font).
    [[nodiscard]] Size minSize() const;
    // The canvas's room right of and below the box (400 x 800 without a window), never less
    // than the box.
    [[nodiscard]] Size maxSize();
    // The box, each side at least the minimum size; no undo.
    void setBoundsTextArea(const Rect &rect);
    void undoSetBoundsTextArea(const Rect &rect) override;
    // Undoable, the rectangles as rectangle texts.
    void swapOldBounds(const QString &oldBounds, const QString &newBounds);
    // Undoably fitted to the text: 1.75 times wider first, then unbounded in height.
    void fitTextBox() override;
    // Fitted after editing or import: combined transforms are dropped, else the box takes the
    // size its text needs; a turned box keeps its upper-left corner on the canvas.
    void setTextAreaSize();
    void checkTextBounds() override;
    // Text > Text Box > Fit Width and Fit Height: the box as wide as the longest of its lines
    // laid out without wrapping (within the room maxSize gives), or as tall as its text laid out
    // at the box's width; the other side stays. A turned box keeps its upper-left corner on the
    // canvas. None for an empty, stretched or contained text, or when the box fits already.
    enum class BoxFit { Width, Height };
    [[nodiscard]] std::optional<Rect> fittedBounds(BoxFit fit);
    // The fitted box set undoably; false when nothing changed.
    bool fitBoxWithUndo(BoxFit fit);

    // --- bounds and hit testing ------------------------------------------------------------------
    [[nodiscard]] bool isRotatedForBounds() const;
    // Above the hit test's threshold and not within it of a whole turn.
    [[nodiscard]] bool isRotatedForHitTest() const;
    // The rotation by the text angle about the box's centre.
    [[nodiscard]] AffineTransform rotationAboutCentre() const;
    // That rotation when the area counts as turned for drawing, else the identity.
    [[nodiscard]] AffineTransform textRotationTransform() const override;
    [[nodiscard]] double linesInsetAcross() const override;
    // The bounding box of the rectangle turned about the centre of the area's box (not its own).
    [[nodiscard]] Rect spinBoundsWithRect(const Rect &rect) const;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] Rect alignmentBounds() override;
    // The turned box: knobs 1, 3, 8 and 6.
    [[nodiscard]] std::array<Point, 4> rotatedCorners() const;
    [[nodiscard]] std::optional<BezierPath> bezPath() const override;
    void generateBezPathForRubberbandSelect() override;
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    [[nodiscard]] bool textXStretched() const;
    [[nodiscard]] bool textYStretched() const;
    // How strongly highlights blend: more in the main window.
    [[nodiscard]] double adjustCompositeFractionForMainWindow() const;

    // --- drawing --------------------------------------------------------------------------------
    // The box (back stroke, fill, hatch) turned, the text through the view's shared layout
    // unless the area is being edited or created, the front stroke, and the editing or
    // creating frame.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    // The text alone, or with `tabLeadersOnly` only its tab leaders; refreshes someDoesntFit.
    void drawTextWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget,
                          bool tabLeadersOnly);
    // Laid out in its containing shape rather than its own box.
    [[nodiscard]] bool isContainedText() const;
    // The rectangle the text is laid out in: the containing shape's box, else the interior,
    // divided by the combined transforms' scale.
    [[nodiscard]] Rect layoutBounds();
    [[nodiscard]] double verticalAlignmentOffsetInLayoutManager(TextLayoutManager &layoutManager,
                                                              const TextContainer &container, double layoutHeight);
    // The shape the box is filled and stroked in: the box itself; text kinds answer their own.
    [[nodiscard]] virtual BezierPath textBoxPath();
    [[nodiscard]] double editingBoxLineWidth() const override;
    void noTextFitsDrawEmptyBackground(GraphicsContext &context);
    void someTextDoesntFitMarkCorner(GraphicsContext &context);

    // --- layout and text shadows -----------------------------------------------------------------
    // The shared layout of the area's view; null without a view that lays text out.
    [[nodiscard]] CLVDrawTextView *drawTextView() const;
    // Where the characters of the range are drawn, in drawing coordinates (the union of their
    // line pieces); none without a view that lays text out, for a range that lays out no glyph,
    // or for a turned or transformed area, whose characters no upright rectangle holds.
    [[nodiscard]] std::optional<Rect> characterRangeBounds(CLVRange range);
    [[nodiscard]] std::optional<double> firstFontPointSize() const override;
    [[nodiscard]] Rect textHiddenBounds() const override { return storedHiddenBounds(); }
    void setTextHiddenBounds(const Rect &bounds) override { setHiddenBounds(bounds); }
    [[nodiscard]] std::optional<AffineTransform> textCombinedTransforms() const override { return combinedTransforms_; }
    [[nodiscard]] AttributedText textShadowContents() const override { return contents_; }
    // Exchanged for a while and put back: no watch, no clean-up.
    void setTextShadowContents(const AttributedText &contents) override { contents_ = contents; }
    [[nodiscard]] AttributedText contentsInColor(const GraphicsColor &color) const override;
    [[nodiscard]] bool hasOverlines() const override { return overlines_ && overlines_->count() > 0; }
    void drawTextGlyphs(GraphicsContext &context, const AttributedText &text, Size container) override;
    void drawTextOverlines(GraphicsContext &context, Size container) override;
    void drawTextTabLeaders(GraphicsContext &context, Size container) override;
    // The overline bars of the ranges over the laid-out text, moved by the hidden bounds' origin.
    void drawOverlinesWithLayoutManager(GraphicsContext &context, TextLayoutManager &layoutManager,
                                        const TextContainer &container);
    // The highlight ranges (find results, spelling and grammar marks) under the laid-out text.
    void drawHighlightsWithLayoutManager(TextLayoutManager &manager, const TextContainer &container, Point origin);

    // --- in-place editing (CLVTextAreaEditing.cpp) -----------------------------------------------
    // Starts a session in the view's field editor: the editor takes a copy of the text, the
    // whole text is selected, or the caret goes to the click when there is one (a point of the
    // canvas). Nothing when the view cannot edit text or already edits a graphic.
    void startEditingWithEvent(const QMouseEvent *event, GraphicViewHost *view) override;
    virtual void startEditingAtPoint(std::optional<Point> click, GraphicViewHost *view);
    // The normal end: the editor's text becomes the contents (with the typing watch), the box
    // takes the editor's height, a box made by a click is fitted, spelling is marked again.
    void endEditingInView(GraphicViewHost *view) override;
    // The silent end of a deactivated view or a reverted document: the text is kept, nothing else.
    void killEditingInView(GraphicViewHost *view) override;
    [[nodiscard]] Rect selectedEditingBounds() { return selectedBounds(); }
    // The editor's typing attributes: those of the first character, else the empty-text ones,
    // else those of new text in the document (the area then holds one default tab record).
    void initiateFontWithTextView(CLVEditTextView &editor);
    // The box grows as the editor's text needs more room: wider only while the editor grows
    // across, taller whenever the text needs it. Only for the view's own field editor.
    void textDidChange(CLVEditTextView &editor);
    // The view's text items first, a separator, then the editor's own menu.
    [[nodiscard]] std::vector<EditTextMenuItem> textViewMenu(std::vector<EditTextMenuItem> editorMenu);
    // The spelling marks made again from the spelling checker (grammar finds nothing here).
    void markSpellingAndGrammar();
    // The field editor's selection moved.
    void editingTextViewSelectionChanged();
    // While editing: the field editor whose delegate the area is; none otherwise.
    [[nodiscard]] CLVEditTextView *activeFieldEditor() const;
    [[nodiscard]] const std::optional<AffineTransform> &holdWhileEditingTransforms() const
    {
        return holdWhileEditingTransforms_;
    }
    [[nodiscard]] bool sizeToFitUponEditComplete() const { return testFlag(kTextAreaFlagSizeToFitOnEditComplete); }
    void setSizeToFitUponEditComplete(bool flag) { setFlag(kTextAreaFlagSizeToFitOnEditComplete, flag); }
    // The settings of the copied selection for the clipboard: the last tab record that meets the
    // range, and the paragraph at its start, each as a binary property list; none when absent.
    [[nodiscard]] std::optional<QByteArray> tabsDataForRange(CLVRange range) const;
    [[nodiscard]] std::optional<QByteArray> paragraphDataForRange(CLVRange range) const;

    // --- paragraph settings (CLVTextAreaParagraph.cpp) -------------------------------------------
    [[nodiscard]] bool acceptsParagraph() const override { return true; }
    // While editing, the field editor's selection when it is not empty; else the whole text.
    [[nodiscard]] CLVRange analyzeRange() const;
    // The paragraph of the analysed range's start, with the area's own line padding.
    [[nodiscard]] CLVParagraph graphicParagraph() const override;
    // Sets the paragraph over the analysed range (the editor's selection while editing), with
    // no undo step of its own; the palette's form keeps the current tab stops and, unless told
    // otherwise, each paragraph's own line height multiple.
    void setGraphicParagraph(const CLVParagraph &paragraph);
    void setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph) override;
    void setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph, ParagraphLineHeights lineHeights);
    [[nodiscard]] bool anyParagraph() const override;
    [[nodiscard]] std::optional<QByteArray> paragraphData() const override;
    [[nodiscard]] std::optional<QByteArray> tabsData() const override;

    // --- the current tab record (CLVTextAreaCurrentTabs.cpp) ---------------------------------
    // The record of the current place, made when the text's paragraph style has none; the
    // typing attributes' stops at an insertion point being typed; none for empty text or text
    // without paragraph styles.
    [[nodiscard]] std::optional<CLVTabs> graphicTabs();
    // The tabs over the current place: only the typing attributes at an insertion point being
    // typed; else the paragraph styles and records of the analysed range, undoably.
    void setGraphicTabs(const CLVTabs &tabs);

    // --- measurements of the laid-out text (CLVTextAreaMeasurements.cpp) -----------------------
    // The stretch of the text: the combined transforms' scale, 1 without them.
    [[nodiscard]] double textXStretch() const;
    [[nodiscard]] double textYStretch() const;
    // The size of the first glyph that is not a blank (a share of the layout width when it is
    // too wide to size text by), stretched; false without text or a layout. The size keeps its
    // value when the first glyph is too wide.
    bool firstGlyphSize(Size *size, double *padding);
    // The first line's height, baseline (from the box's top), ascent and descent, stretched, and
    // the number of lines (0 for an empty area, which measures a space); none without a layout.
    [[nodiscard]] std::optional<TextFirstLineMetrics> firstLineMetrics();
    // Where the first glyph sits on its baseline, in document points of the unturned box, moved
    // down by the vertical alignment; none without text or a layout.
    [[nodiscard]] std::optional<Point> glyphOrigin();
    // The same from the same layout, with whether every character of the text was laid on one
    // line of the box; none as for glyphOrigin.
    [[nodiscard]] std::optional<TextGlyphOrigin> glyphOriginAndLines();
    // The used part of the last laid-out line, placed at the layout rectangle's left and top and
    // narrowed by the line padding on both sides; the zero rectangle without text or a layout.
    [[nodiscard]] Rect lastGlyphLineFragment();
    // The first glyph's place within its line and the size its line takes, with the container's
    // padding; none without text or a layout.
    [[nodiscard]] std::optional<TextFirstGlyphLocation> firstGlyphLocation();
    // The first glyph's place laid out on its own, in a container of the box's size, so that it
    // needs no canvas: conversion and import use it on window-less drawings. None without text.
    [[nodiscard]] std::optional<Point> textReferencePoint();

    // --- placing imported text (CLVTextAreaImport.cpp) -----------------------------------------
    // The bounds the contents need: the text laid out in a container as wide as the box plus m
    // line paddings (3 for m = 0) and 5000 points high, at (x - padding, y + the first font's
    // descent), as wide as the used width plus both paddings and as high as the used height. The
    // box unchanged for empty text. Lays the text out on its own, so any thread may ask.
    [[nodiscard]] Rect importDetermineBoundsWithPaddingMultiple(double multiple) const;
    // (0, the ascent of the first character's font) for text, (0, 0) without: what a DXF text's
    // box is raised by so that its first baseline meets the insertion point.
    [[nodiscard]] Point dxfGlyphOrigin() const;
    // The contents laid out on unbounded lines without padding (measureUnwrappedText), while
    // they stay as they were measured: a reader that measured a text to place its box hands the
    // measure over, so that the bounds above, a reader's later steps and a fit to the pages do
    // not lay the same text out again. Forgotten whenever the contents are set.
    [[nodiscard]] const std::optional<UnwrappedTextMeasure> &keptUnwrappedMeasure() const { return unwrappedMeasure_; }
    // Keeps the measure of the contents as they are now.
    void keepUnwrappedMeasure(const UnwrappedTextMeasure &measure) { unwrappedMeasure_ = measure; }
    // The kept measure, else the contents measured now and kept.
    [[nodiscard]] const UnwrappedTextMeasure &unwrappedMeasure();
    // A text read from a CAD drawing is framed, where a picture of the drawing is framed on its
    // extents, by its lines' capitals and descenders, as CAD programs take a drawing's extents,
    // not by its box (which holds its lines' full height and the insets). Not archived.
    [[nodiscard]] bool framesByCapitals() const { return framesByCapitals_; }
    void setFramesByCapitals(bool flag) { framesByCapitals_ = flag; }

    // --- tab markers while editing (CLVTextAreaTabMarkers.cpp) ----------------------------------
    // 3.2 half handles.
    [[nodiscard]] double tabMarkerHeight() const;
    // The strip above the box.
    [[nodiscard]] Rect tabMarkersRect();
    // Enabled markers are filled, others outlined.
    void drawTabMarkerAtPosition(Point tip, double markerHeight, bool enabled);
    // The markers take drags only while more than one character is selected.
    [[nodiscard]] bool tabMarkersEnabled() const;
    // The strip and a marker per stop before the box's right edge; in the main window only.
    void drawTabs() override;
    // A press on the strip (a point of the canvas): whether it was used. Command removes the
    // marker under it or adds a stop where none lies; a plain press on a marker (not itself a
    // release) answers the grab in `grab`, for the drag's steps.
    bool checkTabAdjustAtPoint(Point point, std::uint64_t modifierFlags, bool mouseUp, std::optional<TabMarkerGrab> *grab);
    // One step of a marker's drag to x (from the box's left edge at the press): once it lies more
    // than the dead zone from the last position taken, the stops move (with `moveLater`, the later
    // ones along) and x is the last position; whether they moved.
    bool dragTabStop(TabMarkerGrab &grab, double x, bool moveLater);
    // The menu of the marker under the point: its alignments (the stop's type checked), then
    // "Leader" with the leaders it can take, the named dash patterns among them; none elsewhere.
    [[nodiscard]] std::vector<EditTextMenuItem>
    tabsContextualMenu(Point point, const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashes = {});
    // The leader menu of the stop at the index, the current leader checked.
    [[nodiscard]] std::vector<EditTextMenuItem>
    namedLeaderMenu(const std::optional<CLVTabLeader> &leader, std::size_t stopIndex,
                    const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashes);
    // The leader commands on the stop at the index of the current tab record, applied with
    // setGraphicTabs; nothing for an index outside the stops. None turns the leader off and drops
    // its pattern; Solid and Dots give a leader of that type; a dash pattern a solid one dashed so.
    void tabNoneLeaderAction(std::size_t stopIndex);
    void tabTypeLeaderAction(std::size_t stopIndex, std::int32_t leaderType);
    void tabDashLeaderAction(std::size_t stopIndex, std::shared_ptr<const CLVDashPattern> pattern);

    // --- knob resizing, stretch, flips and transforms (CLVTextAreaResizing.cpp,
    // CLVTextAreaTransforms.cpp) --------------------------------------------------------------
    // 1 to 8 resize the box in its own turned frame while the opposite knob keeps its place on
    // the canvas; 9 to 11 stretch the box and scale the text; 12 turns the box. A contained area
    // hands the drag to its shape. The vector becomes the dragged knob's movement on the canvas.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // One of knobs 1 to 8 (the modifiers are not read); answers the knob.
    Index resizeByBoxKnob(Index knob, Point &vector);
    // One of the stretch arrows 9, 10 or 11; never below 5 points on an axis it changes.
    Index resizeStretchWithKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // Appends the size change to the stretch transform; with Shift the stretch becomes uniform.
    void stretchWithStartBounds(const Rect &startBounds, const Rect &endBounds, std::uint64_t modifierFlags);
    Index resizeKnobRotateTextWithKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // m11 and m22 of the stretch transform; 1 without one.
    [[nodiscard]] double xStretch() const { return combinedTransforms_ ? combinedTransforms_->m11 : 1.0; }
    [[nodiscard]] double yStretch() const { return combinedTransforms_ ? combinedTransforms_->m22 : 1.0; }
    // Values whose magnitude is not inside (5e-5, 500) change nothing; 1 makes no transform.
    void setXStretch(double value);
    void setYStretch(double value);
    // The box turns by quarter turns only; mirroring is refused.
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int flipSpec) const override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    // Moves and turns take the short path; anything else follows the transform's text morph.
    void transformGraphic(const CLVAffineTrans &transform) override;
    void clvTransformGraphic(const CLVAffineTrans &transform);
    // The "Font" morph: sizes scaled by the y scale and rounded (never below 1 point), the box
    // mapped with 10 points of each side held back.
    void fontScaleText(const CLVAffineTrans &transform);
    // The "Font" morph's box: each side above 10 points less 10, mapped, 10 added back; the
    // origin mapped.
    [[nodiscard]] static Rect fontMorphBox(const Rect &box, const AffineTransform &transform);
    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    // Points of the unturned box: 1 to 4 the edge middles clockwise from the top, 5 to 8 the
    // corners (upper left, lower left, upper right, lower right), anything else the centre.
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    // --- conversion to paths, drops and library (src/text/conversion/) ------------------------
    // Refused while the area is being edited; paths and joins besides the base's image.
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // An image, a line, rectangle or turned rectangle carrying the text as an annotation, a
    // group of glyph outlines (with the box first when it draws) or a knock-out join; empty for
    // no outlines, and for any other class.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // One graphic of the class per glyph that draws, at the unturned, unstretched place, filled
    // with its colour; empty without a layout.
    [[nodiscard]] GraphicList convertToBezierClass(const CLVGraphicClass &graphicClass);
    // The outlines in a fixed group, stretched and turned as the area is; the styled box goes
    // first unless the outlines bring their own.
    [[nodiscard]] GraphicList groupPaths(const GraphicList &outlines, bool withBox = true);
    // The box with the outlines cut out of it (even-odd).
    [[nodiscard]] GraphicList joinPaths(const GraphicList &outlines);
    [[nodiscard]] std::unique_ptr<CLVAnnotation> annotationEquivalent() override;
    // The drop of dragged text at a point of the canvas: inserted at the character drawn under
    // the point (the next one past its middle), or at the end past the last. Text without runs
    // is plain and takes the attributes of the character where it lands. Undoable. NO, changing
    // nothing, without a canvas layout or with nothing laid out, so that the canvas makes a new
    // area for the text.
    [[nodiscard]] bool clvDropFromDraggingInfo(Point dropPoint, const AttributedText &dropped);
    // Where a drop at the canvas point inserts; none without a layout or laid-out text.
    [[nodiscard]] std::optional<Index> dropIndexAtPoint(Point dropPoint);
    // An imported transform (SVG places text this way): a near-rigid turn turns the box, a
    // uniform scale scales the font sizes and the box so that the first glyph lands where the
    // transform takes it, and what is left stretches or turns the text. Skews need a
    // free-transform group (classForTransformProperties).
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override;
    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    [[nodiscard]] bool requiresImageIcon() const override { return true; }
    [[nodiscard]] bool requiresLibraryImageIcon() const override { return true; }
    // Texts shorter than 6 characters (a symbol) go into libraries as outlines.
    [[nodiscard]] bool requiresLibraryConversion() const override;
    // The single outline graphic; none when the conversion gives none or several.
    [[nodiscard]] std::shared_ptr<CLVGraphic> convertForLibrary() override;
    [[nodiscard]] bool hasContent(std::int32_t metric) override;
    [[nodiscard]] std::int32_t primaryContentMetric() override;
    [[nodiscard]] double metricForContent(std::int32_t metric) override;
    // Only the reports of its bounds.
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *spec) override;

    // --- font, style, kerning and overline commands -------------------------------------------
    // (CLVTextAreaFontCommands.cpp, CLVTextAreaFontQueries.cpp, CLVTextAreaKerning.cpp,
    // CLVTextAreaOverlines.cpp.) Each command takes one of three paths: editing with a
    // selection, it changes the selected characters undoably and selects them again; editing
    // at an insertion point, it changes only the field editor's typing attributes, without
    // undo; not editing, it changes the whole text undoably. The canvas names the undo steps
    // of the font commands; kerning and overlines name their own.
    void textFontWithTrait(std::uint64_t trait);
    void boldTextFont() override;
    void italicTextFont() override;
    void obliqueTextFont() override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey) override;
    void changeTextToSize(double size) override;
    // The sizes truncated to whole points, then stepped; never below 1 point.
    void changeTextSize(double step) override;
    void setSelectionFont(const QFont &font) override;
    // Without a typing font the fall-back font is converted.
    void setSelectionFontFamily(const QString &family) override;
    // The whole text takes the family, as one undoable change of the contents (a group passes
    // the family on to its text areas this way).
    void changeFontFamily(const QString &family) override;
    // The font at the start of the target range (the typing font at an insertion point).
    [[nodiscard]] std::optional<QFont> selectionFont() const override;
    // 5000 when there is nothing to report, 0 for text without a paragraph style.
    [[nodiscard]] std::int32_t paragraphAlignment() const override;
    void setParagraphAlignment(std::int32_t alignment) override;
    [[nodiscard]] bool acceptsParagraphAlignment() const override { return acceptsParagraph(); }
    // The sender's "integerValue" property: 1 heavier, anything else lighter.
    void changeTextWeight(QObject *sender) override;
    void changeTextWeightHeavier(bool heavier) override;
    [[nodiscard]] bool canAnyTextChangeWeight(bool heavier) const override;
    [[nodiscard]] bool anyTextWithStrikethroughOn() const override;
    [[nodiscard]] bool anyTextWithUnderlineOn() const override;
    [[nodiscard]] bool anyTextWithStrokeOn() const override;
    void checkTraitsAcceptsUnderline(UnderlineTraits &traits) override;
    void checkTraitsAcceptsBold(FontTraits &traits) override;
    // The application keeps the copied font; pasting takes only its family.
    void copeeFontTextFontAction(QObject *sender) override;
    void pasteFontTextFontAction(QObject *sender) override;
    // YES for empty text, without a layout, or when every glyph fits the box.
    [[nodiscard]] bool doesTextFit();
    // The box grows (never shrinks) to the size the text needs at its width.
    void adjustBoundsAfterFontChange();
    // The attributes the details drawer inspects and their range: while editing, those at the
    // selection's start (the typing attributes at an insertion point); otherwise the run
    // numbered inspectingRangeIndex, which is brought back to the last run when it lies beyond.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> inspectingRange(CLVRange *range);
    [[nodiscard]] Index inspectingRangeIndex() const { return inspectingRangeIndex_; }
    void setInspectingRangeIndex(Index index) { inspectingRangeIndex_ = index; }
    void useStandardKerningWithUndo() override;
    void turnKerningOffWithUndo() override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    // Every run of the target range gets the kern (none: the font's own kerning).
    void allRangesApplyKernNumber(std::optional<double> kern);
    void allRangesDeltaKern(double delta);
    void changeWithUndoKernToValue(double kern, CLVRange range) override;
    void kernDefaultTextFontAction(QObject *sender) override;
    void kernOffTextFontAction(QObject *sender) override;
    [[nodiscard]] bool anyTextWithKerningOn() const override;
    [[nodiscard]] bool anyTextWithKerningNotDefault() const override;
    void applyOverline(bool flag) override;
    // Undoable: the ranges become the new ones as they are (they may run past the text while the
    // field editor is between its edit and the contents' update).
    void swapWithUndoOverlines(std::optional<CLVRangeArray> newOverlines, std::optional<CLVRangeArray> oldOverlines);
    // The field editor's hooks, called before it inserts or deletes: the overlines stay on the
    // characters they were given to. A deletion of length 0 is a backspace at the location.
    void checkOverlineInsertingRange(CLVRange inserted);
    void checkOverlineDeletingRange(CLVRange deleted);
    // --- text links and the linked chain (CLVTextAreaLinks.cpp, CLVTextAreaReflow.cpp) ---------
    // Links exist only as text-link paths among the connected graphics: end 0 is the earlier
    // area (connection index 1, knob 14), end 1 the later one (index 0, knob 13). Every walk
    // along a chain stops at an area it has already visited, so a cycle that a file, a paste or
    // the automation interface brings ends there instead of looping.
    static constexpr Index kInLinkConnectionIndex = 0;
    static constexpr Index kOutLinkConnectionIndex = 1;
    [[nodiscard]] CLVGraphic *preLinkTextConnector() const override;
    [[nodiscard]] CLVGraphic *postLinkTextConnector() const override;
    [[nodiscard]] CLVTextArea *preLinkTextO() const;
    [[nodiscard]] CLVTextArea *postLinkTextO() const;
    [[nodiscard]] bool isLinkedText() const override { return preLinkTextO() || postLinkTextO(); }
    // The chain from this area on, this area first, each area once.
    [[nodiscard]] std::vector<CLVTextArea *> linkedChainFromHere() const;
    // The first area, walking back through incoming links.
    [[nodiscard]] CLVTextArea *firstLinkedArea() const;
    void swapWithUndoAllowTextLink(bool newFlag, bool oldFlag) override;
    // Removes the incoming and outgoing links that may not dangle.
    void removeTextLinkedConnectors() override;
    [[nodiscard]] CLVGraphic *preTextLinkTargetForPoint(Point point, CLVGraphic *source) override;
    [[nodiscard]] CLVGraphic *postTextLinkTargetForPoint(Point point, CLVGraphic *destination) override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> linkedTextConnectors() override;
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> linkedTextObjects() override;
    [[nodiscard]] Index inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) override;
    [[nodiscard]] Index outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) override;
    void drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect) override;
    // The box alone: the hidden bounds grown by half the editing line width.
    void drawLinkTargetBoxInView(GraphicViewHost *view, bool draw, Rect *handleRect);
    [[nodiscard]] CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return this; }
    [[nodiscard]] CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &) override { return this; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> activeTextLinkTargets() override;
    [[nodiscard]] bool isLinkKnob(Index knob) override;
    [[nodiscard]] bool textLinkAllowedToKnob(Index knob) override;
    // A text area's link knob is its own.
    [[nodiscard]] LinkKnobOwner linkKnobOwner(Index knob) override { return {weak_from_this().lock(), knob}; }
    // Text-link settings (resolution -2) answer the two link points; others go to the base.
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) override;
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec) override;
    [[nodiscard]] Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                    const CLVGraphic *excludingGraphic) override;
    [[nodiscard]] CLVGraphic *graphicWithConnectionIndex(Index, const CLVConnectorSpec *) override { return this; }
    void unRegisterConnectionFromGraphic(const CLVGraphic &graphic) override;
    // Link handles: side 2.4a and stroke 0.4a for a half handle width a.
    [[nodiscard]] double linkHandleSideLength() const;
    [[nodiscard]] static double linkHandleSideForHalfHandleWidth(double halfHandleWidth) { return 2.4 * halfHandleWidth; }
    [[nodiscard]] static double linkHandleStrokeForHalfHandleWidth(double halfHandleWidth) { return 0.4 * halfHandleWidth; }
    // The handle at the knob point turned by the text angle plus the pitch (0 in, π out).
    Rect drawLinkHandleAtPoint(Point point, double pitchRadians, bool outLink, bool draw);
    void drawLinkHandlesInView(GraphicViewHost *view);
    // The link handle under a point (14 before 13, each hit in its drawn rectangle); 0 for none
    // or when the area does not allow links.
    [[nodiscard]] Index linkKnobUnderPoint(Point point);
    // Reflow: only an area that allows links and has an outgoing link reflows.
    [[nodiscard]] bool reflowApplies() const;
    [[nodiscard]] CLVTextArea *textAreaGraphic() override { return this; }
    [[nodiscard]] const CLVTextArea *textAreaGraphic() const override { return this; }
    // Marks the area and every later one that still reflows.
    void setNeedsReflow(bool flag) override;
    void reflowText();
    // From the first area of the chain.
    void fullReflowText();
    void purgeReflow() override;
    // Lays the chain's joined text across one container per area and writes each share back
    // undoably; overflow stays in the last area, areas left over are emptied.
    void callReflowText();
    // The chain's storage, built or refreshed from the areas' contents; none when the chain
    // holds no text container.
    TextLinkFlow &linkedTextStorage();
    // Releases the storage of this area and of every area before it.
    void cleanFlowTextStorage();
    [[nodiscard]] const TextLinkFlow *flowTextStorage() const { return flowTextStorage_.get(); }
    void setGraphicDocument(CLVDocument *document) override;

    // --- text colours and the colour-space exchange (CLVTextAreaColors.cpp) ------------------
    // The text and highlight colour commands: at an insertion point only the field editor's
    // typing attributes change; otherwise every run of the selection (or of the whole text) takes
    // the colour, none removing it, in one undo step named "Change Text Color" or "Change Text
    // Background Color", and "ColorSpaceChange" is posted with the drawing. A command that would
    // change nothing leaves no undo step. The canvas and the groups reach the GraphicsColor forms,
    // which take the colour as sRGB; the colour picks give the model colour itself.
    void changeTextColorWithUndo(const std::optional<Color> &color) override;
    void changeTextBackgroundColorWithUndo(const std::optional<Color> &color) override;
    void changeTextColorWithUndo(const GraphicsColor &color) override;
    void changeTextBackgroundColorWithUndo(const GraphicsColor &color) override;
    // The same for the outline drawn around the glyphs ("Change Text Border Color"), the
    // underline ("Change Underline Color") and the strike-through ("Change Strike Color").
    void changeTextStrokeColorWithUndo(const std::optional<Color> &color) override;
    void changeUnderlineColorWithUndo(const std::optional<Color> &color) override;
    void changeStrikeThruColorWithUndo(const std::optional<Color> &color) override;
    void changeTextStrokeColorWithUndo(const GraphicsColor &color) override;
    void changeUnderlineColorWithUndo(const GraphicsColor &color) override;
    void changeStrikeThruColorWithUndo(const GraphicsColor &color) override;
    // A copy with its colours exchanged (CLVTextAreaReverse.cpp): every run takes the box's fill
    // colour (white when the box is not filled) and the box is filled with the text's colour (the
    // first run's that has one, black without); a black box gives no fill. Empty text is copied
    // as it is. The copy is in no layer.
    [[nodiscard]] std::shared_ptr<CLVTextArea> reverseText() const;
    // The touch bar's colour: every run's text colour, undoable only when asked ("Change Text
    // Color"), so that a drag through the picker's colours is one step.
    void touchBarSetTextColor(const GraphicsColor &color, bool withUndo) override;
    void touchBarSetTextColorObject(const Color &color, bool withUndo) override;
    // A layer's colour-space mapping reaches the text's colours only; the box's style, hatch,
    // pattern, gradient and shadow do not count. The colours travel as one
    // TextColorDictionariesValue, and taking them back is one undoable content swap (none when
    // no colour changes).
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const override;
    [[nodiscard]] std::optional<AttributeList>
    mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const override;
    [[nodiscard]] AttributeList unmappedColorDictionaries() const override;
    void mapWithColorDictionaries(const AttributeList &attributes) override;

    // --- archive --------------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // --- inspection of one run or character, and the drawer's font, size and kerning commands
    // (CLVTextAreaInspection.cpp) ---------------------------------------------------------------
    // The inspected character: its index is brought to 0 when none, to the last character when it
    // lies beyond (both kept); the typing attributes and (selection start, 0) at an insertion
    // point being typed; null for empty text.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> inspectingCharRange(CLVRange *range);
    [[nodiscard]] std::optional<QFont> inspectingFont();
    [[nodiscard]] std::optional<QFont> inspectingCharFont();
    // The inspected run's font size; 0 without a font.
    [[nodiscard]] double inspectingFontPointSize();
    // 12 for attributes without a font, 0 without attributes.
    [[nodiscard]] static double pointSizeWithAttributeDictionary(const TextRunAttributes *attributes);
    // 0 without a kern.
    [[nodiscard]] static double kernValueWithAttributeDictionary(const TextRunAttributes *attributes);
    [[nodiscard]] Index numberCharactersCLVText() const { return contents_.text.size(); }
    // The runs inside the editor's selection (or the whole text); 0 for empty text.
    [[nodiscard]] Index nRangesCLVText() const;
    // One family per run with a font inside the editor's selection or the whole text, duplicates
    // kept; the typing font's family at an insertion point.
    [[nodiscard]] QStringList fontFamiliesContained() const;
    // Where the drawer's character stepper may move the inspected character.
    [[nodiscard]] CLVRange charAllowedRange() const;
    [[nodiscard]] Index inspectingCharIndex() const { return inspectingCharIndex_; }
    void setInspectingCharIndex(Index index) { inspectingCharIndex_ = index; }
    [[nodiscard]] const std::optional<CLVHighlightRange> &inspectingHighlightRange() const { return inspectingHighlight_; }
    void setInspectingHighlightRange(std::optional<CLVHighlightRange> mark) { inspectingHighlight_ = std::move(mark); }
    // The drawer's mark over the inspected run (none over the whole text); redrawn.
    void highlightInspectingRange(CLVRange range, bool underline);
    void clearInspectingRangeHighlight();
    // While editing with fewer than two characters selected the selection follows the index.
    void updateInspectingCharIndex(Index index);
    // The marked run (the whole text without a mark) steps its size by whole points, one
    // content swap; at an insertion point being typed only the typing font changes.
    void changeInspectingTextSize(int delta);
    void callChangeFontSizeWithDeltaSizeNum(int delta);
    void biggerTextFontAction();
    void smallerTextFontAction();
    // The inspected run's trait and underline toggles, each one named undo step; a font with no
    // such variant beeps and changes nothing.
    void boldTextFontAction();
    void italicTextFontAction();
    void underlineTextFontAction();
    // The inspected run's kern rounded to the nearest eighth and moved one eighth.
    void tightenTextFontAction();
    void loosenTextFontAction();
    // The attributes with the kern (none at 0.005 or less) over the range, one content swap.
    void setKernValue(double kern, const TextRunAttributes &attributes, CLVRange range);
    // The attributes over the range of the given text, which becomes the contents undoably;
    // nothing for a range at or beyond the text's end.
    void changeWithUndoTextStor(const AttributedText &text, std::shared_ptr<const TextRunAttributes> attributes,
                                CLVRange range);
    // The family over the range (characters it cannot draw keep their font, with a warning; a
    // symbol family recodes them), set without undo: callers keep the old text for their step.
    void changeFontFamilyWithDictionary(const QString &family, const TextRunAttributes *attributes, CLVRange range);
    void changeInspectingCharFontFamily(const QString &family);

    // --- text body, colours read back, numbers and text shadows (CLVTextAreaBody.cpp) ---------
    // The attributes the reading queries look at: the typing attributes at an insertion point
    // being typed, those at the selection's start while editing, else those of the first
    // character; null for empty text.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> analyzedAttributes() const;
    [[nodiscard]] Color textBodyColor() const;
    [[nodiscard]] Color textBorderColor() const;
    [[nodiscard]] Color textUnderlineColor() const;
    [[nodiscard]] Color textStrikeColor() const;
    [[nodiscard]] bool textBackground() const;
    [[nodiscard]] bool textStyleNormal() const;
    // The first run's number (0 when absent), and whether a later run differs by more than 0.005;
    // both left as they are without a run.
    void loadNumericAttribute(double TextRunAttributes::*member, double *value, bool *multiple) const;
    // The one attribute change of the body and number commands: at an insertion point being typed
    // only the typing attributes; else every run of the target range in one content swap.
    void setWithUndoAttribute(const std::function<void(TextRunAttributes &)> &edit);
    void textExpandWithUndo(double expansion);
    void textObliqueWithUndo(double obliqueness);
    void textStrokeWidthWithUndo(double width);
    // The shadow removed when the analysed text has one, else set; "Text Shadow".
    void textShadowCheckBoxWithShadow(std::shared_ptr<const CLVShadow> shadow);
    void updateTextWithShadow(std::shared_ptr<const CLVShadow> shadow);
    // The body pop-up: "Normal" keeps the width it removes for a later outline or stroke.
    void textBodyBorderStyle(TextBodyStyle style);
    // With a non-zero number the colour key first takes its analysed colour (else the given one).
    void changeAttributeNumber(double number, double TextRunAttributes::*member, const Color &color,
                               std::optional<Color> TextRunAttributes::*colorMember);
    // Every run of the target range changed, in one undoable content swap.
    void normalStylizeTextWithUndo();
    void outlineStylizeTextWithUndo();
    void strokeStylizeTextWithUndo();
    // Sets the new attributes over the range of the text, which becomes the contents without a
    // further step; registers the exchange as its undo.
    void loadWithUndoTextStor(const AttributedText &text, std::shared_ptr<const TextRunAttributes> newAttributes,
                              std::shared_ptr<const TextRunAttributes> oldAttributes, CLVRange range);
    void swapWithUndoGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style);
    // The rectangle united with where the shadowed runs of the analysed range draw their shadows.
    [[nodiscard]] Rect generateTextShadowVisibleBoundsWithBounds(const Rect &rect);
    [[nodiscard]] Rect shadowRectWithRangeShadows(const std::vector<std::pair<CLVRange, std::shared_ptr<const CLVShadow>>> &shadows,
                                                  const Rect &rect);
    [[nodiscard]] Rect mapTextRect(const Rect &rect, const CLVShadow &shadow) const;
    // A rectangle of the laid-out text moved by the hidden origin and a platform shadow offset
    // (its height upwards): plus the width across, minus the height down the page.
    [[nodiscard]] static Rect mapTextRectWithOffset(const Rect &rect, Point origin, Size offset);

    // --- characters by code point (CLVTextAreaCodePoints.cpp) ------------------------------------
    // The details drawer and the character menu place one character by its code: a code up to
    // 10FFFF is one character (two UTF-16 units beyond FFFF, which offsets and the selection
    // cover together); a surrogate code, a larger one or 0 is no character and is refused with
    // the beep, making no undo step. Each change is one named undo step whose inverse is the
    // matching operation; while the area is edited in place the editor shows the new text with
    // the character selected.
    //
    // The number a hexadecimal text denotes: leading "0", "X" and "x" skipped, then each
    // character one digit ("1"-"9", "A"-"F", "a"-"f"; any other counts as 0), higher digits
    // shifting out. "U+00E9", "0x00E9" and "E9" all give E9.
    [[nodiscard]] static std::uint32_t parseNewUnicodeString(const QString &text);
    // Nothing without attributes or for an index outside the text; else the character at the
    // index becomes the code. True when the text changed.
    bool changeCharacterWithIndex(Index index, const QString &code, const std::shared_ptr<const TextRunAttributes> &attributes);
    bool changeCharacterWithIndex(Index index, std::uint32_t code, const std::shared_ptr<const TextRunAttributes> &attributes);
    // The code inserted at the index with the attributes.
    bool insertCharacterWithIndex(Index index, const QString &code, const std::shared_ptr<const TextRunAttributes> &attributes);
    bool insertCharacterWithIndex(Index index, std::uint32_t code, const std::shared_ptr<const TextRunAttributes> &attributes);
    // "Change Unicode Character": the character at the offset replaced, keeping its attributes;
    // undone by the same operation with the codes exchanged.
    bool changeCharacterAtOffset(Index offset, std::uint32_t newChar, std::uint32_t oldChar);
    // "Delete Unicode Character": the character at the offset removed; undone by inserting it
    // again with its attributes.
    bool deleteCharacterAtOffset(Index offset);
    // "Insert Unicode Character": a character of the code with the attributes at the offset
    // (nothing beyond the end); undone by deleting it.
    bool insertCharacterAtOffset(Index offset, std::uint32_t code, const std::shared_ptr<const TextRunAttributes> &attributes);
    // The in-place editor's selection, clipped to the text, while the area is in a document and
    // edited; else the not-found location. Restoring sets the editor's selection then.
    [[nodiscard]] CLVRange recordEditingSelectRange() const;
    void restoreEditingSelectRange(CLVRange range);

private:
    [[nodiscard]] Rect boxWithLineAndShadow();
    void restartTypingWatch();
    void afterContentsSwap();
    void clipRangesToText();
    void applyGraphicParagraph(const CLVParagraph &paragraph, bool keepTabs, ParagraphLineHeights lineHeights);

    double rotateRadiansText_ = 0;
    std::optional<AffineTransform> combinedTransforms_;
    QString containingGraphicTagString_;
    std::weak_ptr<CLVGraphic> containingGraphic_;
    AttributedText contents_;
    std::optional<UnwrappedTextMeasure> unwrappedMeasure_;
    std::optional<CLVRangeArray> highlightRanges_;
    std::optional<CLVRangeArray> overlines_;
    std::optional<std::vector<CLVTabs>> tabs_;
    double textFontStrokeWidth_ = kDefaultTextFontStrokeWidth;
    double lineFragmentPadding_ = kDefaultLineFragmentPadding;
    std::shared_ptr<const TextRunAttributes> emptyTextAttributes_;
    bool allowTextLink_ = false;
    bool framesByCapitals_ = false;
    std::int32_t textVerticalAlignment_ = kTextVerticalAlignmentTop;
    std::optional<QByteArray> holdAttrStrData_;
    std::shared_ptr<const CLVDashPattern> dashPattern_;
    std::unique_ptr<TextTypingWatch> typingWatch_;
    std::optional<AffineTransform> holdWhileEditingTransforms_;
    // The run the details drawer inspects.
    Index inspectingRangeIndex_ = 0;
    // Text links: the chain's storage while this area starts its reflows.
    std::unique_ptr<TextLinkFlow> flowTextStorage_;
    // The character the details drawer inspects (not found: none) and its mark on the canvas.
    Index inspectingCharIndex_ = kNotFound;
    std::optional<CLVHighlightRange> inspectingHighlight_;

    // --- the text as the clipboard and the text style take it (CLVTextAreaContents.cpp) ---
public:
    // A copy of the styled text; none without text.
    [[nodiscard]] std::optional<AttributedText> textContents() const override;

    // --- the font panel's attribute changes, and character shadows scaled for a bitmap
    // --- (CLVTextAreaAttributeChanges.cpp) ---
public:
    // Every run of the text replaced by the conversion of it, in one undoable swap named
    // "Change Text". Nothing for an empty text.
    void changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert) override;
    // The area's own bitmap shadow, or a shadow on any character.
    [[nodiscard]] bool anyBitmapShadows() const override;
    // After the area's own shadow: while a bitmap at the scale is drawn, the text's shadows are
    // scaled (the contents are kept, and the scaled copy shown without undo) ...
    void scaleBitmapShadow(double scale, int renderTarget) override;
    // ... and the kept contents come back afterwards.
    void restoreBitmapShadow(double scale) override;

private:
    std::optional<AttributedText> holdRestoreContents_;
};

// Centred text: a text area that its containing shape never shapes. Its box follows its text
// and its shape, so it never fits itself; it takes neither a hatch nor paragraph settings.
class CLVCenterText : public CLVTextArea {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] bool isCenterText() const override { return true; }
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    void fitTextBox() override {}
};

} // namespace velloran
