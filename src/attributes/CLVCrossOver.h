// Crossovers make a path break or jump where it crosses other paths, or at one chosen place along
// it: whether a path has them, the jumper style, its size, where the crossovers sit and to which
// side humped styles rise. Immutable and shared; CLVMutableCrossOver builds the next one.
//
// The dictionary leaves out every value at its default, so a default crossover writes an empty
// dictionary. Booleans are "YES" when on; styles, positions and directions are written by their
// English names and read by exact comparison; reals are number text; a number that is not finite
// leaves its field at the default.
//
// The path graphic draws through a fresh CLVMutableCrossOver at every pass: it holds that pass's
// working state (the path's segments with their crossings, the rebuilt stroke, the jumpers'
// bounds), so nothing shared is written while drawing.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "foundation/UserDefaultSetting.h"
#include "geometry/CLVBezSegment.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVJumperSeg;

// Jumper styles, 0 to 13: "Open", "Jumper", "Dash", "Bar", "Eye", "Block", "Break", "Dot",
// "Square", "Bridge", "Hop", "Z Break", "S Break", "N Break".
inline constexpr std::uint32_t kCrossOverStyleOpen = 0;
inline constexpr std::uint32_t kCrossOverStyleJumper = 1;
inline constexpr std::uint32_t kCrossOverStyleDash = 2;
inline constexpr std::uint32_t kCrossOverStyleBar = 3;
inline constexpr std::uint32_t kCrossOverStyleEye = 4;
inline constexpr std::uint32_t kCrossOverStyleBlock = 5;
inline constexpr std::uint32_t kCrossOverStyleBreak = 6;
inline constexpr std::uint32_t kCrossOverStyleDot = 7;
inline constexpr std::uint32_t kCrossOverStyleSquare = 8;
inline constexpr std::uint32_t kCrossOverStyleBridge = 9;
inline constexpr std::uint32_t kCrossOverStyleHop = 10;
inline constexpr std::uint32_t kCrossOverStyleZBreak = 11;
inline constexpr std::uint32_t kCrossOverStyleSBreak = 12;
inline constexpr std::uint32_t kCrossOverStyleNBreak = 13;
inline constexpr std::uint32_t kCrossOverStyleCount = 14;
// Where crossovers are placed: one at a fraction of the path's length; where the path crosses
// the vertical line x = across, or the horizontal line y = down; where it crosses another path
// drawn beneath it.
inline constexpr std::uint32_t kCrossOverPositionPercent = 0;
inline constexpr std::uint32_t kCrossOverPositionAcross = 1;
inline constexpr std::uint32_t kCrossOverPositionDown = 2;
inline constexpr std::uint32_t kCrossOverPositionAutomatic = 3;
// The side humped styles rise to; Alternate takes right and left in turn.
inline constexpr std::uint32_t kCrossOverDirectionRight = 0;
inline constexpr std::uint32_t kCrossOverDirectionLeft = 1;
inline constexpr std::uint32_t kCrossOverDirectionAlternate = 2;

// Stored keys, in the order they are written.
inline constexpr char kIncludeOtherLayersKey[] = "IncludeOtherLayers";
inline constexpr char kActiveCrossOverKey[] = "ActiveCrossOver";
inline constexpr char kStyleCrossOverKey[] = "StyleCrossOver";
inline constexpr char kPositionCrossOverKey[] = "PositionCrossOver";
inline constexpr char kDirectionCrossOverKey[] = "DirectionCrossOver";
inline constexpr char kWidthCrossOverKey[] = "WidthCrossOver";
inline constexpr char kHeightCrossOverKey[] = "HeightCrossOver";
inline constexpr char kXCrossOverKey[] = "XCrossOver";
inline constexpr char kYCrossOverKey[] = "YCrossOver";
inline constexpr char kAlongCrossOverKey[] = "AlongCrossOver";

// Values nearer than this to their default are not written, and two crossovers whose values are
// all nearer than this to each other are stored once.
inline constexpr double kCrossOverTolerance = 0.0005;

class CLVCrossOver : public ArchivableAttribute {
public:
    // Inactive "Jumper" at 50 % of the path, 8 x 8, rising to the path's right; no dictionary.
    CLVCrossOver();
    // The defaults, then the keys present; keeps that very dictionary.
    explicit CLVCrossOver(const PlistDictionary &propertyList);
    // Every setting; keeps the source's dictionary when it has one.
    CLVCrossOver(const CLVCrossOver &other);
    ~CLVCrossOver() override;

