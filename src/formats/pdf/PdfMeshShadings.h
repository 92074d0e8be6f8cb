// Mesh shadings (PDF shading types 4 to 7, and function-based ones, type 1, cut into a mesh: free-form and lattice-form triangle meshes, Coons and
// tensor-product patch meshes) read into triangles of coloured vertices, and drawn into a
// picture over what they cover: the program has no fill that follows a mesh, so "sh" of a mesh
// paints that picture (clipped as any image), and a shading pattern of a mesh fills with its
// mean colour, the nearest flat fill. Patches are cut into a grid of 16 × 16 quadrilaterals of
// their surface, their colours blended across each from the corners.
//
// The stream's data is read as the format lays it out (flags, coordinates and components of
// the widths the dictionary gives, mapped through "Decode"; each vertex of a triangle mesh and
// each patch starting at a byte), no further than kPdfMeshMaximumBytes, into no more than
// kPdfMeshMaximumTriangles triangles.
#pragma once

#include "attributes/Color.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class PdfObject;

inline constexpr std::int64_t kPdfMeshMaximumBytes = std::int64_t(64) << 20;
inline constexpr std::size_t kPdfMeshMaximumTriangles = 2'000'000;

struct PdfMeshVertex {
    Point point;       // in the shading's space
    std::array<double, 3> rgb{};  // sRGB, 0 to 1
};

struct PdfMeshTriangle {
    std::array<PdfMeshVertex, 3> corners;
};

// The triangles of a mesh shading's stream in the colour space (none for another shading type,
// a dictionary that does not say how its data is laid out, or data that reads no triangle).
[[nodiscard]] std::optional<std::vector<PdfMeshTriangle>> pdfMeshTriangles(const PdfObject &shading,
                                                                           const CLVColorSpace &space);

// A function-based shading (type 1, a stream or a dictionary) as triangles: its domain cut into a
// grid of 64 × 64, mapped through its matrix, each vertex coloured by its function of two
// inputs; none when it does not read.
[[nodiscard]] std::optional<std::vector<PdfMeshTriangle>> pdfFunctionShadingTriangles(const PdfObject &shading,
                                                                                    const CLVColorSpace &space);

// The picture of the triangles carried onto the page by the transformation, drawn at `scale`
// pixels a point over `area` (the part of the page that can show, in page coordinates), and the
// rectangle it covers there; none when nothing of the mesh falls in the area.
struct PdfMeshPicture {
    QImage image;
    Rect rect;
};
[[nodiscard]] std::optional<PdfMeshPicture> pdfMeshPicture(const std::vector<PdfMeshTriangle> &triangles,
                                                           const AffineTransform &toPage, const Rect &area,
                                                           double scale);

class CLVDocument;
class CLVImage;

// A picture drawn for a fill (a mesh's, a turned lattice's) as an image graphic placed over the
// page rectangle it covers; none when it cannot be kept as an image.
[[nodiscard]] std::shared_ptr<CLVImage> pdfPictureImageGraphic(const QImage &picture, const Rect &placed,
                                                               CLVDocument *document);

// The mesh's picture as an image graphic placed over the rectangle it covers on the page.
[[nodiscard]] std::shared_ptr<CLVImage> pdfMeshImageGraphic(const std::vector<PdfMeshTriangle> &triangles,
                                                            const AffineTransform &toPage, const Rect &area,
                                                            CLVDocument *document);

// The mean colour of the triangles (each weighted by its area); none for no area.
[[nodiscard]] std::optional<Color> pdfMeshMeanColor(const std::vector<PdfMeshTriangle> &triangles);

} // namespace velloran
