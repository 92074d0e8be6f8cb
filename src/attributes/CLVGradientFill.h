// A gradient fill paints the inside of a graphic with a run of colours: one of twenty kinds, a
// start and an end colour, intermediate colours at transition fractions, an angle, a radius, a
// symmetry angle, levels (bands), an overlap factor, a convergence function and start and
// finish percentages, and for burst kinds a burst rectangle and shape. Immutable and shared;
// CLVMutableGradientFill builds the next one. A graphic's transform leaves its gradient as it
// is: angle, radius and burst settings are relative to the graphic's bounds.
//
// Drawing (GradientFillDrawing.cpp) runs on the main thread only: a fill keeps scratch paths,
// the bitmap kinds' gradient object and the context it saved, so one fill never draws on two
// threads or re-entrantly.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/CLVPDFFunction.h"
#include "attributes/Color.h"
#include "attributes/GradientGeometry.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QGradient;

namespace velloran {

class GraphicsContext;

enum class GradientFillType : std::int32_t {
    None = 0,
    Vertical = 1,
    Horizontal = 2,
    Shade = 3,
    Spot = 4,
    Conical = 5,
    ConicBlend = 6,
    RadialBlend = 7,
    Rectangle = 8,
    Egg = 9,
    ContourPlus = 10,
    ContourMinus = 11,
    RectBurst = 12,
    OvalBurst = 13,
    RoundedRectBurst = 14,
    Burst = 15,
    BitmapVertical = 16,
    BitmapHorizontal = 17,
    BitmapLinear = 18,
    BitmapRadial = 19,
};

enum class GradientConvergence : std::int32_t {
    Linear = 0,
    Quadratic = 1,
    Cubic = 2,
    Quartic = 3,
    Exponential = 4,
    Cosine = 5,
    Sine = 6,
    SineSquare = 7,
};

// Stored keys of the gradient dictionary.
inline constexpr char kGradientFillClassKey[] = "GradientFillClass";
inline constexpr char kOnScreenAdjustKey[] = "OnScreenAdjust";
inline constexpr char kIntermediateColorsKey[] = "IntermediateColors";
inline constexpr char kIntermediateTransitionsKey[] = "IntermediateTransitions";
inline constexpr char kStartGradientColorKey[] = "StartGradientColor";
inline constexpr char kEndGradientColorKey[] = "EndGradientColor";
inline constexpr char kGradientAngleV5Key[] = "GradientAngleV5";
inline constexpr char kGradientOverlapKey[] = "GradientOverlap";
inline constexpr char kLevelsOfGradientKey[] = "LevelsOfGradient";
inline constexpr char kGradientConvergenceKey[] = "GradientConvergence";
inline constexpr char kFinishGradientKey[] = "FinishGradient";
inline constexpr char kStartGradientKey[] = "StartGradient";
inline constexpr char kBurstRectKey[] = "BurstRect";
inline constexpr char kBurstPathSVGKey[] = "BurstPathSVG";
inline constexpr char kBurstPathKey[] = "BurstPath";
inline constexpr char kSymmetryAngleKey[] = "SymmetryAngle";
inline constexpr char kGradientRadiusKey[] = "GradientRadius";
inline constexpr char kFunctionPDFShadeKey[] = "FunctionPDFShade";
// The two-circle form of a Bitmap Radial run (GradientRadialShape), written only when it has one:
// the ellipse as a "matrix …" text, the focus as a point text, the focal radius as a number and
// the spread as "Reflect" or "Repeat" (absent for pad).
inline constexpr char kRadialEllipseKey[] = "RadialEllipse";
inline constexpr char kRadialFocusKey[] = "RadialFocus";
inline constexpr char kRadialFocalRadiusKey[] = "RadialFocalRadius";
inline constexpr char kRadialSpreadKey[] = "RadialSpread";
// Older keys, read only.
inline constexpr char kGradientAngleKey[] = "GradientAngle";
inline constexpr char kStartGradientRGBKey[] = "StartGradientRGB";
inline constexpr char kEndGradientRGBKey[] = "EndGradientRGB";
inline constexpr char kGradientGradientConvergenceKey[] = "GradientGradientConvergence";
// The user-defaults key of the gradient for new graphics.
inline constexpr char kGradientFillDefaultsKey[] = "GradientFill.Calvorn";
// Digits of the gradient's own numbers.
inline constexpr int kGradientNumberDigits = 5;
// A stored gradient reads at most this many intermediate colours.
inline constexpr int kGradientMaximumIntermediateCount = 1024;

// Kind names, short codes and stored class-name tags; a null string outside 0-19. Unknown text
// reads as None.
[[nodiscard]] QString gradientTypeName(GradientFillType type, bool localize);
[[nodiscard]] GradientFillType gradientTypeFromString(QStringView name, bool localize);
[[nodiscard]] QString gradientTypeCode(GradientFillType type);
[[nodiscard]] GradientFillType gradientTypeFromCode(QStringView code);
[[nodiscard]] QString gradientTypeClassName(GradientFillType type);
[[nodiscard]] GradientFillType gradientTypeFromClassName(QStringView className);
// Which settings a kind has.
[[nodiscard]] bool gradientTypeAdjustsOnScreen(GradientFillType type); // angle too: 3-15, 18, 19
[[nodiscard]] bool gradientTypeHasRadius(GradientFillType type);       // 4-15, 19
[[nodiscard]] bool gradientTypeHasSymmetry(GradientFillType type);     // 5-7, 13-15
[[nodiscard]] bool isBurstGradientType(GradientFillType type);         // 12-15
[[nodiscard]] bool isBitmapGradientType(GradientFillType type);        // 16-19
// "Linear" ... "Sine(x*x)"; "Linear" for a code outside 1-7. Unknown text reads as Linear.
[[nodiscard]] QString gradientConvergenceNameForCode(GradientConvergence code, bool localize);
[[nodiscard]] GradientConvergence gradientConvergenceFromName(QStringView name, bool localize);

// How a two-circle radial run goes on beyond its end circle.
enum class GradientSpread : std::int32_t {
    Pad = 0,
    Reflect = 1,
    Repeat = 2,
};

// The geometry of a radial gradient drawn from elsewhere (an SVG file's radialGradient): the
// colours run from the focal circle (the fill's end colour, fraction 1) to the end circle (its
// start colour, fraction 0), each circle between them moving its centre and radius evenly from
// the one to the other; a focal circle outside the end circle makes the cone the two touch, with
// nothing painted outside it. Like the fill's other settings it is relative to the graphic's
// bounds, so the run stretches with the graphic.
struct GradientRadialShape {
    // The end circle is the unit circle about the origin; this maps it onto the bounds taken as
    // the unit square ((0, 0) at their least x and y, (1, 1) at their greatest), an ellipse
    // wherever it stretches or skews. Always invertible.
    AffineTransform ellipse;
    // How far out, in radii of the end circle, the focus and the focal radius may lie: beyond
    // it the platform's gradient cannot be trusted, and a focal circle that far off shows no
    // more than one there.
    static constexpr double kFarthest = 1000;
    // The focal circle's centre and radius in the end circle's space (its radius 1).
    Point focus;
    double focalRadius = 0;
    GradientSpread spread = GradientSpread::Pad;
};

// The intermediate colours and their transitions as one value: what the palette keeps to undo
// adding and dropping an intermediate colour.
struct GradientIntermediates {
    std::vector<Color> colors;
    std::vector<double> transitions;
};

// The two side lines and the thickness of a wall, along which the Vertical and Horizontal kinds
// lay their bands instead of along the axes.
struct GradientWallSides {
    BezierPath left;
    BezierPath right;
    double height = 0;
};

// Where a fill's bands go, one by one in painting order, each over the ones before it and all
// inside the outline once clipped to it: the drawing paints them into its context, the SVG
// output writes each as one path, so both show the same bands.
class GradientBandSink {
public:
    virtual ~GradientBandSink() = default;
    // The region in one colour.
    virtual void fillBand(const BezierPath &path, const Color &color) = 0;
    // The line in one colour at the path's own line width (the bands along a wall).
    virtual void strokeBand(const BezierPath &path, const Color &color) = 0;
};

// The sink that paints each band into a context as it comes: how the bands are drawn where no
// single gradient stands for them, and the reference the one-pass drawing is measured against.
class GradientBandPainter final : public GradientBandSink {
public:
    explicit GradientBandPainter(GraphicsContext &context) : context_(context) {}
    void fillBand(const BezierPath &path, const Color &color) override;
    void strokeBand(const BezierPath &path, const Color &color) override;

private:
    GraphicsContext &context_;
};

// The pictures of a fill's bands, one per outline and scale it was drawn at.
struct GradientPictureCache;

// What drawing keeps between calls: never copied with the fill, rebuilt when its colours change.
class GradientDrawingScratch {
public:
    GradientDrawingScratch() = default;
    GradientDrawingScratch(const GradientDrawingScratch &) {}
    GradientDrawingScratch &operator=(const GradientDrawingScratch &)
    {
        bitmapGradient.reset();
        forgetPictures();
        return *this;
    }
    ~GradientDrawingScratch();

