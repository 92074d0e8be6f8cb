// Text laid along a path: the attributed text a path carries and the settings that say whether
// and how it is shown and where it sits on the path. Owned by its path and copied with it; the
// static settings are written once through the archive store and shared by equal annotations,
// while the text and the per-path placement travel with each path.
//
// The data, archive and copying live here; laying the text out, drawing it and turning it into
// outlines are the laid-out state's (model/hosts/AnnotationLayout.h), which the text library
// supplies. The dimension annotation subclasses this class and reuses the same state.
#pragma once

#include "foundation/UserDefaultSetting.h"
#include "model/archive/ArchiveStoreTarget.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/hosts/DecorationRoles.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kCLVAnnotationClassName[] = "CLVAnnotation";
inline constexpr char kAnnotateTextKey[] = "Text";
inline constexpr char kAnnotateShowKey[] = "AnnotateShow";
inline constexpr char kAnnotateFormatKey[] = "AnnotateFormat";
inline constexpr char kAnnotateWidthKey[] = "AnnotateWidth";
inline constexpr char kAnnotationShadowKey[] = "AnnotationShadow";
inline constexpr char kAnnotateAngleKey[] = "AnnotateAngle";
inline constexpr char kAnnotateShiftKey[] = "AnnotateShift";
inline constexpr char kAnnotateSlideKey[] = "AnnotateSlide";
inline constexpr char kAnnotateSpacingKey[] = "AnnotateSpacing";
inline constexpr char kAnnotatePositionKey[] = "AnnotatePosition";
inline constexpr char kAnnotateHighlightRangesKey[] = "HighlightRanges";
inline constexpr char kAnnotateInspectingKey[] = "Inspecting";
inline constexpr char kKeyedAnnotateTextContentsKey[] = "KeyedAnnotateTextContents";
inline constexpr char kAnnotateTextContentsKey[] = "AnnotateTextContents";
inline constexpr char kAnnotationDefaultsKey[] = "Annotation.Calvorn";
inline constexpr char kAnnotationDragType[] = "com.calvorn.dragndrop.annotation";
// Contour text gives each character a block of its own; longer text is kept but laid out only
// this far, against hostile input.
inline constexpr Index kAnnotationContourCharacterLimit = 20000;

class AnnotationLayout;
class PathTextDropHost;
struct DroppedText;
class CLVArchiveStore;
class AnnotationTextCommands;
class AnnotationTextTarget;
class CLVBezier;
class CLVColorModification;
class CLVDimensionAnnotation;
class CLVShadow;
class GraphicsContext;
class UndoManager;

// How the text lies on its path, and whether it is drawn; the stored names follow the codes.
enum AnnotationFormat : std::int32_t {
    kAnnotationFormatTextBox = 0,
    kAnnotationFormatAlong = 1,
    kAnnotationFormatContour = 2,
    kAnnotationFormatMirror = 3,
    kAnnotationFormatFlipped = 4,
    kAnnotationFormatReverse = 5,
    kAnnotationFormatDimension = 6,
};
enum AnnotationShowMode : std::int32_t {
    kAnnotationShowHide = 0,
    kAnnotationShowShow = 1,
    kAnnotationShowShadowOnly = 2,
};

class CLVAnnotation : public CLVArchiveStoreTargetO {
public:
    // The factory annotation: a text box without text, hidden, width 100, everything else 0.
    CLVAnnotation();
    // Settings only (copyAnnotationSettings): no laid-out text, back references or rectangles.
    CLVAnnotation(const CLVAnnotation &other);
    CLVAnnotation &operator=(const CLVAnnotation &) = delete;
    ~CLVAnnotation() override;

    // An annotation for a new use: the user default's settings, then a text box with no shadow,
    // no highlights, not inspecting.
    [[nodiscard]] static std::unique_ptr<CLVAnnotation> makeAnnotation();
    // The settings given to new paths: the factory annotation with "Annotation.Calvorn" loaded,
    // made on first use and kept. The palette replaces it (none: read the defaults again).
    [[nodiscard]] static const CLVAnnotation &userDefaultAnnotation();
    [[nodiscard]] virtual std::unique_ptr<CLVAnnotation> copyAnnotation() const;
    // Every setting of the source through the setters (text, highlights, shadow, format, show,
    // position, angle, shift, width, slide, spacing, inspecting, bounds valid).
    static void copyAnnotationSettings(CLVAnnotation &target, const CLVAnnotation &source);

