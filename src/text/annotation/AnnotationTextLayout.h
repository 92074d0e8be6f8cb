// The laid-out state of an annotation (model/hosts/AnnotationLayout.h): one CLVAnnoContainer per
// block, a single block typeset on its own for the box formats and "Along", one block per
// character for the contour formats, each character's typesetting shared (see Typeset).
#pragma once

#include "model/hosts/AnnotationLayout.h"
#include "text/annotation/CLVAnnoContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <QImage>
#include <QPainterPath>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class AnnotationTextLayout final : public AnnotationLayout {
public:
    // One text typeset by its own storage, layout manager and container. A box block owns its
    // typesetting; a contour block's character is typeset once and shared by every block of the
    // same character and attributes (in any annotation of the thread), which only reads it.
    struct Typeset {
        explicit Typeset(const AttributedText &text);
        // The manager observes the storage, so it goes first.
        std::unique_ptr<TextStorage> storage;
        std::unique_ptr<TextLayoutManager> manager;
        std::shared_ptr<CLVAnnoContainer> container;
        // A contour character's advance (its glyph's width and a point), the line height the
        // typesetter asked for and the font's descender.
        double width = 0;
        double heightRequested = 0;
        double decender = 0;
        // The single glyph's outline and style, made on first use: none when the glyph cannot be
        // cached (canCache false) or was not asked for yet (glyphTried false).
        std::shared_ptr<const CLVAnnoContainer::GlyphCache> glyph;
        bool glyphTried = false;
        bool canCache = true;
        // Typesets a contour character alone and measures it.
        void typesetCharacter();
    };
    struct Block {
        // A box block: its own typesetting, laid into its own container.
        explicit Block(const AttributedText &text);
        // A contour block: the shared typesetting of its character, a container of its own for
        // where it sits on the path.
        Block(std::shared_ptr<Typeset> shared, const AttributedText &text);
        Block(const Block &) = delete;
        Block &operator=(const Block &) = delete;
        std::shared_ptr<Typeset> typeset;
        // Where the block sits on the path: the typesetting's own container for a box block, the
        // block's own (held in it, one allocation for both) for a contour block.
        CLVAnnoContainer *container = nullptr;
        // A contour block's character (one UTF-16 unit) and its attributes as the annotation's
        // text holds them.
        QChar character;
        std::shared_ptr<const TextRunAttributes> attributes;
        // The block's container is sized for its glyph; a new character clears it.
        bool sized = false;
        [[nodiscard]] bool ownsTypesetting() const { return container == typeset->container.get(); }
        [[nodiscard]] TextStorage &storage() const { return *typeset->storage; }
        [[nodiscard]] TextLayoutManager &manager() const { return *typeset->manager; }
        // The container the layout manager lays the text into, which its queries name.
        [[nodiscard]] CLVAnnoContainer &typesetContainer() const { return *typeset->container; }
        // The block's text: its own character for a contour block.
        [[nodiscard]] AttributedText text() const;
        // Replaces the text and forgets what the container cached of the old one.
        void setText(const AttributedText &text);

    private:
        std::optional<CLVAnnoContainer> placement_;
    };

    void layOut(CLVAnnotation &annotation, const AnnotationHostPath &host) override;
    void position(CLVAnnotation &annotation, const AnnotationHostPath &host) override;
    void clear() override
    {
        blocks_.clear();
        enclosing_ = exact_ = kZeroRect;
        dropGlyphRuns();
    }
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

    [[nodiscard]] std::optional<QFont> copiedFont() const override;
    void copyFont(const QFont &font) override;
    [[nodiscard]] std::optional<QFont> fontOfOtherWeight(const QFont &font, bool heavier) const override;

    [[nodiscard]] const std::vector<std::unique_ptr<Block>> &blocks() const { return blocks_; }
    [[nodiscard]] Index charactersLeftOut() const override { return leftOut_; }

    // Contour text is drawn from glyph runs kept between paints: the cached glyphs of all blocks
    // that share a style, each turned into place in document coordinates, painted in one go. A
    // block whose glyph cannot be cached is drawn by its own layout manager. The runs are made by
    // the first drawing after a layout pass or a placement and dropped by the next one. (One
    // outline per glyph, not one for the run: the raster painter fills a wide outline of many
    // small figures several times slower than the figures one by one.)
    // Each glyph is the shared outline of its character in its block's container, which says
    // where it goes (so that a thousand copies of a letter hold one outline, and a move moves
    // the containers alone).
    struct PlacedGlyph {
        QPainterPath outline;
        const CLVAnnoContainer *container = nullptr;
    };
    struct GlyphRun {
        std::vector<PlacedGlyph> glyphs;
        std::optional<GraphicsColor> fill;
        std::optional<GraphicsColor> stroke;
        double lineWidth = 0;
    };
    [[nodiscard]] const std::optional<std::vector<GlyphRun>> &glyphRuns() const { return runs_; }

private:
    // A block as the vector text shadow sees it (model/hosts/TextShadowHosts.h).
    struct ShadowBlock;

    void boxLayout(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void contourLayout(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void prepTextStores(const AttributedText &text);
    void placeBlocks(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void computeEnclosingRectangles(CLVAnnotation &annotation, const AnnotationHostPath &host);
    void drawBlockUnderlay(CLVAnnotation &annotation, Block &block, Index globalLocation, GraphicsContext &context,
                           const std::optional<GraphicsColor> &selectionFill);
    void drawBlockGlyphs(Block &block, GraphicsContext &context);
    // Fills the block's glyph cache when it can have one; false when the block is drawn by its
    // layout manager.
    bool cacheBlockGlyph(Block &block);
    void makeGlyphRuns();
    void dropGlyphRuns()
    {
        runs_.reset();
        managerDrawnBlocks_.clear();
        silhouette_.reset();
        picture_.reset();
        unpicturedPlace_.reset();
    }
    [[nodiscard]] const std::vector<QPainterPath> &silhouette();
    void paintGlyphRuns(GraphicsContext &context);

    std::vector<std::unique_ptr<Block>> blocks_;
    Rect enclosing_;
    Rect exact_;
    Index leftOut_ = 0;
    std::optional<std::vector<GlyphRun>> runs_;
    std::vector<std::size_t> managerDrawnBlocks_;
    // Every glyph in one outline, for a vector shadow.
    std::optional<std::vector<QPainterPath>> silhouette_;
    Rect runBounds_;
    // The filled runs as the screen last showed them, in its pixels: while the scale and the
    // fraction of a pixel where the text falls stay the same (scrolling, redrawing, moving by
    // whole pixels), a redraw copies the picture instead of filling every glyph again. Held
    // within a budget for the whole program.
    struct RunPicture {
        QImage image;
        Point documentOrigin;
        double scaleX = 0;
        double scaleY = 0;
        Point pixelFraction;
        ~RunPicture();
    };
    std::unique_ptr<RunPicture> picture_;
    // Where the runs were last filled without a picture: a picture is made only when a second
    // paint falls in the same place, so that a zoom in progress fills the glyphs and keeps none.
    struct PicturePlace {
        Point documentOrigin;
        double scaleX = 0;
        double scaleY = 0;
        Point pixelFraction;
    };
    std::optional<PicturePlace> unpicturedPlace_;
};

// The theme's colours of the hook-up line from a path to its shifted text and of the fill under a
// selected path's text; without a theme their named colours (with "_Not_Main" for a window that
// is not main), else the built-in ones.
inline constexpr Index kThemeAnnotationHookupColor = 54;     // "CLV_Annotation_Hookup"
inline constexpr Index kThemeAnnotationSelectionColor = 55;  // "CLV_Annotation_Selection"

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