    // The context saved by pushContextForGradientFill; valid inside one draw call.
    GraphicsContext *currentContext = nullptr;
    bool savedAntialias = true;
    BezierPath workPath;
    // A second path for the kinds that keep an unscaled copy or a sector beside the band.
    BezierPath sectorPath;
    // The stops of the bitmap kinds, in the fill's colours; made on the first draw.
    std::shared_ptr<QGradient> bitmapGradient;
    // The PDF function's outputs and alpha.
    std::vector<double> pdfScratch;
    // The band pictures of the kinds no single platform gradient draws, for the outlines and
    // scales drawn last; kept only by fills that never change (not the mutable one).
    std::shared_ptr<GradientPictureCache> pictures;
    bool keepsPictures = true;
    void forgetPictures();
};

class CLVGradientFill : public ArchivableAttribute {
public:
    // The band step is never below this, in points.
    static constexpr double kMinStepAllowed = 0.005;
    // Levels drawn are at least this many, whatever a file says.
    static constexpr std::int64_t kMinimumDrawnLevels = 3;
    static constexpr std::int64_t kMaximumDrawnLevels = 10000;

    // Kind None, opaque black to opaque white (grey), levels 100, overlap 1, on-screen adjust on,
    // start 0, finish 100, everything else 0 or empty.
    CLVGradientFill();
    CLVGradientFill(const CLVGradientFill &other);
    // Reads a gradient dictionary, current or older form. Missing start or end colours read as
    // opaque black; values of the wrong kind and not-a-number read as missing. Keeps the
    // dictionary when it is in the current form, else its own rewrite.
    explicit CLVGradientFill(const PlistDictionary &propertyList);
    // A fill for a PDF axial or radial shading: its colours come from the function, evaluated in
    // grey, sRGB or CMYK by the shading's colour model (by the function's output count, 1, 3 or
    // 4, when the model is none of those), over the domain from `startDomain` to `endDomain`.
    // Without a usable model the fill is plain black to white and keeps no function.
    CLVGradientFill(GradientFillType type, std::shared_ptr<const CLVPDFFunction> function,
                    std::optional<ColorModel> shadingModel, double startDomain, double endDomain);
    ~CLVGradientFill() override;