    // The annotation's side of the text commands (periphery/AnnotationTextTarget.h), answered by
    // an annotation that edits its text; none for one that holds no editable text.
    [[nodiscard]] virtual AnnotationTextTarget *asAnnotationTextTarget();
    // The dimension this annotation is, or none for plain text along a path.
    [[nodiscard]] virtual CLVDimensionAnnotation *asDimensionAnnotation() { return nullptr; }
    [[nodiscard]] const CLVDimensionAnnotation *asDimensionAnnotation() const
    {
        return const_cast<CLVAnnotation *>(this)->asDimensionAnnotation();
    }
    // The same for an annotation that may be none.
    [[nodiscard]] static AnnotationTextTarget *textTargetOf(CLVAnnotation *annotation)
    {
        return annotation ? annotation->asAnnotationTextTarget() : nullptr;
    }

    // --- queries ------------------------------------------------------------------------------
    // Text is held, whatever the show mode.
    [[nodiscard]] virtual bool hasAnnotation() const;
    // Text is held and shown, or only its shadow is shown and the shadow is on.
    [[nodiscard]] virtual bool annotationInUse() const;
    // Shown (show mode not 0) with text: the text commands treat it like a text area.
    [[nodiscard]] bool hasTextTarget() const;
    [[nodiscard]] QString textTarget() const;
    [[nodiscard]] bool boxStyleFormat() const;
    [[nodiscard]] bool shadowIsOn() const;
    [[nodiscard]] bool hasDynamicContent() const override { return true; }