    // The default crossover, read back from its (empty) dictionary once and shared.
    [[nodiscard]] static const std::shared_ptr<const CLVCrossOver> &sharedDefaultDefault();

    [[nodiscard]] bool activeCrossOver() const { return active_; }
    [[nodiscard]] std::uint32_t styleCrossOver() const { return style_; }
    [[nodiscard]] std::uint32_t positionCrossOver() const { return position_; }
    [[nodiscard]] std::uint32_t directionCrossOver() const { return direction_; }
    // With the Automatic position, paths in the layers beneath the path's own count too.
    [[nodiscard]] bool includeOtherLayers() const { return includeOtherLayers_; }
    // Width: the length of path cut out at each crossover (the side of a Dot or Square mark);
    // height: how far the jumper rises or how long its marks are. Points.
    [[nodiscard]] Size sizeCrossOver() const { return size_; }
    // The Across line's x and the Down line's y, canvas points.
    [[nodiscard]] double acrossCrossOver() const { return across_; }
    [[nodiscard]] double downCrossOver() const { return down_; }
    // The Percent position's fraction of the path's length.
    [[nodiscard]] double alongCrossOver() const { return along_; }
    // The names of the current codes, localised.
    [[nodiscard]] QString styleCrossOverName() const { return nameFromSyleCrossOver(style_, true); }
    [[nodiscard]] QString positionCrossOverName() const { return nameFromPositionCrossOver(position_, true); }
    [[nodiscard]] QString directionCrossOverName() const { return nameFromDirectionCrossOver(direction_, true); }

    // Active, and the style cuts the path and strokes the jumper into it (every style but the
    // overlay marks Dot and Square).
    [[nodiscard]] bool crossOverRequiresInlineStroke() const;
    // Active, and the style strokes the path whole with a filled mark over each crossing.
    [[nodiscard]] bool crossOverRequiresOverlayFill() const;
    // Active, and the jumpers reach outside the path's own bounds (every style but Open and Dash).
    [[nodiscard]] bool crossOverHasExtendedBounds() const;
    // Active at the Automatic position: the crossings depend on the paths beneath.
    [[nodiscard]] bool crossOverHasActiveBounds() const;
    // Whether the style uses the height, and whether it rises to a side; active or not.
    [[nodiscard]] bool heightAppliesCrossOver() const;
    [[nodiscard]] bool acceptsDirectionCrossOver() const;
    // Alternate means something only where several crossovers are placed.
    [[nodiscard]] bool alternateAppliesDirectionCrossOver() const { return position_ != kCrossOverPositionPercent; }

    // Style names; a code outside 0-13 names "Jumper", and a text that names no style (compared
    // exactly, localised or not as asked) gives 1.
    [[nodiscard]] static QString nameFromSyleCrossOver(std::uint32_t code, bool localize);
    [[nodiscard]] static std::uint32_t styleCrossOverFromName(QStringView name, bool localize);
    // 1 "Across", 2 "Down", 3 "Automatic", any other code "Percent"; a text other than the names
    // of 0, 1 and 2 gives Automatic.
    [[nodiscard]] static QString nameFromPositionCrossOver(std::uint32_t code, bool localize);
    [[nodiscard]] static std::uint32_t positionCrossOverFromName(QStringView name, bool localize);
    // 2 "Alternate", 1 "Path Left", any other code "Path Right"; an unknown text gives 0.
    [[nodiscard]] static QString nameFromDirectionCrossOver(std::uint32_t code, bool localize);
    [[nodiscard]] static std::uint32_t directionCrossOverFromName(QStringView name, bool localize);

    // Every crossover shares one bin.
    [[nodiscard]] int hashIndex() const override { return 0; }
    // Of this kind; equal flags and codes; every real within kCrossOverTolerance.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    struct NoKeptPropertyList {};
    CLVCrossOver(const CLVCrossOver &other, NoKeptPropertyList);
    // Sets the field of each key present; a width without a height gives the default height.
    void readPropertyList(const PlistDictionary &propertyList);

    bool active_ = false;
    bool includeOtherLayers_ = false;
    std::uint32_t style_ = kCrossOverStyleJumper;
    std::uint32_t position_ = kCrossOverPositionPercent;
    std::uint32_t direction_ = kCrossOverDirectionRight;
    Size size_{8, 8};
    double across_ = 0;
    double down_ = 0;
    double along_ = 0.5;
};

// The editable form: plain assignments, without checks; crossover() answers the immutable value.
// The path graphic also draws through one: it holds the working state of one drawing pass.
class CLVMutableCrossOver : public CLVCrossOver {
public:
    CLVMutableCrossOver() = default;
    // initWithCrossOver: every setting, no dictionary, no working state.
    explicit CLVMutableCrossOver(const CLVCrossOver &other);
    ~CLVMutableCrossOver() override;