    [[nodiscard]] static const std::shared_ptr<const CLVGradientFill> &sharedDefaultDefault();

    [[nodiscard]] GradientFillType gradientFillType() const { return type_; }
    // Kind None means no gradient.
    [[nodiscard]] bool gradientFillIsOn() const { return type_ != GradientFillType::None; }
    [[nodiscard]] const std::optional<Color> &startGradientColor() const { return startColor_; }
    [[nodiscard]] const std::optional<Color> &endGradientColor() const { return endColor_; }
    [[nodiscard]] const std::vector<Color> &intermediateColors() const { return intermediateColors_; }
    [[nodiscard]] const std::vector<double> &intermediateTransitions() const { return intermediateTransitions_; }
    [[nodiscard]] double gradientRadius() const { return radius_; }
    // Radians, from the canvas x axis towards its y axis (down the page).
    [[nodiscard]] double gradientAngle() const { return angle_; }
    [[nodiscard]] double symmetryAngle() const { return symmetryAngle_; }
    [[nodiscard]] std::int64_t levelsOfGradient() const { return levels_; }
    [[nodiscard]] double overlap() const { return overlap_; }
    [[nodiscard]] const Rect &burstRect() const { return burstRect_; }
    // Centred on the origin, its longer side 1; empty when none.
    [[nodiscard]] const BezierPath &burstPath() const { return burstPath_; }
    [[nodiscard]] GradientConvergence gradientConvergence() const { return convergence_; }
    [[nodiscard]] double startGradient() const { return start_; }
    [[nodiscard]] double finishGradient() const { return finish_; }
    // The PDF shading function's stored dictionary (as read, or the function's own), and the
    // function the colours come from: none when the dictionary describes no usable function.
    [[nodiscard]] const std::optional<PlistDictionary> &pdfFunctionPropertyList() const { return pdfFunction_; }
    [[nodiscard]] const std::shared_ptr<const CLVPDFFunction> &pdfFunction() const { return pdfShading_; }
    // The stored flag for kinds that adjust on screen; false for every other kind.
    [[nodiscard]] bool onScreenAdjust() const;
    [[nodiscard]] bool isBitmapGradient() const { return isBitmapGradientType(type_); }
    // The two-circle geometry of a Bitmap Radial fill read from elsewhere; none for every other
    // fill, which draws by its radius and angle.
    [[nodiscard]] const std::optional<GradientRadialShape> &radialShape() const { return radialShape_; }
    // The localised name of the convergence ("Linear" for a code outside 1-7).
    [[nodiscard]] QString gradientConvergenceName() const;