    // --- settings -----------------------------------------------------------------------------
    [[nodiscard]] const std::optional<AttributedText> &annotateText() const { return annotateText_; }
    // NUL characters are removed first.
    void setAnnotateText(std::optional<AttributedText> text);
    [[nodiscard]] std::int32_t annotationFormat() const { return annotationFormat_; }
    // Codes outside 0 to 6 are refused.
    void setAnnotationFormat(std::int32_t format);
    [[nodiscard]] std::int32_t annotationShowMode() const { return annotationShowMode_; }
    // 0 hides the text (kept), 1 shows it, 2 shows its shadow only; other codes are refused.
    void setAnnotationShowMode(std::int32_t mode);
    // Shown or hidden (modes 1 and 0).
    void setAnnotationShow(bool show) { setAnnotationShowMode(show ? kAnnotationShowShow : kAnnotationShowHide); }
    // Percent of the path's length; degrees; points. Values that are not finite are refused.
    [[nodiscard]] double annotatePosition() const { return annotatePosition_; }
    void setAnnotatePosition(double percent) { setFinite(annotatePosition_, percent); }
    [[nodiscard]] double annotateAngle() const { return annotateAngle_; }
    void setAnnotateAngle(double degrees) { setFinite(annotateAngle_, degrees); }
    [[nodiscard]] double annotateShift() const { return annotateShift_; }
    void setAnnotateShift(double shift) { setFinite(annotateShift_, shift); }
    [[nodiscard]] double annotateWidth() const { return annotateWidth_; }
    void setAnnotateWidth(double width) { setFinite(annotateWidth_, width); }
    [[nodiscard]] double annotateSlide() const { return annotateSlide_; }
    void setAnnotateSlide(double slide) { setFinite(annotateSlide_, slide); }
    [[nodiscard]] double annotateSpacing() const { return annotateSpacing_; }
    void setAnnotateSpacing(double spacing) { setFinite(annotateSpacing_, spacing); }
    [[nodiscard]] const std::optional<CLVRangeArray> &highlightRanges() const { return highlightRanges_; }
    void setHighlightRanges(std::optional<CLVRangeArray> ranges) { highlightRanges_ = std::move(ranges); }
    [[nodiscard]] bool shadowPaletteInspectingAnnotation() const { return inspecting_; }
    void setShadowPaletteInspectingAnnotation(bool flag) { inspecting_ = flag; }
    [[nodiscard]] const std::shared_ptr<const CLVShadow> &annotationShadow() const { return annotationShadow_; }
    // Installs the shadow and keeps the text's own shadow attributes in step with it: a bitmap
    // shadow that is on lives in the text as every run's shadow; any other state strips them.
    // With a path, lays the text out on it again.
    void setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow, CLVBezier *path = nullptr);
    // The bytes of a stored text that could not be decoded, written back unchanged.
    [[nodiscard]] const std::optional<QByteArray> &heldTextData() const { return holdAttrStrData_; }

    // Names: the stored name (or the localised one); a null string for a code outside the table.
    [[nodiscard]] static QString annotationFormatName(std::int32_t format, bool localize = false);
    [[nodiscard]] static QString annotationShowName(std::int32_t mode, bool localize = false);
    // The first code whose name matches; 0 (formats) or 1 (show modes) for none.
    [[nodiscard]] static std::int32_t annotationFormatFromString(const QString &name, bool localize = false);
    [[nodiscard]] static std::int32_t annotationShowFromName(const QString &name, bool localize = false);
    // The show mode a stored "AnnotateShow" names: the names above, or the older "YES" and "NO".
    [[nodiscard]] static std::int32_t annotationShowModeOfStoredName(const QString &name);
    // The palettes' lists: formats in the order Text Box, Along, Contour, Reverse, Flipped,
    // Mirror (codes 0, 1, 2, 5, 4, 3; no Dimension), show modes in code order; localised.
    [[nodiscard]] static const QStringList &annotationFormatNameStrings();
    [[nodiscard]] static const std::array<std::int32_t, 6> &annotationFormatMenuCodes();
    [[nodiscard]] static const QStringList &annotationShowNameStrings();
    // Resets format 0, no text, show 0, position 0, angle 0, shift 0, width 100, slide 0, spacing 0.
    void loadNullProperties();

    // --- layout along the host ----------------------------------------------------------------
    // Back references set by the host as it joins a document (none when it has none).
    [[nodiscard]] CLVBezier *hostCLVBezier() const { return host_; }
    void setHostCLVBezier(CLVBezier *host) { host_ = host; }
    [[nodiscard]] bool boundsValid() const { return boundsValid_; }
    void setBoundsValid(bool valid) { boundsValid_ = valid; }
    // Forgets the laid-out text and lays it out afresh.
    void buildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification);
    // Lays the text out afresh while the annotation is in use, with the text's colours changed
    // by an active colour modification for the pass.
    virtual void rebuildAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification);
    // Places the laid-out text on the path again without typesetting it.
    void positionTextStoresOnPath(CLVBezier &path);
    // The drawn bounds, laying out or placing again first when they are not valid.
    [[nodiscard]] virtual Rect annotationBoundsForPath(CLVBezier &path);
    virtual void drawAnnotationForPath(CLVBezier &path, const CLVColorModification *colorModification,
                                       int renderTarget);
    // Moves the laid-out text with its host.
    void moveAnnotationWithVector(Point vector);
    // kAnnotationKnob when the point lies in the handle at the first block's path point.
    [[nodiscard]] Index knobUnderPoint(Point point);
    // Text dropped on the path: the annotation takes it (so the path does not) when it is in use
    // and the drop, in the path's canvas, falls within its bounds.
    [[nodiscard]] bool dropForPathFromDraggingInfo(const DroppedText &drop, PathTextDropHost &host, CLVBezier &path);
    // Drags the text along the path: the vector's component along the path changes the position
    // (wrapping on closed paths, clamped to 0 to 100), and the vector is set to how far the text's
    // point really moved.
    void resizeByMovingKnob(Point &vector, CLVBezier &path);
    // The first block's path point; the zero point when nothing is laid out.
    [[nodiscard]] Point cursorPointForAnnotate() const;
    // The end of the last block for shown text, else the first on-path point of the host's path.
    [[nodiscard]] Point annotationEndPoint(const CLVBezier &path) const;
    [[nodiscard]] Rect enclosingRect() const;
    [[nodiscard]] Rect exactEnclosingRect() const;
    [[nodiscard]] Rect hookupHandleRect() const { return hookupHandleRect_; }
    void setHookupHandleRect(const Rect &rect) { hookupHandleRect_ = rect; }
    // The laid-out state, made on first use (none without the text library).
    [[nodiscard]] AnnotationLayout *annotationLayout();
    // The laid-out glyphs as new path graphics, one per glyph, with the glyph's colours, stroke
    // and the annotation's shadow; nothing when nothing is laid out.
    [[nodiscard]] std::vector<std::shared_ptr<CLVBezier>> convertToBezierGraphics(CLVBezier &path);
    // Registers the exchange back on the undo manager, then sets the show mode.
    void swapAnnotateShow(std::int32_t show, std::int32_t oldShow, UndoManager &undo, CLVBezier &path);
    // Font sizes scaled by the transform's scale of a length of 1, exactly, so that the inverse scale
    // gives them back.
    virtual void transformAnnotation(double scale);

    // --- archive ------------------------------------------------------------------------------
    // With a store: {"index", dynamic keys}; without one: the static dictionary with them.
    [[nodiscard]] virtual PlistValue propertyListRepresentation();
    // An index text or a dictionary (an index beside per-use keys included); absent keys leave a
    // field as it was. Answers whether anything was read.
    virtual bool loadPropertyListRepresentation(const PlistValue &written);
    void addDynamicProperties(PlistDictionary &dictionary, const ArchiveWriting &writing) override;

    [[nodiscard]] int hashIndex() const override { return 0; }
    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Annotation;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    // The format, show mode, held text and the four numbers: what targetMatches compares (a
    // kind that compares otherwise answers its own).
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // The annotation's own keys as written without a store: the shared settings and the per-path
    // ones together (kept until the next call).
    [[nodiscard]] const PlistDictionary &storedPropertyList() const;

