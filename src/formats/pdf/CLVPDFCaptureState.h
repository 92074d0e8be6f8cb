// One entry of the capture's state stack: what the PDF graphics and text state mean for the
// graphics the capture makes. "q" pushes a copy, "Q" pops, "gs" replaces the current state by a
// changed copy; every operator works on the last state (PdfCaptureContext).
//
// What a copy takes: the style is copied (it is the template of painted paths and changes in
// place), the fill pattern, dash, colour spaces and the font's code table are shared immutable
// values, the transformation and the text matrix are copied, the clipping path's elements are
// copied into the copy's own path, and every number and flag of the text state is copied. The
// rendering intent is not copied (it is read by nothing).
//
// The state's operations are split by concern: fields and copies here, line width, dashes and
// ExtGState in CLVPDFCaptureStateGraphics.cpp, colour spaces and colours in
// CLVPDFCaptureStateColors.cpp, painting and clipping in CLVPDFCaptureStatePaint.cpp, images in
// CLVPDFCaptureStateImages.cpp, shadings in CLVPDFCaptureStateShadings.cpp.
#pragma once

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/Color.h"
#include "formats/pdf/reader/PdfObject.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVFontMapSet;
class CLVGradientFill;
class CLVImage;
class CLVPDFStringCapture;
class CLVTextArea;
struct AttributedText;
struct PdfCMapLine;
struct PdfMeshTriangle;
struct PdfTextLayoutCache;
struct TextAreaImportLayout;
struct TextRunAttributes;
class CLVPDFResourceContent;
class PdfCaptureContext;
class PdfContentScanner;

// The kind of colour space a reader found; it decides how images are decoded.
enum class PDFColorSpaceRootType : std::int32_t {
    DeviceGray = 66221,
    DeviceRGB = 66222,
    DeviceCMYK = 66223,
    Pattern = 66224,
    Indexed = 66225,
    Separation = 66226,
    NotYetKnown = 66227,
};

// The rendering intent of "ri" and of an ExtGState's "RI".
enum class PDFRenderingIntentCode : std::int32_t {
    AbsoluteColorimetric = 9978,
    RelativeColorimetric = 9979,
    Saturation = 9980,
    Perceptual = 9981,
};

// What the application hands a capture when it opens.
struct PdfCaptureSettings {
    // The working colour space: RGB images are tagged Display P3 when it is Display P3, else sRGB.
    CLVSupportedColorSpace workingColorSpace = CLVSupportedColorSpace::SRGB;
    bool autoCombineText = true;
    QFont baseFont;
    // The font maps that PDF font names are looked up in (the PDF Import map); none: no map.
    std::shared_ptr<CLVFontMapSet> fontMapSet;
};

class CLVPDFCaptureState {
public:
    using GraphicList = CLVGraphic::GraphicList;
    using ColorSpacePtr = std::shared_ptr<const CLVColorSpace>;

    // A line width times the transformation's scale below this becomes 1.
    static constexpr double kThinLineWidth = 0.0125;
    // A "w" operand below this is a hairline: one point wide on the page, whatever the
    // transformation's scale, then and after.
    static constexpr double kThinLineOperand = 0.035;

    // The defaults: black line and fill, butt caps, miter joins, line in front, generic RGB
    // spaces, identity transforms, Mac OS Roman text in the base font.
    explicit CLVPDFCaptureState(const PdfCaptureSettings &settings);
    // The defaults, but a mutable copy of the style (its colours, cap, join and stroke position
    // kept) and the given dash and fill pattern.
    CLVPDFCaptureState(const CLVGraphicStyle &style, std::shared_ptr<const CLVDashPattern> dash,
                       std::shared_ptr<const CLVPattern> fillPattern, const PdfCaptureSettings &settings);

    // "q": a copy as the header says.
    [[nodiscard]] std::unique_ptr<CLVPDFCaptureState> copy() const;