    // Number forms of the settings, for the palette's generic apply: integers for the stored
    // on-screen flag (whatever the kind) and the levels, reals for the others. The angles are
    // radians; each has two names, as the palette's actions ask for them.
    [[nodiscard]] PlistValue onScreenAdjustNumber() const { return PlistValue::integer(onScreenAdjust_ ? 1 : 0); }
    [[nodiscard]] PlistValue levelsOfGradientNumber() const { return PlistValue::integer(levels_); }
    [[nodiscard]] PlistValue startGradientNumber() const { return PlistValue::real(start_); }
    [[nodiscard]] PlistValue finishGradientNumber() const { return PlistValue::real(finish_); }
    [[nodiscard]] PlistValue gradientAngleNumber() const { return PlistValue::real(angle_); }
    [[nodiscard]] PlistValue angleGradientNumber() const { return gradientAngleNumber(); }
    [[nodiscard]] PlistValue symmetryAngleNumber() const { return PlistValue::real(symmetryAngle_); }
    [[nodiscard]] PlistValue symmetryGradientNumber() const { return symmetryAngleNumber(); }
    [[nodiscard]] PlistValue gradientRadiusNumber() const { return PlistValue::real(radius_); }
    [[nodiscard]] PlistValue overlapNumber() const { return PlistValue::real(overlap_); }

    // The intermediate colours as colour dictionaries; none without intermediate colours.
    [[nodiscard]] std::optional<PlistArray> intermediateColorsArchiveArray() const;
    // One number text (at the writing's digits) per intermediate colour; none without colours or
    // transitions.
    [[nodiscard]] std::optional<PlistArray> intermediateTransitionsArchiveArray(const ArchiveWriting &writing) const;
    // Logs the fill, its colour count and each intermediate colour's description: a diagnostic
    // aid, never called by the program itself.
    void dumpIntermediateColors() const;

