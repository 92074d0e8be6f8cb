/*
 * Reads a library file into a document of its own, walks its elements depth first for pictures,
 * and paints these into the cells of a square grid. The number of pictures found sets the grid, so
 * gathering ends before painting starts. A file that fails to read gives an error text and no
 * image; a library without pictures gives neither.
 */
#include "library/LibraryThumbnail.h"

#include "library/CLVLibDocument.h"
#include "library/CLVLibElement.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/GraphicsContext.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace velloran {

namespace {

// The gap around each picture in its cell, as a fraction of the cell.
constexpr double kCellMarginFraction = 0.06;

// Holds the graphic by shared ownership but its element by plain pointer, so a picture must not
// outlive the document that was read.
struct ElementPicture {
    std::shared_ptr<CLVGraphic> graphic;
    // An icon graphic is fitted by its element; a stored graphic draws as a library record.
    CLVLibElement *iconOf = nullptr;
};

void gatherPictures(const CLVLibCollectionElement &collection, std::vector<ElementPicture> &pictures, int depth)
{
    // Collections nest as deep as the file says: a file that nests without end is cut off.
    constexpr int kMaximumDepth = 64;
    for (const std::shared_ptr<CLVLibElement> &element : collection.members()) {
        // The limit is tested before each element, so a nested collection that fills the last cell
        // also ends the walks above it.
        if (!element || int(pictures.size()) >= kLibraryThumbnailMaximumCells)
            return;
        // Tested before the class: a collection with an icon takes one cell and is not entered.
        if (element->iconLibElement()) {
            pictures.push_back({element->iconLibElement(), element.get()});
        } else if (element->elementClass() == LibElementClass::Graphic) {
            const auto &graphicElement = static_cast<const CLVLibGraphicElement &>(*element);
            std::shared_ptr<CLVGraphic> picture =
                graphicElement.graphicIconImage() ? graphicElement.graphicIconImage() : graphicElement.graphicElement();
            if (picture)
                pictures.push_back({std::move(picture), nullptr});
        } else if (element->elementClass() == LibElementClass::Collection && depth < kMaximumDepth) {
            gatherPictures(static_cast<const CLVLibCollectionElement &>(*element), pictures, depth + 1);
        }
    }
}

int gridSideFor(std::size_t pictures)
{
    if (pictures <= 1)
        return 1;
    return pictures <= 4 ? 2 : 3;
}

} // namespace

LibraryThumbnail libraryThumbnail(const QString &path, int size)
{
    LibraryThumbnail made;
    CLVLibDocument document(fileTypeForFileName(path));
    CLVError error;
    if (!document.readFromURL(path, &error)) {
        made.error = error.description();
        return made;
    }
    CLVLib &library = document.clvLib();
    // A read can return true and still leave the document marked as failed, so both are tested.
    if (document.readFailed()) {
        const CLVError failure = document.documentReadError();
        made.error = failure.description().isEmpty() ? QStringLiteral("the file holds no library") : failure.description();
        return made;
    }
    std::vector<ElementPicture> pictures;
    gatherPictures(library.libCollectionElement(), pictures, 0);
    if (pictures.empty() || size < 1)
        return made;

    const int side = gridSideFor(pictures.size());
    const double cell = double(size) / side;
    // Five pictures at size 256 give side 3, a cell of 85.33 and a margin of 5.12; tiny cells keep
    // a margin of 1.
    const double margin = std::max(1.0, cell * kCellMarginFraction);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Row by row: with side 3, picture 5 goes to column 2, row 1.
        const double x = double(int(i) % side) * cell;
        const double y = double(int(i) / side) * cell;
        const Rect rect{{x + margin, y + margin}, {cell - 2 * margin, cell - 2 * margin}};
        // A cell of 2 pixels or less has no room inside its margins and stays transparent.
        if (rect.size.width <= 0 || rect.size.height <= 0)
            continue;
        painter.save();
        painter.setClipRect(QRectF(x, y, cell, cell), Qt::IntersectClip);
        GraphicsContext context(painter);
        {
            const GraphicsContextScope scope(context);
            if (pictures[i].iconOf) {
                pictures[i].iconOf->fitIconIntoRect(rect);
                pictures[i].graphic->drawWithRect(rect, nullptr, 0);
            } else {
                pictures[i].graphic->drawLibRecordInRect(rect);
            }
        }
        painter.restore();
    }
    // The painter must let go of the image before it is moved out.
    painter.end();
    made.image = std::move(image);
    return made;
}

} // namespace velloran
