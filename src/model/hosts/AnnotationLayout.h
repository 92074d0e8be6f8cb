// The laid-out state of a path's annotation: the text storages (one for a box, one per character
// for contour text) with their placement on the path, and what drawing, bounds, exports and the
// conversion to outlines read of it. The model keeps the annotation's data (CLVAnnotation,
// model/path/) and cannot see the text system; the text library (src/text/annotation/) implements
// this and installs the factory at start-up beside the other text classes. Without a factory,
// as in model-only tests, an annotation lays out nothing and covers no area.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QFont>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAnnotation;
class CLVColorModification;
class CLVShadow;
class GraphicsContext;

// What a layout pass needs of the host path.
struct AnnotationHostPath {
    BezierPath path;
    bool closed = false;
    bool selected = false;
};

// What drawing needs besides: whether it goes to the screen with adornments on (the hook-up line
// and the selection fill are drawn only then) and the handle size for the tag point.
struct AnnotationDrawingFacts {
    bool screen = false;
    bool adornments = false;
    double handleHalfWidth = 3;
    // The screen's adornments take the theme's colours of a main window or of another.
    bool windowIsMain = true;
    // The annotation's shadow as this pass shows it (through the pass's colour modification);
    // none while it is off, and in outline mode.
    std::shared_ptr<const CLVShadow> shadow;
};

class AnnotationLayout {
public:
    virtual ~AnnotationLayout() = default;

    // Lays the annotation's text out afresh along the path (the annotation is in use).
    virtual void layOut(CLVAnnotation &annotation, const AnnotationHostPath &host) = 0;
    // Places the typeset storages on the path again without typesetting.
    virtual void position(CLVAnnotation &annotation, const AnnotationHostPath &host) = 0;
    // Forgets every storage.
    virtual void clear() = 0;
    [[nodiscard]] virtual bool hasStores() const = 0;
    // How many characters of contour text the last pass left out past the character limit.
    [[nodiscard]] virtual Index charactersLeftOut() const = 0;
    virtual void move(Point vector) = 0;
    [[nodiscard]] virtual Rect enclosingRect() const = 0;
    [[nodiscard]] virtual Rect exactEnclosingRect() const = 0;
    // The path point of the first block; none when nothing is laid out.
    [[nodiscard]] virtual std::optional<Point> firstPathPoint() const = 0;
    // The end of the last block along its turn; none when nothing is laid out.
    [[nodiscard]] virtual std::optional<Point> lastBlockEnd() const = 0;
    // The glyphs (and, on screen, the hook-up line) into the context in document coordinates.
    virtual void draw(CLVAnnotation &annotation, const AnnotationHostPath &host, GraphicsContext &context,
                      const AnnotationDrawingFacts &facts) = 0;
    // The glyph outlines in document coordinates, each glyph one path; strokes of the text
    // (a positive stroke width) come as outlines to stroke, told by the flag.
    struct GlyphOutline {
        BezierPath path;
        bool filled = true;
        bool stroked = false;
        double lineWidth = 0;
        Index characterIndex = 0;
        // The glyph's own colours: the text colour (black without one), the stroke colour (the
        // text colour without one).
        std::optional<Color> fillColor;
        std::optional<Color> strokeColor;
    };
    [[nodiscard]] virtual std::vector<GlyphOutline> glyphOutlines(CLVAnnotation &annotation) = 0;

    // What the SVG and DXF writers read.
    [[nodiscard]] virtual std::vector<SvgAnnotationCharacter> characters() = 0;
    [[nodiscard]] virtual std::vector<SvgAnnotationLine> lines() = 0;
    [[nodiscard]] virtual Rect containerRect() const = 0;
    [[nodiscard]] virtual double containerDegrees() const = 0;
    // The text of each storage, in order (one character each for contour text).
    [[nodiscard]] virtual std::vector<AttributedText> storeTexts() const = 0;
    // Minus the path's direction at the first block, in degrees; 0 when nothing is laid out.
    [[nodiscard]] virtual double firstPathTangentDegrees() const = 0;
    // Where the first glyph of the text lies when it is laid in a box of the width (container
    // coordinates); none without text.
    [[nodiscard]] virtual std::optional<Point> firstGlyphLocationForWidth(const AttributedText &text, double width) = 0;

    // The text system's fonts, for the text commands on the annotation: the one font Copy Font
    // keeps for the program (none until a font is copied) and the next heavier or lighter style
    // of a font's family (none at either end).
    [[nodiscard]] virtual std::optional<QFont> copiedFont() const = 0;
    virtual void copyFont(const QFont &font) = 0;
    [[nodiscard]] virtual std::optional<QFont> fontOfOtherWeight(const QFont &font, bool heavier) const = 0;
};

using AnnotationLayoutFactory = std::unique_ptr<AnnotationLayout> (*)();
// Installed once at start-up by the text library.
void setAnnotationLayoutFactory(AnnotationLayoutFactory factory);
// A fresh laid-out state; none before the factory is installed.
[[nodiscard]] std::unique_ptr<AnnotationLayout> makeAnnotationLayout();

} // namespace velloran