    // Without intermediate colours the combined code of start and end; with them, the start
    // colour's code when every colour shares it, else Various.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;
    // With `allowVarious` false, None and Various resolve to a concrete code: the one present
    // colour's, sRGB with neither; for two different codes Display P3 when either is, else sRGB
    // when either is, else Adobe RGB when either is, else sRGB.
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace(bool allowVarious) const;
    // A new fill with every colour converted to the code.
    [[nodiscard]] std::shared_ptr<const CLVGradientFill> mapToColorSpace(CLVSupportedColorSpace space) const;
    // A colour the user picked, in the form this fill takes: unchanged in the fill's code (the
    // default RGB code when the fill's is Various); converted for generic RGB, Display P3 (the
    // default RGB space when that fails) and CMYK; else in the default RGB space. None for a
    // colour that cannot be converted.
    [[nodiscard]] std::optional<Color> vettedGradientColor(const Color &color) const;
    // The mid grey of a new intermediate colour, in the fill's concrete code.
    [[nodiscard]] Color defaultGradientIntermediateColor() const;
    // The transition at the index, with the one before (0 for the first) and after (1 for the
    // last); 0, 0 and 1 without intermediate colours or transitions or past the last colour.
    double transitionsAtIndex(std::size_t index, double &before, double &after) const;
    // The transition at the index; 0 past the stored transitions.
    [[nodiscard]] double transitionValueAtIndex(std::size_t index) const;
    // Which intermediate colour the gradient palette inspects for this fill, remembered with the
    // fill so that returning to it shows the same colour again. Neither stored nor compared.
    [[nodiscard]] std::size_t inspectedIntermediateIndex() const { return inspectedIntermediate_; }
    void setInspectedIntermediateIndex(std::size_t index) const { inspectedIntermediate_ = index; }
    // The transition of the inspected intermediate colour; an index past the last colour is first
    // moved to the last.
    [[nodiscard]] double inspectingTransitionValue() const;
    // Whether a colour dropped at the point on the graphic's outline replaces the start colour
    // (rather than the end colour): the start colour always takes it.
    [[nodiscard]] bool pointAppliesToStartColor(Point point, const BezierPath &outline) const;

    // Intermediate colour count mod 4, plus 4 for bitmap kinds, 8 for Vertical and Horizontal, 12
    // for Shade.
    [[nodiscard]] int hashIndex() const override;
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    // The type and the start and end colours: what every match compares.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

    // --- the colour at a fraction ---
    // x limited to 0-1, placed in the start-finish range and folded back into 0-1.
    [[nodiscard]] double modulateFraction(double x) const;
    // The convergence function applied to modulateFraction(x).
    [[nodiscard]] double applyGradientConvergence(double x) const;
    // The colour at a fraction 0-1 of the run: the stored start or end colour itself near the
    // ends, else the blend of the neighbouring stops; a PDF fill evaluates its function.
    [[nodiscard]] std::optional<Color> colorForPercent(double x) const;

    // --- drawing ---
    // max(0.005, |overlap × 2.3 × dimension / levels|): one band's thickness.
    [[nodiscard]] double gradientLineWidthForDimension(double dimension) const;
    // The levels the bands are drawn with: the stored levels raised to 3 (a file may hold any
    // number) and limited to 10000.
    [[nodiscard]] std::int64_t drawnLevels() const;
    // Paints the fill inside the outline into the context, clipped to it: the pixels of its bands,
    // drawn at once where one platform gradient or a kept picture shows them. The wall sides, when
    // given, lay the Vertical and Horizontal bands along a wall. Nothing for kind None, for no
    // outline, and for band kinds whose outline has fewer than 4 elements. Main thread only.
    // The host gives the centre and bounds of the radial, conic and burst kinds; without one
    // the outline's bounds stand in.
    void drawGradientFill(GraphicsContext &context, const BezierPath *outline,
                          const GradientWallSides *wall = nullptr, const GradientHostGeometry *host = nullptr) const;

    // The bands the drawing paints for the kinds drawn in bands (every kind but None and the
    // bitmap kinds), in painting order, into the sink: the base fill of the outline where the
    // kind has one, then each band. Nothing for band kinds whose outline has fewer than 4
    // elements. The caller clips to the outline. Main thread only.
    void paintGradientBands(GradientBandSink &sink, const BezierPath &outline, const GradientWallSides *wall,
                            const GradientHostGeometry &host) const;