    // --- graphics state ------------------------------------------------------------------------
    [[nodiscard]] const CLVMutableGraphicStyle &graphicStyleCaptureState() const { return m_style; }
    [[nodiscard]] CLVMutableGraphicStyle &graphicStyleCaptureState() { return m_style; }
    [[nodiscard]] const std::shared_ptr<const CLVPattern> &graphicPatternCaptureState() const { return m_pattern; }
    [[nodiscard]] const std::shared_ptr<const CLVDashPattern> &dashPatternCaptureState() const { return m_dash; }
    [[nodiscard]] double flatnessTolerance() const { return m_flatness; }
    void setFlatnessTolerance(double value) { m_flatness = value; }
    [[nodiscard]] const ColorSpacePtr &strokeColorSpace() const { return m_strokeSpace; }
    void setStrokeColorSpace(ColorSpacePtr space) { m_strokeSpace = std::move(space); }
    [[nodiscard]] const ColorSpacePtr &nonStrokeColorSpace() const { return m_fillSpace; }
    void setNonStrokeColorSpace(ColorSpacePtr space) { m_fillSpace = std::move(space); }
    [[nodiscard]] const AffineTransform &transformCaptureState() const { return m_transform; }
    void setTransformCaptureState(const AffineTransform &transform) { m_transform = transform; }
    [[nodiscard]] const BezierPath &clippingPathCaptureState() const { return m_clip; }
    void setClippingPathCaptureState(const BezierPath &path);
    // A clip that shares no area with the one in effect (or an empty clip path) hides everything
    // painted while the state lasts; copies take it over.
    [[nodiscard]] bool clipHidesEverything() const { return m_clipHidesAll; }
    [[nodiscard]] PDFRenderingIntentCode renderingIntentCaptureState() const { return m_intent; }
    void setRenderingIntentCaptureState(PDFRenderingIntentCode code) { m_intent = code; }
    // The soft mask of images without an "SMask" of their own (nothing sets it during a capture).
    [[nodiscard]] const BitmapImageRep &sMaskImage() const { return m_sMask; }
    void setSMaskImage(BitmapImageRep mask) { m_sMask = std::move(mask); }