protected:
    [[nodiscard]] PlistDictionary staticPropertyList() const;
    void dynamicPropertiesInto(PlistDictionary &dictionary, CLVArchiveStore *store) const;

private:
    static void setFinite(double &field, double value)
    {
        if (value == value && value - value == 0)
            field = value;
    }
    void applyShadowToText();
    // Contour text cut at the character limit: said once in the drawing's window, or on the
    // diagnostic output while the drawing has none.
    void noticeCharactersLeftOut(CLVBezier &path);

    std::optional<AttributedText> annotateText_;
    std::int32_t annotationFormat_ = kAnnotationFormatTextBox;
    std::int32_t annotationShowMode_ = kAnnotationShowHide;
    double annotatePosition_ = 0;
    double annotateAngle_ = 0;
    double annotateShift_ = 0;
    double annotateWidth_ = 100;
    double annotateSlide_ = 0;
    double annotateSpacing_ = 0;
    bool boundsValid_ = false;
    std::optional<CLVRangeArray> highlightRanges_;
    std::shared_ptr<const CLVShadow> annotationShadow_;
    bool inspecting_ = false;
    Rect hookupHandleRect_;
    std::unique_ptr<AnnotationLayout> layout_;
    CLVBezier *host_ = nullptr;
    std::optional<QByteArray> holdAttrStrData_;
    std::unique_ptr<AnnotationTextCommands> textCommands_;
    bool limitNoticed_ = false;
    bool limitWarned_ = false;
    mutable PlistDictionary storedCache_;
};

// Replaces the settings given to new paths (CLVAnnotation::userDefaultAnnotation); none: read
// the defaults again.
template <>
struct UserDefaultHandover<CLVAnnotation> {
    using Type = std::unique_ptr<CLVAnnotation>;
};
template <>
void setUserDefault<CLVAnnotation>(std::unique_ptr<CLVAnnotation> annotation);

} // namespace velloran
