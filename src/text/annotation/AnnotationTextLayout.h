// The laid-out state of an annotation (model/hosts/AnnotationLayout.h): one text storage with one
// layout manager and one CLVAnnoContainer per block, a single block for the box formats and
// "Along", one block per character for the contour formats.
#pragma once

#include "model/hosts/AnnotationLayout.h"
#include "text/annotation/CLVAnnoContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <memory>
#include <vector>

namespace velloran {

class AnnotationTextLayout final : public AnnotationLayout {
public:
    struct Block {
        explicit Block(const AttributedText &text);
        // The manager observes the storage, so it goes first.
        std::unique_ptr<TextStorage> storage;
        std::unique_ptr<TextLayoutManager> manager;
        std::shared_ptr<CLVAnnoContainer> container;
        // The block's glyph is typeset and its container sized for it; a new character clears it.
        bool typeset = false;
        // Replaces the storage's contents and forgets what the container cached of the old ones.
        void setText(const AttributedText &text);
    };

    void layOut(CLVAnnotation &annotation, const AnnotationHostPath &host) override;
    void position(CLVAnnotation &annotation, const AnnotationHostPath &host) override;
    void clear() override { blocks_.clear(); enclosing_ = exact_ = kZeroRect; }
    [[nodiscard]] bool hasStores() const override { return !blocks_.empty(); }
    void move(Point vector) override;
    [[nodiscard]] Rect enclosingRect() const override { return enclosing_; }
    [[nodiscard]] Rect exactEnclosingRect() const override { return exact_; }
    [[nodiscard]] std::optional<Point> firstPathPoint() const override;
    [[nodiscard]] std::optional<Point> lastBlockEnd() const override;
    void draw(CLVAnnotation &annotation, const AnnotationHostPath &host, GraphicsContext &context,
              const AnnotationDrawingFacts &facts) override;
    [[nodiscard]] std::vector<GlyphOutline> glyphOutlines(CLVAnnotation &annotation) override;
    [[nodiscard]] std::vector<SvgAnnotationCharacter> characters() override;
    [[nodiscard]] std::vector<SvgAnnotationLine> lines() override;
    [[nodiscard]] Rect containerRect() const override;
    [[nodiscard]] double containerDegrees() const override;
    [[nodiscard]] std::vector<AttributedText> storeTexts() const override;
    [[nodiscard]] double firstPathTangentDegrees() const override;
    [[nodiscard]] std::optional<Point> firstGlyphLocationForWidth(const AttributedText &text, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Block>> &blocks() const { return blocks_; }
    [[nodiscard]] Index charactersLeftOut() const override { return leftOut_; }

private:
    void boxLayout(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void contourLayout(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void prepTextStores(const AttributedText &text);
    void placeBlocks(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void computeEnclosingRectangles(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void drawBlock(CLVAnnotation &annotation, Block &block, Index globalLocation, GraphicsContext &context,
                   bool selectionFill, bool useCache);

    std::vector<std::unique_ptr<Block>> blocks_;
    Rect enclosing_;
    Rect exact_;
    Index leftOut_ = 0;
};

// Installs the factory that gives every annotation this laid-out state.
void installAnnotationTextLayout();

// The point and direction at a running length along a path, as the layout places a block:
// position in percent of the length plus the running length, straight extensions off the ends of
// an open path, wrapping on a closed one; a path of no length gives its first point, direction 0.
struct AnnotationPathPoint {
    Point point;
    double direction = 0;
};
[[nodiscard]] AnnotationPathPoint annotationPointOnPath(const BezierPath &path, bool closed, double position,
                                                        double runningLength);

} // namespace velloran