    // --- text state ------------------------------------------------------------------------------
    // The ToUnicode table of the font: 65,536 entries, one per code (PdfToUnicode.h), and the
    // lists of UTF-16 units that entries above 0xFFFF refer to; none without a CMap.
    [[nodiscard]] const std::shared_ptr<const std::vector<std::uint32_t>> &cMapEncodingTable() const { return m_cMapTable; }
    void setCMapEncodingTable(std::shared_ptr<const std::vector<std::uint32_t>> table) { m_cMapTable = std::move(table); }
    [[nodiscard]] const std::shared_ptr<const std::vector<QString>> &cMapEncodingTableExtension() const
    {
        return m_cMapExtension;
    }
    void setCMapEncodingTableExtension(std::shared_ptr<const std::vector<QString>> entries)
    {
        m_cMapExtension = std::move(entries);
    }
    [[nodiscard]] unsigned bytesPerCMapChar() const { return m_bytesPerCMapChar; }
    void setBytesPerCMapChar(unsigned count) { m_bytesPerCMapChar = count; }
    [[nodiscard]] const AffineTransform &textTransformCaptureState() const { return m_textTransform; }
    void setTextTransformCaptureState(const AffineTransform &transform) { m_textTransform = transform; }
    [[nodiscard]] Point textBeginPositionCaptureState() const { return m_textBegin; }
    void setTextBeginPositionCaptureState(Point p) { m_textBegin = p; }
    [[nodiscard]] Point textPositionCaptureState() const { return m_textPosition; }
    void setTextPositionCaptureState(Point p) { m_textPosition = p; }
    [[nodiscard]] bool firstLinePositionSet() const { return m_firstLineSet; }
    void setFirstLinePositionSet(bool flag) { m_firstLineSet = flag; }
    [[nodiscard]] double widestTextPosition() const { return m_widest; }
    void setWidestTextPosition(double value) { m_widest = value; }
    // The sum of the horizontal advances counted so far (not their mean), and their count.
    [[nodiscard]] double averageAdvance() const { return m_advanceSum; }
    void setAverageAdvance(double value) { m_advanceSum = value; }
    [[nodiscard]] std::int64_t averageAdvanceCount() const { return m_advanceCount; }
    void setAverageAdvanceCount(std::int64_t count) { m_advanceCount = count; }
    [[nodiscard]] std::int64_t estimatedLineCount() const { return m_lineCount; }
    void setEstimatedLineCount(std::int64_t count) { m_lineCount = count; }
    [[nodiscard]] const QFont &fontCaptureState() const { return m_font; }
    void setFontCaptureState(QFont font) { m_font = std::move(font); }
    [[nodiscard]] std::uint32_t stringEncodingCaptureState() const { return m_stringEncoding; }
    void setStringEncodingCaptureState(std::uint32_t encoding) { m_stringEncoding = encoding; }
    [[nodiscard]] double leadingCaptureState() const { return m_leading; }
    void setLeadingCaptureState(double value) { m_leading = value; }
    [[nodiscard]] double charSpaceCaptureState() const { return m_charSpace; }
    void setCharSpaceCaptureState(double value) { m_charSpace = value; }
    [[nodiscard]] double wordSpaceCaptureState() const { return m_wordSpace; }
    void setWordSpaceCaptureState(double value) { m_wordSpace = value; }
    [[nodiscard]] double horizontalScalingCaptureState() const { return m_horizontalScaling; }
    void setHorizontalScalingFractionCaptureState(double value) { m_horizontalScaling = value; }
    [[nodiscard]] double textRiseCaptureState() const { return m_textRise; }
    void setTextRiseCaptureState(double value) { m_textRise = value; }
    [[nodiscard]] int textPDFRenderingModeCaptureState() const { return m_renderingMode; }
    void setTextPDFRenderingModeCaptureState(int mode) { m_renderingMode = mode; }
    [[nodiscard]] bool holdOffTextCombine() const { return m_holdOffTextCombine; }
    void setHoldOffTextCombine(bool flag) { m_holdOffTextCombine = flag; }
    [[nodiscard]] bool autoCombineText() const { return m_autoCombineText; }
    void setAutoCombineText(bool flag) { m_autoCombineText = flag; }
    [[nodiscard]] const std::optional<QString> &charMapName() const { return m_charMapName; }
    void setCharMapName(std::optional<QString> name) { m_charMapName = std::move(name); }
    [[nodiscard]] const PdfCaptureSettings &settings() const { return m_settings; }

    // --- colours (CLVPDFCaptureStateColors.cpp) ----------------------------------------------------
    void setStrokeColor(const Color &color);
    // A pattern colour also makes the fill pattern a pattern fill of its tile; any other colour
    // makes it the shared default.
    void setNonStrokeColor(const Color &color);
    // Where the tile of a pattern fill colour starts on the page: the fills painted with it start
    // their tiles there (their pattern's phase). Reset by every fill colour.
    void setNonStrokePatternTileOrigin(std::optional<Point> origin) { m_patternTileOrigin = origin; }
    // Instead, for the tile of a turned or sheared cell: a tile pixel to the page. The fills
    // painted with it are pictures of the lattice over what they show, cropped to their paths.
    void setNonStrokePatternLattice(std::optional<AffineTransform> tileToPage) { m_patternLattice = tileToPage; }
    // A shading pattern as the fill (after "scn" names one): the paths filled from now on are
    // filled with the gradient; any colour set afterwards ends it.
    void setNonStrokeShading(std::shared_ptr<const CLVGradientFill> fill, std::optional<Point> centre = std::nullopt);
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &nonStrokeShading() const { return m_fillShading; }
    // The same for strokes ("SCN"): a stroke painted while it lasts is the outline of the line
    // (its width, cap, join and miter limit, cut into its dashes) filled with the gradient.
    void setStrokeShading(std::shared_ptr<const CLVGradientFill> fill, std::optional<Point> centre = std::nullopt);
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &strokeShading() const { return m_strokeShading; }
    [[nodiscard]] static bool isPatternColorSpace(const CLVColorSpace &space);
    void initStrokeColorWithColorSpace(const CLVColorSpace &space);
    void initNonstrokeColorWithColorSpace(const CLVColorSpace &space);

