// What text shadows need of the text system, which lives above the model: a text area gives its
// first font size, bounds, combined transforms, a copy of its contents in one colour and the
// drawing of glyphs, overlines and tab leaders; an annotation gives, per laid-out text storage,
// its container's rectangle, rotation and caching, and the drawing of its glyphs in a colour.
// The text kinds implement these; text shadows are drawn through them.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

#include <optional>

namespace velloran {

class GraphicsContext;

class TextShadowArea : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextShadowArea;
    // The point size of the first character's font: none for empty text, 0 when the first
    // character has no font.
    [[nodiscard]] virtual std::optional<double> firstFontPointSize() const = 0;
    [[nodiscard]] virtual Rect textHiddenBounds() const = 0;
    virtual void setTextHiddenBounds(const Rect &bounds) = 0;
    [[nodiscard]] virtual std::optional<AffineTransform> textCombinedTransforms() const = 0;
    [[nodiscard]] virtual AttributedText textShadowContents() const = 0;
    virtual void setTextShadowContents(const AttributedText &contents) = 0;
    // A copy of the contents whose every character has the colour as its foreground.
    [[nodiscard]] virtual AttributedText contentsInColor(const GraphicsColor &color) const = 0;
    [[nodiscard]] virtual bool hasOverlines() const = 0;
    [[nodiscard]] virtual bool anyTabLeaders() const = 0;
    // The text laid out in a container of the size, its glyphs drawn at the origin.
    virtual void drawTextGlyphs(GraphicsContext &context, const AttributedText &text, Size container) = 0;
    // The overlines and tab leaders of the current contents within the current bounds.
    virtual void drawTextOverlines(GraphicsContext &context, Size container) = 0;
    virtual void drawTextTabLeaders(GraphicsContext &context, Size container) = 0;

protected:
    ~TextShadowArea() = default;
};

// One laid-out text storage of an annotation.
class TextShadowStorage {
public:
    // None for an empty storage; 0 when the first character has no font.
    [[nodiscard]] virtual std::optional<double> firstFontPointSize() const = 0;
    // The stroke width of the first character: none when it has none. Negative strokes and
    // fills, positive only strokes (outlined text).
    [[nodiscard]] virtual std::optional<double> firstStrokeWidth() const = 0;
    [[nodiscard]] virtual AttributedText storageText() const = 0;
    virtual void setStorageText(const AttributedText &text) = 0;
    // Sets the colour over the whole text as its foreground colour, its stroke colour or both.
    virtual void setShadowColors(const GraphicsColor &color, bool foreground, bool stroke) = 0;

protected:
    ~TextShadowStorage() = default;
};

class TextShadowContainer {
public:
    [[nodiscard]] virtual Rect containerRect() const = 0;
    [[nodiscard]] virtual double containerDegrees() const = 0;
    [[nodiscard]] virtual bool canCache() const = 0;
    // The storage's glyphs at the point, in the shadow colour where the container colours them
    // itself.
    virtual void drawGlyphs(GraphicsContext &context, Point at, TextShadowStorage &storage,
                            const GraphicsColor &shadowColor) = 0;

protected:
    ~TextShadowContainer() = default;
};

} // namespace velloran