    // --- geometry of the radial, conic and burst kinds, shared with the SVG output ---
    // The graphic's centre moved by radius / 100 of its farthest corner's distance along the
    // angle; a radius within 2 percent of 0 leaves it at the centre.
    [[nodiscard]] Point gradientFillCenterForGraphic(const GradientHostGeometry &host) const;
    // The same without the 2 percent dead zone: the centre of the SVG bands.
    [[nodiscard]] Point gradientFillCenterForBez(const GradientHostGeometry &host) const;
    // The shape whose shrinking copies make the rings: a circle of radius ρ (Spot, Bitmap
    // Radial), a rectangle or inscribed ellipse of the host's proportions grown to hold the
    // outline (Rectangle, Egg), the outline itself (the Contour kinds); none for other kinds.
    [[nodiscard]] std::optional<BezierPath> workPath(const GradientHostGeometry &host, const BezierPath &outline,
                                                     Point center, double radius) const;
    // Sets every point of the target to the source's point scaled about the centre by g (1 − g
    // for Contour −); close elements stay. Nothing for g not positive. The target has the
    // source's elements (it is a copy of it).
    void convergeFromBezier(const BezierPath &source, BezierPath &target, Point center, double g) const;
    // Saves the context's graphics state and anti-alias setting and remembers the context;
    // the pop restores both and forgets it.
    void pushContextForGradientFill(GraphicsContext &context) const;
    void popContextForGradientFill() const;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVGradientFill &operator=(const CLVGradientFill &) = default;
    struct NoKeptPropertyList {};
    CLVGradientFill(const CLVGradientFill &other, NoKeptPropertyList);
    // Answers whether the dictionary is in the current form (and can be kept as it is).
    // `mutableReader`: a missing "OnScreenAdjust" reads as off and unreadable intermediate
    // colours are skipped.
    bool readPropertyList(const PlistDictionary &propertyList, bool mutableReader);

    GradientFillType type_ = GradientFillType::None;
    std::optional<Color> startColor_;
    std::optional<Color> endColor_;
    double radius_ = 0;
    double angle_ = 0;
    double symmetryAngle_ = 0;
    std::int64_t levels_ = 100;
    bool onScreenAdjust_ = true;
    double overlap_ = 1.0;
    Rect burstRect_;
    BezierPath burstPath_;
    // Stored SVG path data of a Burst shape, kept until path data can be parsed here.
    QString burstPathSVG_;
    GradientConvergence convergence_ = GradientConvergence::Linear;
    double start_ = 0;
    double finish_ = 100;
    std::vector<Color> intermediateColors_;
    std::vector<double> intermediateTransitions_;
    std::optional<PlistDictionary> pdfFunction_;
    std::shared_ptr<const CLVPDFFunction> pdfShading_;
    std::optional<GradientRadialShape> radialShape_;
    mutable GradientDrawingScratch drawing_;
    mutable std::size_t inspectedIntermediate_ = 0;

private:
    // The Bitmap Radial kind with a radial shape (GradientRadialShapeDrawing.cpp).
    void drawRadialShape(GraphicsContext &context, const BezierPath &outline) const;
    void paintBands(GradientBandSink &sink, const BezierPath &outline, const GradientWallSides *wall) const;
    void drawBitmapGradient(GraphicsContext &context, const BezierPath &outline) const;
    void paintRings(GradientBandSink &sink, const BezierPath &outline, const GradientHostGeometry &host) const;
    void paintConical(GradientBandSink &sink, const BezierPath &outline, const GradientHostGeometry &host) const;
    void paintConicBlend(GradientBandSink &sink, const BezierPath &outline, const GradientHostGeometry &host) const;
    void paintBurst(GradientBandSink &sink, const BezierPath &outline, const GradientHostGeometry &host) const;
    // Draws the bands at once, into a context clipped to the outline: one platform gradient with
    // a hard edge between bands for the parallel bands, the circular and elliptical rings and the
    // conical sectors, else (on pixel targets) one kept picture of the bands. False when the
    // bands are to be painted one by one (walls, PDF targets for the kinds PDF has no shading
    // for, pictures too large to keep).
    bool drawGradientInOnePass(GraphicsContext &context, const BezierPath &outline, const GradientWallSides *wall,
                               const GradientHostGeometry &host) const;
    bool drawBandPicture(GraphicsContext &context, const BezierPath &outline, const GradientHostGeometry &host) const;
    // Fills the path in the colour at the fraction; nothing when there is none.
    void fillPathAtFraction(GradientBandSink &sink, const BezierPath &path, double fraction) const;
};

class CLVMutableGradientFill : public CLVGradientFill {
public:
    CLVMutableGradientFill();
    explicit CLVMutableGradientFill(const CLVGradientFill &other);
    CLVMutableGradientFill(const CLVMutableGradientFill &other);
    explicit CLVMutableGradientFill(const PlistDictionary &propertyList);
    CLVMutableGradientFill &operator=(const CLVMutableGradientFill &other) = default;