    // A named space: DeviceGray, DeviceRGB (sRGB), DeviceCMYK (shown as PDF viewers show its
    // inks, PdfColorSpaces.h), or a new Pattern space; the short names of inline images too.
    [[nodiscard]] static ColorSpacePtr genericColorSpaceFromPDFColorSpaceName(const QByteArray &name,
                                                                              PDFColorSpaceRootType *rootType);
    // An ICC profile stream with its component count "N": the profile's space, else its
    // alternate (as named, else the device space of N components); none without N.
    [[nodiscard]] static ColorSpacePtr iccColorSpaceFromStream(const PdfObject &stream, PDFColorSpaceRootType *rootType);
    // A colour-space array: ICCBased, CalGray, CalRGB, Lab, Separation and DeviceN (through
    // their tint transforms), Indexed over any of these or a device space, Pattern, and a device
    // name alone in an array; nested no deeper than eight.
    [[nodiscard]] static ColorSpacePtr colorSpaceFromArray(const PdfObject &array, PDFColorSpaceRootType *rootType);
    [[nodiscard]] static ColorSpacePtr colorSpaceFromArrayAtDepth(const PdfObject &array, PDFColorSpaceRootType *rootType,
                                                                  int depth);
    // "CS" and "cs": a name popped; device and pattern names directly, others through the
    // resources' "ColorSpace" dictionary, whose entry must be an array.
    [[nodiscard]] static ColorSpacePtr colorSpaceFromScanner(PdfContentScanner &scanner,
                                                            const CLVPDFResourceContent &resources);
    // The colour operands of "SC", "sc", "SCN", "scn" (and the grey, RGB and CMYK operators) in
    // a space; a pattern colour in the Pattern space.
    [[nodiscard]] std::optional<Color> colorFromScanner(PdfContentScanner &scanner, const CLVColorSpace &space,
                                                        const CLVPDFResourceContent &resources,
                                                        PdfCaptureContext &context) const;
    // A coloured tiling pattern whose cell draws exactly one image: that image as a pattern
    // colour. Whatever the cell drew is removed again.
    [[nodiscard]] std::optional<Color> patternColorFromScanner(PdfContentScanner &scanner,
                                                               const CLVPDFResourceContent &resources,
                                                               PdfCaptureContext &context) const;

    // --- line, dash, transform and ExtGState (CLVPDFCaptureStateGraphics.cpp) ---------------------
    void setNonZeroWinding();
    void setEvenOddWinding();
    // The width times the transformation's scale, (|a| + |d|) ÷ 2; a product below
    // kThinLineWidth gives 1, and so does a width below kThinLineOperand (a hairline).
    void setLineWidthCaptureState(double width);
    // "cm": the present width times the same scale of the concatenated matrix, with the same rule.
    void scaleLineWidthWithCatTransform(const AffineTransform &transform);
    // "cm": the dash lengths, which stand in the page's space as the width does, times the
    // concatenated matrix's scale, the square root of its determinant's size.
    void scaleDashWithCatTransform(const AffineTransform &transform);
    void setMiterLimitWithPDFReal(double limit);
    // 0 → 0, 1 → 1, anything else → 2.
    void setLineCapStyleWithPDFInt(std::int64_t cap);
    void setLineJoinStyleWithPDFInt(std::int64_t join);
    // "d": dashing off, then the array's lengths (unscaled; the phase is not used).
    void setDashPatternWithScannerStack(PdfContentScanner &scanner);
    void setDashPatternWithArray(const PdfObject &array);
    // "gs": a changed copy when the named ExtGState holds LW, LC, LJ, ML, D or RI; else none.
    [[nodiscard]] std::unique_ptr<CLVPDFCaptureState> graphicStateFromScanner(PdfContentScanner &scanner,
                                                                            const CLVPDFResourceContent &resources) const;
    // Six numbers popped (f first, a last); none when one is missing or not a number.
    [[nodiscard]] static std::optional<AffineTransform> affineTransformFromScanner(PdfContentScanner &scanner);
    [[nodiscard]] static PDFRenderingIntentCode renderingIntentWithString(const QByteArray &name);

