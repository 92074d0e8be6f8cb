// What groups ask of the kinds and services built above the graphic core: a text area's
// containing shape, a path's crossover, the canvas's selection and the stitching of image tiles.
// Kinds take the role beside CLVGraphic and groups ask role<R>(); the canvas takes its role beside
// GraphicViewHost and answers it from asCanvasSelectionHost(). The image subsystem installs the tiling functions at start-up.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Types.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVGraphic;

// A text area that fills the outline of another graphic.
class TextContainmentRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextContainment;

    // The shape whose outline the text fills; none when the text stands alone.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> containingGraphic() const = 0;
    // That shape's tag text as stored; empty when the text stands alone.
    [[nodiscard]] virtual QString containingGraphicTagString() const = 0;
    // Ties the text to its shape (the canvas does so when it puts a copy of the pair in place).
    virtual void setContainingGraphicO(const std::shared_ptr<CLVGraphic> &graphic) = 0;
    virtual void setContainingGraphicTagString(const QString &tagString) = 0;
    // Flows the text again now (only marks it while it is being edited).
    virtual void purgeReflow() = 0;

protected:
    ~TextContainmentRole() = default;
};

// A graphic that carries crossover settings (jumpers where other paths cross it).
class CrossOverRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::CrossOver;

    [[nodiscard]] virtual bool activeCrossOver() const = 0;
    // Active and widening the drawn bounds: the canvas keeps such graphics on a list of its own.
    [[nodiscard]] virtual bool crossOverHasActiveBounds() const = 0;

protected:
    ~CrossOverRole() = default;
};

// The canvas's selection, as group commands change it.
class CanvasSelectionHost {
public:
    virtual void clearSelection() = 0;
    // Adds the graphic to the selection.
    virtual void selectGraphic(const std::shared_ptr<CLVGraphic> &graphic) = 0;

protected:
    ~CanvasSelectionHost() = default;
};

// An image graphic whose bitmap can be replaced by one stitched from its tile group.
class ImageReplacementRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::ImageReplacement;

    // Takes the image in place of the bitmap, keeping the origin of the geometric bounds.
    virtual void replaceImage(QImage image) = 0;

protected:
    ~ImageReplacementRole() = default;
};

// The image subsystem's tile stitching, handed to a document in its services
// (DocumentServices::imageTiling) and by value to the readers that stitch on a loading thread.
// Empty functions: nothing is stitched.
struct ImageTilingFunctions {
    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;
    // Sorts the images by position and takes out the next group of tiles that fill rows of equal
    // length edge to edge, in row order, with the number of tiles per row; none when fewer than
    // two images or no group is left. Each call takes its group out of the list.
    std::function<std::optional<GraphicList>(GraphicList &images, Index *tilesPerRow)> nextImageTileGroup;
    // One image stitched from the group; a null image when the tiles cannot be stitched.
    std::function<QImage(const GraphicList &tileGroup, Index tilesPerRow)> imageFromTileGroup;
};


} // namespace velloran
