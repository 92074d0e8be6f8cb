/*
 * Places the vector shadow of text and paints it as a second drawing of that text, while bitmap
 * shadows go to setBitmapShadowFor. The drawing, bounds and container transforms share
 * placedTextShadowTransform; transformForVectorShadowForText builds its own because it takes
 * points that still include the bounds' origin. Painting runs inside a saved graphics state, and
 * scope objects lend the text area or storage its shadow contents and then return the old ones, so
 * neither keeps a change after the call.
 */
#include "model/path/TextShadowDrawing.h"

#include "attributes/CLVShadow.h"
#include "foundation/Angles.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/hosts/TextShadowHosts.h"
#include "platform/GraphicsContext.h"

#include <cmath>

namespace velloran {

namespace {

// Text whose first font is this small or smaller pivots at a fixed radius.
constexpr double kTextPivotSmallestFontSize = 3;
// At size 3 the factor gives 5 x 3 = 15, the fixed radius, so the pivot does not jump as the font
// size passes the threshold.
constexpr double kTextPivotFontSizeFactor = 5;
constexpr double kTextPivotSmallRadius = 15;
// A combined transform's scale this close to 1 leaves the shift alone; one this close to 0 is
// not divided by.
constexpr double kTextShadowScaleSlack = 0.005;
constexpr double kTextShadowTinyScale = 0.001;

// The user matrix (when active), then the moves by the shift, the pivot (when active) and the
// origin.
AffineTransform placedTextShadowTransform(const CLVShadow &shadow, Point shift, Point pivot, Point origin)
{
    // One flag governs both matrix and pivot: with the matrix off the pivot is dropped too,
    // leaving only shift and origin.
    const bool active = shadow.shadowAffineMatrixActive();
    AffineTransform transform = active ? shadow.shadowTransformStruct() : AffineTransform::identity();
    // These moves all come after the matrix, so it neither scales nor turns them, and one
    // translation by their sum equals three in a row.
    const Point move = shift + (active ? pivot : Point{}) + origin;
    transform.append(AffineTransform::translation(move.x, move.y));
    return transform;
}

// All four corners are mapped because a rotation or skew can bring any of them to an extreme: a 10
// x 4 layout turned by 90 degrees covers 4 x 10.
Rect textShadowLayoutBounds(const AffineTransform &transform, Size size)
{
    const Point corners[] = {transform.transformPoint({0, 0}), transform.transformPoint({size.width, 0}),
                             transform.transformPoint({0, size.height}),
                             transform.transformPoint({size.width, size.height})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point &corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// For the length of a scope the text area's bounds sit at the origin and its contents are the
// shadow's copy; whatever happens, both are put back.
class TextAreaShadowSwap {
public:
    // The old bounds and contents are read in the initialiser list, before the body overwrites
    // them. The area is held by reference and must outlive the swap.
    TextAreaShadowSwap(TextShadowArea &area, const Rect &bounds, const AttributedText &contents)
        : area_(area), bounds_(area.textHiddenBounds()), contents_(area.textShadowContents())
    {
        area_.setTextHiddenBounds(bounds);
        area_.setTextShadowContents(contents);
    }
    ~TextAreaShadowSwap()
    {
        area_.setTextHiddenBounds(bounds_);
        area_.setTextShadowContents(contents_);
    }
    // A copy would put the saved values back a second time, at a moment of its own, so copying is
    // ruled out.
    TextAreaShadowSwap(const TextAreaShadowSwap &) = delete;
    TextAreaShadowSwap &operator=(const TextAreaShadowSwap &) = delete;

private:
    TextShadowArea &area_;
    Rect bounds_;
    AttributedText contents_;
};

// The storage's text is put back when the scope ends, when it was changed.
class TextStorageColorRestore {
public:
    // The text is saved on construction, so this must exist before the storage is recoloured.
    explicit TextStorageColorRestore(TextShadowStorage &storage) : storage_(storage), saved_(storage.storageText()) {}
    ~TextStorageColorRestore() { storage_.setStorageText(saved_); }
    TextStorageColorRestore(const TextStorageColorRestore &) = delete;
    TextStorageColorRestore &operator=(const TextStorageColorRestore &) = delete;

private:
    TextShadowStorage &storage_;
    AttributedText saved_;
};

// The transform is undone by restoring the graphics state rather than by its inverse, which a
// singular user matrix would not have.
template <class Draw>
void drawUnderTextShadowTransform(GraphicsContext &context, const AffineTransform &transform, Draw &&draw)
{
    context.saveGraphicsState();
    context.concatTransform(transform);
    draw();
    context.restoreGraphicsState();
}

} // namespace

Point pivotPointWithFirstFontSize(const CLVShadow &shadow, std::optional<double> firstFontSize)
{
    // Without a first font there is no size to scale by, and the pivot stays at the text's origin.
    if (!firstFontSize)
        return {};
    const double size = *firstFontSize;
    const double radius = size > kTextPivotSmallestFontSize ? kTextPivotFontSizeFactor * size : kTextPivotSmallRadius;
    // For size 12, fraction 0.5 and angle 90 the radius is 60, the direction is -90 degrees and
    // the pivot is (0, -30).
    const double phi = -radiansFromDegrees(shadow.shadowPivotAngleDegrees());
    return Point{std::cos(phi), std::sin(phi)} * (shadow.shadowPivotRadiusFraction() * radius);
}

AffineTransform directDrawTextShadowTransform(const CLVShadow &shadow, const Rect &rect,
                                              std::optional<double> firstFontSize,
                                              const std::optional<AffineTransform> &combinedTransforms)
{
    Point shift = shadow.shadowShift();
    if (combinedTransforms) {
        const AffineTransform &k = *combinedTransforms;
        // One scale outside the slack is enough for both axes to be divided. With m11 = 2 a shift
        // of 6 becomes 3, which the scale brings back to 6. The absolute values let a mirrored
        // scale of -1 through, which flips the shift's sign, while a quarter turn, whose diagonal
        // entries are about 0, leaves the shift alone.
        if (std::fabs(k.m11 - 1) > kTextShadowScaleSlack || std::fabs(k.m22 - 1) > kTextShadowScaleSlack) {
            if (std::fabs(k.m11) > kTextShadowTinyScale)
                shift.x /= k.m11;
            if (std::fabs(k.m22) > kTextShadowTinyScale)
                shift.y /= k.m22;
        }
    }
    return placedTextShadowTransform(shadow, shift, pivotPointWithFirstFontSize(shadow, firstFontSize), rect.origin);
}

AffineTransform boundsTextShadowTransform(const CLVShadow &shadow, const Rect &rect, std::optional<double> firstFontSize)
{
    return placedTextShadowTransform(shadow, shadow.shadowShift(), pivotPointWithFirstFontSize(shadow, firstFontSize),
                                     rect.origin);
}

bool applyShadowToText(const CLVShadow &shadow, CLVGraphic &textArea, int renderTarget)
{
    // False tells the caller that there is no saved state to restore.
    if (!GraphicsContext::current())
        return false;
    if (shadow.shadowMethod() == ShadowMethod::Bitmap)
        return setBitmapShadowFor(shadow, textArea, renderTarget);
    if (shadow.shadowMethod() == ShadowMethod::Vector) {
        // A graphic that does not offer the text area role gets no vector shadow.
        if (auto *area = textArea.role<TextShadowArea>())
            drawShadowToText(shadow, *area);
    }
    // The vector drawing has restored its own graphics state by now, so the caller has nothing to
    // undo.
    return false;
}

void drawShadowToText(const CLVShadow &shadow, TextShadowArea &textArea)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    // Contents and bounds are taken before any swap, since during one the area answers with the
    // shadow's copy and the moved bounds.
    const AttributedText shadowText = textArea.contentsInColor(shadowGraphicsColor(shadow));
    const Rect bounds = textArea.textHiddenBounds();
    const AffineTransform transform = directDrawTextShadowTransform(shadow, bounds, textArea.firstFontPointSize(),
                                                                    textArea.textCombinedTransforms());
    // The transform already ends with the move to the bounds' origin, so the layout inside it
    // starts at (0, 0).
    const Rect atOrigin{{0, 0}, bounds.size};
    drawUnderTextShadowTransform(*context, transform, [&] {
        // Overlines go under the glyphs and tab leaders over them. Each of these two gets its own
        // short swap; the glyphs need none, because they receive the shadow text as an argument.
        if (textArea.hasOverlines()) {
            TextAreaShadowSwap swap(textArea, atOrigin, shadowText);
            textArea.drawTextOverlines(*context, bounds.size);
        }
        if (!shadowText.text.isEmpty())
            textArea.drawTextGlyphs(*context, shadowText, bounds.size);
        if (textArea.anyTabLeaders()) {
            TextAreaShadowSwap swap(textArea, atOrigin, shadowText);
            textArea.drawTextTabLeaders(*context, bounds.size);
        }
    });
}

Rect shadowBoundsForText(const CLVShadow &shadow, const TextShadowArea &textArea)
{
    const Rect bounds = textArea.textHiddenBounds();
    return textShadowLayoutBounds(boundsTextShadowTransform(shadow, bounds, textArea.firstFontPointSize()), bounds.size);
}

AffineTransform transformForVectorShadowForText(const CLVShadow &shadow, const TextShadowArea &textArea)
{
    const Rect bounds = textArea.textHiddenBounds();
    const bool active = shadow.shadowAffineMatrixActive();
    // Moving the origin to (0, 0) first makes the matrix act about the text's corner. With bounds
    // at (100, 50), a matrix that doubles, shift (3, 4) and no pivot, that corner lands on (103,
    // 54). With the matrix off, the two origin moves cancel and only the shift is left.
    AffineTransform transform = AffineTransform::translation(-bounds.origin.x, -bounds.origin.y);
    if (active)
        transform.append(shadow.shadowTransformStruct());
    const Point move = bounds.origin + shadow.shadowShift()
                       + (active ? pivotPointWithFirstFontSize(shadow, textArea.firstFontPointSize()) : Point{});
    transform.append(AffineTransform::translation(move.x, move.y));
    return transform;
}

AffineTransform aTransfWithContainer(const CLVShadow &shadow, const TextShadowContainer &container,
                                     const TextShadowStorage &storage)
{
    // The origin is left out here because the rotation has to come before it. Shift and pivot come
    // before the rotation, so they turn with the container.
    AffineTransform transform = placedTextShadowTransform(
        shadow, shadow.shadowShift(), pivotPointWithFirstFontSize(shadow, storage.firstFontPointSize()), {});
    transform.append(AffineTransform::rotationDegrees(container.containerDegrees()));
    const Point origin = container.containerRect().origin;
    transform.append(AffineTransform::translation(origin.x, origin.y));
    return transform;
}

Rect boundsRectForTextContainer(const CLVShadow &shadow, const TextShadowContainer &container,
                                const TextShadowStorage &storage)
{
    return textShadowLayoutBounds(aTransfWithContainer(shadow, container, storage), container.containerRect().size);
}

void applyShadowToTextStorage(const CLVShadow &shadow, TextShadowContainer &container, TextShadowStorage &storage)
{
    if (shadow.shadowMethod() == ShadowMethod::Vector)
        drawShadowToTextStor(shadow, container, storage);
}

void drawShadowToTextStor(const CLVShadow &shadow, TextShadowContainer &container, TextShadowStorage &storage)
{
    GraphicsContext *context = GraphicsContext::current();
    // Storage without a first font has nothing to shadow, so its text is not touched.
    if (!context || !storage.firstFontPointSize())
        return;
    const AffineTransform transform = aTransfWithContainer(shadow, container, storage);
    const GraphicsColor color = shadowGraphicsColor(shadow);
    // Declared outside the branch so that it lives until the glyphs are drawn; inside, the colours
    // would be undone too early. It stays empty when the container can cache.
    std::optional<TextStorageColorRestore> restore;
    if (!container.canCache()) {
        restore.emplace(storage);
        const std::optional<double> strokeWidth = storage.firstStrokeWidth();
        // The sign of the stroke width picks the colours: none or 0 sets the foreground, -3 sets
        // foreground and stroke, 3 sets the stroke alone.
        if (!strokeWidth || *strokeWidth == 0)
            storage.setShadowColors(color, true, false);
        else if (*strokeWidth < 0)
            storage.setShadowColors(color, true, true);
        else
            storage.setShadowColors(color, false, true);
    }
    drawUnderTextShadowTransform(*context, transform, [&] { container.drawGlyphs(*context, {0, 0}, storage, color); });
}

} // namespace velloran