    // --- painting and clipping (CLVPDFCaptureStatePaint.cpp) ---------------------------------------
    // The current path (user space) as a filled or stroked path graphic in document space,
    // clipped as the state's clip asks.
    void fillPathWithGraphicsArray(GraphicList *graphics, const BezierPath &currentPath) const;
    void strokePathWithGraphicsArray(GraphicList *graphics, const BezierPath &currentPath) const;
    // "W" and "W*": the current path becomes (part of) the clipping path.
    void setClippingPathNonZeroCaptureState(const BezierPath &currentPath);
    void setClippingPathEvenOddCaptureState(const BezierPath &currentPath);
    // Adds a path graphic or an image graphic under the clip in effect.
    void clipWithGraphicsArrayNextGraphic(GraphicList *graphics, std::shared_ptr<CLVGraphic> graphic) const;
    void clipWithGraphicsArrayNextImage(GraphicList *graphics, std::shared_ptr<CLVGraphic> image) const;

    // --- images (CLVPDFCaptureStateImages.cpp) ------------------------------------------------------
    // An image XObject decoded, placed by the unit square through the transformation, and added
    // (clipped unless the fill space is the Pattern space).
    // A "ColorSpace" name that is no device name is looked up in the resources' "ColorSpace"
    // dictionary when resources are given.
    void paintImageWithStream(const PdfObject &stream, GraphicList *graphics, CLVDocument *document,
                              const CLVPDFResourceContent *resources = nullptr) const;
    // The image graphic of an image XObject at its pixel size, not yet placed; none when it
    // cannot be read.
    [[nodiscard]] std::shared_ptr<CLVImage> imageGraphicWithStream(const PdfObject &stream,
                                                                   const CLVPDFResourceContent *resources = nullptr) const;
    // The decoded bitmap of an image XObject (JPEG data decoded too); none when it cannot be read.
    [[nodiscard]] std::optional<BitmapImageRep> bitmapWithStream(const PdfObject &stream,
                                                                 const CLVPDFResourceContent *resources = nullptr) const;

    // --- shadings (CLVPDFCaptureStateShadings.cpp) -------------------------------------------------
    // An axial (type 2) or radial (type 3) shading dictionary painted over the clip in effect: a
    // path graphic shaped like the clipping path, filled with the shading's gradient; nothing
    // when the shading does not qualify (PdfShadings.h), no clip is in effect or the clip hides
    // everything.
    void axialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const;
    void radialShadeWithDictionary(const PdfObject &shading, GraphicList *graphics) const;
    // The shading's "ColorSpace": an array or a name read as colour-space operands are, with the
    // root type starting as DeviceRGB; none when it is missing or something else.
    [[nodiscard]] static ColorSpacePtr retrieveColorSpace(const PdfObject &shading);
    // The gradient of a shading pattern's dictionary (PatternType 2): its axial or radial shading,
    // the axis carried by the pattern's "Matrix" and then the page's transformation (base) into
    // the page as shown; none when the shading does not qualify. A radial one's centre on the
    // page goes into centre.
    // "sh" of a mesh shading (types 4 to 7, a stream): its picture over the part the clip shows,
    // clipped as an image is (PdfMeshShadings.h); false when the mesh does not read.
    bool meshShadeWithStream(const PdfObject &shading, GraphicList *graphics, CLVDocument *document) const;
    // A shading pattern of a mesh ("scn"): the paths filled while it lasts show the mesh's
    // picture clipped to them; the fill colour becomes the mesh's mean colour (what a reader of
    // the colour alone sees). False when the mesh does not read.
    bool setNonStrokeMeshPattern(const PdfObject &pattern, const AffineTransform &pageBase);
    [[nodiscard]] static std::shared_ptr<const CLVGradientFill> shadingPatternFill(const PdfObject &pattern,
                                                                                   const AffineTransform &base,
                                                                                   std::optional<Point> *centre);
    // A spot fill moved so that its centre stands at the page point for a graphic of the bounds;
    // any other fill, or no point, as it is.
    [[nodiscard]] static std::shared_ptr<const CLVGradientFill> spotCentredAt(std::shared_ptr<const CLVGradientFill> fill,
                                                                              std::optional<Point> centre,
                                                                              const Rect &bounds);
    // Appends the path graphic: line and fill off, the clip's winding rule, the gradient fill.
    void shadeWithGradientFill(std::shared_ptr<const CLVGradientFill> fill, GraphicList *graphics) const;

private:
    CLVPDFCaptureState(const CLVPDFCaptureState &) = default;
    void commonLoadClippingPath(const BezierPath &currentPath, WindingRule rule);
    [[nodiscard]] bool paintsNothing() const { return m_clipHidesAll; }