    void setGradientFillType(GradientFillType type)
    {
        type_ = type;
        if (type != GradientFillType::BitmapRadial)
            radialShape_.reset();
        drawing_.bitmapGradient.reset();
    }
    void setStartGradientColor(std::optional<Color> color)
    {
        startColor_ = std::move(color);
        drawing_.bitmapGradient.reset();
    }
    void setEndGradientColor(std::optional<Color> color)
    {
        endColor_ = std::move(color);
        drawing_.bitmapGradient.reset();
    }
    // A new radius or angle moves the run where the program's own radial form puts it, so it
    // leaves a radial shape behind.
    void setGradientRadius(double radius)
    {
        if (radius != radius_)
            radialShape_.reset();
        radius_ = radius;
    }
    void setGradientAngle(double radians)
    {
        if (radians != angle_)
            radialShape_.reset();
        angle_ = radians;
    }
    // Kept only by the Bitmap Radial kind, and only with a finite, invertible ellipse, a focus
    // within kFarthest and a focal radius from 0 to kFarthest; otherwise the fill keeps none.
    void setRadialShape(std::optional<GradientRadialShape> shape);
    void setSymmetryAngle(double radians) { symmetryAngle_ = radians; }
    void setOverlap(double overlap) { overlap_ = overlap; }
    void setOnScreenAdjust(bool flag) { onScreenAdjust_ = flag; }
    void setGradientConvergence(GradientConvergence code) { convergence_ = code; }
    void setStartGradient(double percent) { start_ = percent; }
    void setFinishGradient(double percent) { finish_ = percent; }
    void setBurstRect(const Rect &rect) { burstRect_ = rect; }
    void setBurstPath(BezierPath path);
    // Below 4 stores 3.
    void setLevelsOfGradient(std::int64_t levels) { levels_ = levels < 4 ? 3 : levels; }
    void setIntermediateColors(std::vector<Color> colors)
    {
        intermediateColors_ = std::move(colors);
        drawing_.bitmapGradient.reset();
    }
    void setIntermediateTransitions(std::vector<double> transitions)
    {
        intermediateTransitions_ = std::move(transitions);
        drawing_.bitmapGradient.reset();
    }
    // Number forms of the setters (see the getters): a value that is no number changes nothing.
    void setGradientRadiusWithNumber(const PlistValue &number);
    void setGradientAngleWithNumber(const PlistValue &number);
    void setGradientAngleNumber(const PlistValue &number) { setGradientAngleWithNumber(number); }
    void setSymmetryAngleWithNumber(const PlistValue &number);
    void setSymmetryAngleNumber(const PlistValue &number) { setSymmetryAngleWithNumber(number); }
    void setOverlapWithNumber(const PlistValue &number);
    void setStartGradientWithNumber(const PlistValue &number);
    void setFinishGradientWithNumber(const PlistValue &number);
    // Through setLevelsOfGradient, so below 4 stores 3.
    void setLevelsOfGradientWithNumber(const PlistValue &number);
    void setOnScreenAdjustWithNumber(const PlistValue &number);
    // The code whose localised name equals the name; Linear when none does.
    void setGradientConvergenceWithName(QStringView name);

    // The colours and transitions as one value; setting none (or a value with no colours or no
    // transitions) clears both.
    [[nodiscard]] GradientIntermediates intermediateColorsAndTransitions() const;
    void setIntermediateColorsAndTransitions(std::optional<GradientIntermediates> intermediates);
    // The stored forms: each element a colour in the compact text form or a colour dictionary
    // (elements that give no colour are skipped), or each a number; nothing for anything but a
    // non-empty array. At most kGradientMaximumIntermediateCount elements are taken.
    void loadIntermediateColorsWithArray(const PlistValue &array);
    void loadIntermediateTransitionsWithArray(const PlistValue &array);

