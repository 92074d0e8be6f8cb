// Mesh shadings read into coloured triangles: the four layouts from hand-made streams, edge
// sharing of patches, data cut short, and the picture of a triangle.
#include "formats/pdf/PdfColorSpaces.h"
#include "formats/pdf/PdfMeshShadings.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

TEST(PdfMeshShadings, layoutsReadIntoTriangles)
{
    const std::unique_ptr<PdfDocument> doc = PdfDocument::empty();
    const QByteArray common = " /BitsPerCoordinate 8 /BitsPerComponent 8 /ColorSpace /DeviceRGB"
                              " /Decode [0 255 0 255 0 1 0 1 0 1]";
    // Type 4: a triangle, then one sharing its last edge (flag 1): two triangles.
    const PdfObject free = doc->newStream(doc->parseObject("<< /ShadingType 4 /BitsPerFlag 8" + common + " >>"),
                                          bytes({0, 0, 0, 255, 0, 0, 0, 100, 0, 0, 255, 0, 0, 0, 100, 0, 0, 255,
                                                 1, 100, 100, 255, 255, 0}));
    // Type 5: two rows of two vertices: one quadrilateral, two triangles.
    const PdfObject lattice = doc->newStream(doc->parseObject("<< /ShadingType 5 /VerticesPerRow 2" + common + " >>"),
                                             bytes({0, 0, 255, 0, 0, 10, 0, 0, 255, 0, 0, 10, 0, 0, 255, 10, 10, 9, 9, 9}));
    // Type 6: a patch, then one sharing its second edge (flag 1): 2 × 16 × 16 × 2 triangles.
    QByteArray coons = bytes({0});
    for (const int xy : {0, 0, 0, 3, 0, 6, 0, 9, 3, 9, 6, 9, 9, 9, 9, 6, 9, 3, 9, 0, 6, 0, 3, 0})
        coons.append(char(xy));
    coons += bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});
    coons += bytes({1});
    for (const int xy : {3, 18, 6, 18, 9, 18, 18, 18, 18, 15, 18, 12, 18, 9, 15, 9})
        coons.append(char(xy));
    coons += bytes({0, 0, 0, 255, 255, 255});
    const PdfObject patches = doc->newStream(doc->parseObject("<< /ShadingType 6 /BitsPerFlag 8" + common + " >>"), coons);

    const auto rgb = CLVColorSpace::sRGB();
    const auto freeTriangles = pdfMeshTriangles(free, *rgb);
    ASSERT_TRUE(freeTriangles);
    ASSERT_EQ(freeTriangles->size(), 2u);
    // (vb, vc, new): the second starts at the first's second vertex.
    EXPECT_EQ((*freeTriangles)[1].corners[0].point, (Point{100, 0}));
    EXPECT_EQ((*freeTriangles)[1].corners[2].point, (Point{100, 100}));
    EXPECT_NEAR((*freeTriangles)[1].corners[2].rgb[1], 1.0, 1e-9);

    const auto latticeTriangles = pdfMeshTriangles(lattice, *rgb);
    ASSERT_TRUE(latticeTriangles);
    EXPECT_EQ(latticeTriangles->size(), 2u);

    const auto patchTriangles = pdfMeshTriangles(patches, *rgb);
    ASSERT_TRUE(patchTriangles);
    EXPECT_EQ(patchTriangles->size(), 2u * 16 * 16 * 2);
    // The second patch starts on the first's second edge: its first corner is the first's
    // corner (0, 9), whose colour (the first's second, green) it takes.
    const PdfMeshTriangle &first = (*patchTriangles)[16 * 16 * 2];
    EXPECT_EQ(first.corners[0].point, (Point{0, 9}));
    EXPECT_NEAR(first.corners[0].rgb[1], 1.0, 1e-9);

    // Cut short, an unknown type, or bits the format does not have: no mesh.
    EXPECT_FALSE(pdfMeshTriangles(doc->newStream(doc->parseObject("<< /ShadingType 4 /BitsPerFlag 8" + common + " >>"),
                                                 bytes({0, 0, 0, 255})), *rgb));
    EXPECT_FALSE(pdfMeshTriangles(doc->newStream(doc->parseObject("<< /ShadingType 2" + common + " >>"), bytes({0})), *rgb));
    EXPECT_FALSE(pdfMeshTriangles(doc->newStream(doc->parseObject("<< /ShadingType 4 /BitsPerFlag 3" + common + " >>"),
                                                 bytes({0, 0, 0, 255})), *rgb));
}

TEST(PdfMeshShadings, aTriangleIsDrawnWithItsCornersColours)
{
    PdfMeshTriangle triangle{{PdfMeshVertex{{0, 0}, {1, 0, 0}}, PdfMeshVertex{{100, 0}, {0, 1, 0}},
                              PdfMeshVertex{{0, 100}, {0, 0, 1}}}};
    const auto picture = pdfMeshPicture({triangle}, AffineTransform::identity(), Rect{-1000, -1000, 2000, 2000}, 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image.size(), QSize(100, 100));
    EXPECT_EQ(picture->rect, (Rect{0, 0, 100, 100}));
    EXPECT_GT(qRed(picture->image.pixel(1, 1)), 240);    // by the red corner
    EXPECT_GT(qGreen(picture->image.pixel(97, 1)), 220); // by the green one
    EXPECT_EQ(qAlpha(picture->image.pixel(90, 90)), 0);  // outside the triangle
    // Only the area asked for is drawn; an area away from the mesh gives nothing.
    EXPECT_EQ(pdfMeshPicture({triangle}, AffineTransform::identity(), Rect{0, 0, 50, 50}, 1)->image.size(), QSize(50, 50));
    EXPECT_FALSE(pdfMeshPicture({triangle}, AffineTransform::identity(), Rect{500, 500, 10, 10}, 1));
    EXPECT_NEAR(pdfMeshMeanColor({triangle})->components[0], 1.0 / 3, 1e-9);
}

} // namespace
} // namespace velloran