    PdfCaptureSettings m_settings;
    CLVMutableGraphicStyle m_style;
    std::shared_ptr<const CLVPattern> m_pattern;
    std::shared_ptr<const CLVGradientFill> m_fillShading;
    std::optional<Point> m_fillShadingCentre;
    std::optional<Point> m_patternTileOrigin;
    std::optional<AffineTransform> m_patternLattice;
    // The fill's mesh (triangles in pattern space) and pattern space's place on the page.
    std::shared_ptr<const std::vector<PdfMeshTriangle>> m_fillMesh;
    AffineTransform m_fillMeshToPage;
    std::shared_ptr<const CLVGradientFill> m_strokeShading;
    std::optional<Point> m_strokeShadingCentre;
    // The ExtGState's constant opacities ("CA", "ca"), carried into the colours painted.
    double m_strokeOpacity = 1;
    // The line is a hairline ("w" of almost nothing), which no "cm" widens or thins.
    bool m_hairline = false;
    double m_fillOpacity = 1;
    std::shared_ptr<const CLVDashPattern> m_dash;
    double m_flatness = 0;
    ColorSpacePtr m_strokeSpace;
    ColorSpacePtr m_fillSpace;
    AffineTransform m_transform;
    std::shared_ptr<const std::vector<std::uint32_t>> m_cMapTable;
    std::shared_ptr<const std::vector<QString>> m_cMapExtension;
    unsigned m_bytesPerCMapChar = 2;
    BezierPath m_clip;
    bool m_clipHidesAll = false;
    PDFRenderingIntentCode m_intent = PDFRenderingIntentCode(0);
    BitmapImageRep m_sMask;
    AffineTransform m_textTransform;
    Point m_textBegin;
    Point m_textPosition;
    bool m_firstLineSet = false;
    double m_widest = 0;
    double m_advanceSum = 0;
    std::int64_t m_advanceCount = 0;
    std::int64_t m_lineCount = 0;
    QFont m_font;
    std::uint32_t m_stringEncoding;
    double m_leading = 0;
    double m_charSpace = 0;
    double m_wordSpace = 0;
    double m_horizontalScaling = 1.0;
    double m_textRise = 0;
    int m_renderingMode = 0;
    // The attributes last given to shown text, given again while nothing they hold changes: the
    // strings a line is shown in join into runs of one attributes object, which the text then
    // holds as one run instead of one a string (a glyph, where a page places each).
    mutable std::shared_ptr<const TextRunAttributes> m_shownTextAttributes;
    // The glyph outlines of text shown in a clipping mode since the text object began.
    BezierPath m_textClip;
    bool m_holdOffTextCombine = false;
    bool m_autoCombineText = true;
    std::optional<QString> m_charMapName;