    void setPDFFunctionPropertyList(std::optional<PlistDictionary> function) { pdfFunction_ = std::move(function); }
    // The function, and the dictionary stored for it.
    void setPdfShading(std::shared_ptr<const CLVPDFFunction> function)
    {
        pdfShading_ = std::move(function);
        if (pdfShading_)
            pdfFunction_ = pdfShading_->propertyListRepresentation();
        drawing_.bitmapGradient.reset();
    }

    // A copy converted to another kind: the settings that kind shares with this one carry over,
    // burst kinds get a burst rectangle placed by the radius and angle and their standard shape.
    CLVMutableGradientFill(const CLVGradientFill &other, GradientFillType type);
    // Start and end colours swap; intermediate colours reverse, their transitions t becoming
    // 1 − t; a PDF shading function is replaced by its flipped form.
    void flipColors();
    // The burst rectangle keeps its size and is centred where the radius and angle move the
    // centre of the bounds, kept inside the unit square.
    void setBurstRectFromRadiusAngle();
    // The fill as it lies on a graphic flipped or turned by the transform, so that it turns with
    // the graphic although it is drawn against the graphic's bounds: only the transform's linear
    // part counts (a turn or flip about any centre maps the bounds onto themselves). The angle
    // and the symmetry angle follow their directions; the burst rectangle, the burst shape and a
    // radial shape are mapped about the middle of the unit square; the axis kinds (Vertical,
    // Horizontal and their bitmap forms) become the axis kind their run now lies along, with the
    // colours and the start and finish read backwards when the run now points the other way
    // (exact for the linear convergence, the nearest the others come). Exact for flips and
    // quarter turns; a singular or non-finite transform changes nothing.
    void applyTransform(const AffineTransform &transform);
};

// The matching kind drawn by the platform's gradient (Vertical, Horizontal, Shade and the
// radial kinds Spot, Conical, ConicBlend, RadialBlend, RectBurst, OvalBurst), or the fill
// itself for every other kind.
[[nodiscard]] std::shared_ptr<const CLVGradientFill>
convertGradientToBitmap(const std::shared_ptr<const CLVGradientFill> &fill);
// The matching band kind of a bitmap kind (Bitmap Radial gives Spot); Vertical for every other
// kind but None and Vertical, which answer the fill itself.
[[nodiscard]] std::shared_ptr<const CLVGradientFill>
convertGradientToVector(const std::shared_ptr<const CLVGradientFill> &fill);

// Every one of the n transitions within 0.01 of (i + 1) / (n + 1); true without colours.
[[nodiscard]] bool transitionsAreEven(const std::vector<Color> &colors, const std::vector<double> &transitions);
// Writes (i + 1) / (n + 1) into the first n transitions; nothing when fewer are held.
void setEvenTransitions(std::size_t count, std::vector<double> &transitions);
// A burst rectangle typed by the user, kept in the unit square: origin raised to 0, size cut to
// reach no further than 1 and raised to 0.1, origin lowered to 0.9, in that order.
[[nodiscard]] Rect clampUnitBurstRect(const Rect &rect);

// Whether two gradient dictionaries describe the same gradient pick, comparing stored texts:
// kind, angle, radius, symmetry angle, start and finish, and the older convergence settings.
// Colours are not compared.
[[nodiscard]] bool gradientPropertyListsMatch(const PlistDictionary &a, const PlistDictionary &b);

// The gradient fill for new graphics: the dictionary stored under "GradientFill.Calvorn", else
// the factory default; read on the first request (on the main thread at start-up) and kept.
[[nodiscard]] std::shared_ptr<const CLVGradientFill> userDefaultGradientFill();
template <>
void setUserDefault<CLVGradientFill>(std::shared_ptr<const CLVGradientFill> fill);
// "GradientFillClass" set to "CLVGradientFill" (kind None).
void setGradientOffInPropertyList(PlistDictionary &propertyList);

} // namespace velloran