    void setActiveCrossOver(bool active) { active_ = active; }
    void setStyleCrossOver(std::uint32_t code) { style_ = code; }
    void setPositionCrossOver(std::uint32_t code) { position_ = code; }
    void setDirectionCrossOver(std::uint32_t code) { direction_ = code; }
    void setIncludeOtherLayers(bool include) { includeOtherLayers_ = include; }
    void setSizeCrossOver(Size size) { size_ = size; }
    void setAcrossCrossOver(double x) { across_ = x; }
    void setDownCrossOver(double y) { down_ = y; }
    void setAlongCrossOver(double fraction) { along_ = fraction; }
    // Loads the keys present over the current values (a width without a height resets the
    // height to 8); absent keys leave their fields alone.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) { readPropertyList(propertyList); }

    // The immutable crossover of these settings, carrying its dictionary.
    [[nodiscard]] std::shared_ptr<const CLVCrossOver> crossOver() const;

    // --- one drawing pass ---
    // A new jumper from s (where the line stops) to e (where it resumes) in this style; the
    // humped and broken styles ask for their side once each, in the order they are made.
    [[nodiscard]] std::shared_ptr<CLVJumperSeg> crossOverWithPoint(Point s, Point e);
    // The next Alternate jumper rises to the right.
    void resetAlternateDirection() { alternateRight_ = true; }
    // Whether the next jumper rises to the path's right: always for Path Right, never for Path
    // Left, in turn for Alternate.
    bool directionRigthWithAngleQuad(int quadrant = 0);

    // The drawn path's segments, with the crossings recorded on them as split fractions.
    [[nodiscard]] const CLVBezSegmentList &crossOverBezSegs() const { return segments_; }
    void setCrossOverBezSegs(CLVBezSegmentList segments) { segments_ = std::move(segments); }
    // Where the first crossing lies, as a fraction of the length and as a point.
    void computeFirstFractionAutoCrossOver();
    [[nodiscard]] double firstFractionAutoCrossOver() const { return firstFraction_; }
    void setFirstFractionAutoCrossOver(double fraction) { firstFraction_ = fraction; }
    [[nodiscard]] Point firstPointAutoCrossOver() const { return firstPoint_; }
    void setFirstPointAutoCrossOver(Point point) { firstPoint_ = point; }

    // The stroke path takes the drawing path's line settings and dash, and no elements.
    void loadStrokePathWithPath(const BezierPath &path);
    // Rebuilds the line with a jumper spanning a gap of the crossover's width at each crossing,
    // and answers it, ready to be stroked once.
    const BezierPath &strokeCrossOvers();
    // The marks over each crossing, filled in the line colour (Dot, Square).
    [[nodiscard]] BezierPath overlayCrossOvers();
    [[nodiscard]] const BezierPath &strokePath() const { return strokePath_; }

    // The union of the jumpers' bounds, widened by the line width.
    void clearCrossOverVisibleBounds();
    void addRectToCrossOverBounds(const Rect &rect);
    void addPointToCrossOverBounds(Point point);
    void expandCrossOverBoundsWithLineWidth(double width);
    [[nodiscard]] Rect crossOverVisibleBounds() const { return visibleBounds_; }
    [[nodiscard]] bool crossOverBoundsClear() const { return boundsClear_; }
    // Set once the jumpers' area beyond the graphic's bounds has been asked to redraw.
    [[nodiscard]] bool boundsExpandToggle() const { return boundsExpandToggle_; }
    void setBoundsExpandToggle(bool toggle) { boundsExpandToggle_ = toggle; }

private:
    CLVBezSegmentList segments_;
    BezierPath strokePath_;
    Rect visibleBounds_;
    bool boundsClear_ = true;
    bool boundsExpandToggle_ = false;
    bool alternateRight_ = true;
    double firstFraction_ = 0.5;
    Point firstPoint_;
};

// The user-defaults key of the crossover for new paths.
inline constexpr char kCrossOverDefaultsKey[] = "CrossOver.Calvorn";
// The crossover for new paths: the dictionary stored under "CrossOver.Calvorn", else the factory
// default; read once and kept. Safe from the loading threads.
[[nodiscard]] std::shared_ptr<const CLVCrossOver> userDefaultCrossOver();
template <>
void setUserDefault<CLVCrossOver>(std::shared_ptr<const CLVCrossOver> crossOver);

} // namespace velloran