    // --- text showing and fonts ---------------------------------------------------------------------
    // Showing in CLVPDFCaptureStateText.cpp, placement in CLVPDFCaptureStateTextPlacement.cpp,
    // fonts and encodings in CLVPDFCaptureStateFonts.cpp.
public:
    // The attributes of text shown now: the font, and by rendering mode the foreground colour,
    // stroke colour and stroke width.
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> textAttributesCaptureState() const;
    // Shown bytes decoded (CMap table, else character map, else string encoding) with the
    // current attributes; none for no bytes or bytes that do not decode.
    [[nodiscard]] std::optional<AttributedText> attributedText(QByteArrayView bytes) const;
    // The bytes read as UTF-8 with the current attributes (line feeds the capture inserts).
    [[nodiscard]] AttributedText returnAttributedText(QByteArrayView bytes) const;
    // Places the captured text into the graphics: one text area, one per character when the
    // positions scatter, or a rotated-text placeholder.
    void strokeString(CLVPDFStringCapture &capture, GraphicList *graphics, CLVDocument *document);
    // Text shown in the clipping modes (4 to 7) adds its glyph outlines to the clip the text
    // object makes at its end ("ET": clipToTextOutlines); mode 7 paints nothing.
    void clipToTextOutlines();
    void placeString(CLVPDFStringCapture &capture, GraphicList *graphics, CLVDocument *document);
    // The text with kerning for the recorded character spacing.
    [[nodiscard]] AttributedText addSpaceAttributes(const AttributedText &text, const CLVPDFStringCapture &capture) const;
    // The new text area appended to the graphics, or merged into the last one when combining. The
    // placement hands over the area's layout where it has one.
    void strokeCLVTextArea(std::shared_ptr<CLVTextArea> area, GraphicList *graphics,
                           const TextAreaImportLayout *placed = nullptr) const;

    // "Tf": the font of a font dictionary at the size; fonts not found are added to the context's
    // missing fonts.
    bool setFontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context);
    bool setTrueTypeFontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context);
    bool setType0FontWithDictionary(const PdfObject &font, double size, PdfCaptureContext &context);
    // The installed font at the size that a PDF font name stands for (PdfFonts.h): an installed
    // candidate, then the font map's font for the name when it has one (with its character map
    // name); none when no candidate is installed.
    [[nodiscard]] std::optional<QFont> fuzzyPickFontWithName(const QString &name, double size,
                                                             std::optional<QString> *charMapName) const;
    bool loadTrueTypeEncodingWithFontDescriptorRef(const PdfObject &descriptor, const PdfObject &font);
    bool cmapEncodingWithToUnicodeStream(const PdfObject &stream, PdfCaptureContext &context);
    void constructCMapTableWithEncodingNumberLines(const std::vector<PdfCMapLine> &lines);
    // A hook for CID fonts without a ToUnicode CMap: always false.
    bool cmapEncodingWithCIDDictionary(const PdfObject &cidFont);

private:
    // Placement steps.
    void strokeNonRotatedString(AttributedText text, GraphicList *graphics, bool multiplePositions, Size textBoxSize,
                                CLVDocument *document) const;
    // starts: the positions' character indexes in the text, taken before the prep build moved them.
    void strokeIndividualPlacementNonRotatedString(const AttributedText &text, GraphicList *graphics,
                                                   const CLVPDFStringCapture &capture, const std::vector<Index> &starts,
                                                   CLVDocument *document) const;
    void strokeRotatedString(const AttributedText &text, GraphicList *graphics, CLVDocument *document) const;
    // The last text area placed and where its first glyph stands, which combining keeps in
    // place: the next area is compared with it without laying it out again.
    mutable std::weak_ptr<CLVGraphic> m_lastPlacedArea;
    mutable Point m_lastPlacedGlyph;
    // Layouts of texts placed alone, shared by the copies made after its first use.
    mutable std::shared_ptr<PdfTextLayoutCache> m_layoutCache;
    [[nodiscard]] PdfTextLayoutCache *layoutCache() const;
    // Steps shared by simple and composite fonts: the base name resolved (or the font map's
    // fallback); the provisional answer.
    bool resolvePdfFontName(const PdfObject &font, double size, PdfCaptureContext &context, bool *resolvedBaseName);
};

} // namespace velloran
