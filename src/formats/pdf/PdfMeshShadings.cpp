/*
 * Turns PDF shadings of types 1 and 4 to 7 into lists of RGB triangles, and such a list into a
 * picture, an image graphic or one mean colour. A mesh's dictionary is checked first, then its
 * stream is read bit by bit into vertices whose raw values become colours only in addTriangle.
 * Type 1 has no vertex data, so its function is sampled over a grid instead. Both paths fill a
 * MeshLayout, which must be complete before a vertex is read or coloured.
 */
#include "formats/pdf/PdfMeshShadings.h"

#include "attributes/ExportColorProfiles.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "formats/pdf/PdfShadingFunction.h"
#include "model/image/CLVImage.h"
#include "platform/BitmapImageRep.h"
#include "formats/pdf/reader/PdfObject.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The bits of the data, most significant first.
class MeshBitReader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit MeshBitReader(const QByteArray &data) : data_(data) {}

    // Bits left in a partly read byte still count as data, so the mesh readers align after each
    // record before asking again.
    [[nodiscard]] bool atEnd() const { return byte_ >= data_.size(); }

    // An item may start anywhere in a byte and run into the next: from 10110100, read(2) gives 2
    // and a following read(4) gives 13. Data ending inside an item gives none, and the bits
    // already taken are not given back.
    std::optional<std::uint64_t> read(int bits)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (byte_ >= data_.size())
                return std::nullopt;
            const auto b = std::uint8_t(data_[byte_]);
            value = (value << 1) | ((b >> (7 - bit_)) & 1U);
            if (++bit_ == 8) {
                bit_ = 0;
                ++byte_;
            }
        }
        return value;
    }

    // The next item starts at a byte.
    void align()
    {
        if (bit_ != 0) {
            bit_ = 0;
            ++byte_;
        }
    }

private:
    const QByteArray &data_;
    qsizetype byte_ = 0;
    int bit_ = 0;
};

// How the data is laid out and what its values mean.
struct MeshLayout {
    int type = 0;
    int coordinateBits = 0;
    int componentBits = 0;
    int flagBits = 0;
    int verticesPerRow = 0;
    int values = 0;  // colour values a vertex carries: 1 with a function, else the space's
    // Pairs of low and high: x at 0 and 1, y at 2 and 3, then one pair a value from index 4.
    std::vector<double> decode;
    std::optional<PdfFunctionEvaluator> function;
    const CLVColorSpace *space = nullptr;
};

// A vertex carries one value with a function, else one a colourant: a DeviceN space may have
// up to 32.
constexpr int kMeshMostValues = 32;

struct RawVertex {
    Point point;
    std::array<double, kMeshMostValues> values{};
};

// Raw 0 becomes `low` and the largest raw value `high`: with 8 bits over −100 to 100, raw 51 is
// 0.2 of the way, giving −60. The 64-bit case is apart because shifting by the full width is
// undefined.
double decoded(std::uint64_t raw, int bits, double low, double high)
{
    const double most = bits >= 64 ? 18446744073709551615.0 : double((std::uint64_t(1) << bits) - 1);
    return low + double(raw) * (high - low) / most;
}

bool readPoint(MeshBitReader &bits, const MeshLayout &layout, Point *point)
{
    const std::optional<std::uint64_t> x = bits.read(layout.coordinateBits);
    const std::optional<std::uint64_t> y = bits.read(layout.coordinateBits);
    if (!x || !y)
        return false;
    *point = {decoded(*x, layout.coordinateBits, layout.decode[0], layout.decode[1]),
              decoded(*y, layout.coordinateBits, layout.decode[2], layout.decode[3])};
    return true;
}

// Value i uses the pair at 4 + 2i, so the third component of an RGB mesh takes entries 8 and 9.
// The array is large enough because pdfMeshTriangles refuses more than kMeshMostValues.
bool readValues(MeshBitReader &bits, const MeshLayout &layout, std::array<double, kMeshMostValues> *values)
{
    for (int i = 0; i < layout.values; ++i) {
        const std::optional<std::uint64_t> raw = bits.read(layout.componentBits);
        if (!raw)
            return false;
        (*values)[std::size_t(i)] = decoded(*raw, layout.componentBits, layout.decode[std::size_t(4 + 2 * i)],
                                            layout.decode[std::size_t(5 + 2 * i)]);
    }
    return true;
}

// With a function, the first value is its input and the outputs become the colour's components. A
// failed evaluation or a colour the space rejects gives black, so the triangle keeps its place in
// the mesh.
std::array<double, 3> shownColor(const MeshLayout &layout, const std::array<double, kMeshMostValues> &values)
{
    std::vector<double> components(values.begin(), values.begin() + layout.values);
    if (layout.function) {
        components.assign(std::size_t(std::max(1, layout.function->outputs)), 0.0);
        if (!layout.function->evaluate(std::span<const double>(values.data(), 1), components))
            return {0, 0, 0};
    }
    const std::optional<Color> color = layout.space->colorWithComponents(components);
    if (!color)
        return {0, 0, 0};
    const GraphicsColor shown = graphicsColorFromColor(*color);
    return {std::clamp(shown.red, 0.0, 1.0), std::clamp(shown.green, 0.0, 1.0), std::clamp(shown.blue, 0.0, 1.0)};
}

PdfMeshVertex shownVertex(const MeshLayout &layout, const RawVertex &raw)
{
    return {raw.point, shownColor(layout, raw.values)};
}

// False means the limit is reached and nothing was added; the mesh readers then stop and keep what
// they have.
bool addTriangle(std::vector<PdfMeshTriangle> &out, const MeshLayout &layout, const RawVertex &a, const RawVertex &b,
                 const RawVertex &c)
{
    if (out.size() >= kPdfMeshMaximumTriangles)
        return false;
    out.push_back({{shownVertex(layout, a), shownVertex(layout, b), shownVertex(layout, c)}});
    return true;
}

// Holds the last triangle's corners and slides them by the flag. Vertices A to E with flags 0, 0,
// 0, 1, 2 give ABC, then BCD (the oldest corner dropped), then BDE (the first corner kept, the
// middle one dropped). A record cut short ends the mesh with the triangles so far.
void freeFormTriangles(MeshBitReader &bits, const MeshLayout &layout, std::vector<PdfMeshTriangle> &out)
{
    RawVertex va;
    RawVertex vb;
    RawVertex vc;
    int have = 0;
    while (!bits.atEnd()) {
        const std::optional<std::uint64_t> flag = bits.read(layout.flagBits);
        RawVertex v;
        if (!flag || !readPoint(bits, layout, &v.point) || !readValues(bits, layout, &v.values))
            return;
        bits.align();
        // With fewer than three corners held there is no edge to continue from, so the vertex is
        // taken whatever its flag.
        if (*flag == 0 || have < 3) {
            // A new triangle: this vertex and the next two.
            if (*flag == 0 && have >= 3)
                have = 0;
            (have == 0 ? va : have == 1 ? vb : vc) = v;
            if (++have == 3 && !addTriangle(out, layout, va, vb, vc))
                return;
            continue;
        }
        if (*flag == 1)
            va = vb;  // (vb, vc, new)
        // flag 2: (va, vc, new)
        vb = vc;
        vc = v;
        if (!addTriangle(out, layout, va, vb, vc))
            return;
    }
}

// Keeps two rows and splits each cell between them into two triangles: three rows of four vertices
// give 2 × 3 × 2 = 12. An incomplete last row adds nothing.
void latticeTriangles(MeshBitReader &bits, const MeshLayout &layout, std::vector<PdfMeshTriangle> &out)
{
    std::vector<RawVertex> previous;
    std::vector<RawVertex> row;
    while (!bits.atEnd()) {
        RawVertex v;
        if (!readPoint(bits, layout, &v.point) || !readValues(bits, layout, &v.values))
            return;
        bits.align();
        row.push_back(v);
        if (int(row.size()) < layout.verticesPerRow)
            continue;
        if (!previous.empty()) {
            for (std::size_t i = 0; i + 1 < row.size(); ++i) {
                if (!addTriangle(out, layout, previous[i], previous[i + 1], row[i]) ||
                    !addTriangle(out, layout, previous[i + 1], row[i + 1], row[i]))
                    return;
            }
        }
        previous = std::move(row);
        // A moved-from vector has unspecified contents, so it is emptied before the next row.
        row.clear();
    }
}

// A patch as a tensor-product surface: p[i][j], i along u, j along v, and the colours of its
// corners p00, p03, p33, p30.
struct Patch {
    Point p[4][4];
    std::array<double, kMeshMostValues> c[4];
};

Point mix(std::initializer_list<std::pair<double, Point>> terms)
{
    Point sum{0, 0};
    for (const auto &[k, p] : terms) {
        sum.x += k * p.x;
        sum.y += k * p.y;
    }
    return sum;
}

// The interior control points of a Coons patch as the tensor form has them.
void coonsInterior(Patch &q)
{
    // `p` is another name for q.p, not a copy; the order of the assignments is free because they
    // read boundary points and write interior ones. Each set of weights sums to 1 (−4 + 6 + 6 − 2
    // − 2 + 3 + 3 − 1 is 9 ninths), so the interior moves with the boundary. For an even grid
    // p[i][j] = (i, j), p[1][1] comes out at (1, 1).
    const auto &p = q.p;
    q.p[1][1] = mix({{-4.0 / 9, p[0][0]}, {6.0 / 9, p[0][1]}, {6.0 / 9, p[1][0]}, {-2.0 / 9, p[0][3]}, {-2.0 / 9, p[3][0]},
                     {3.0 / 9, p[3][1]}, {3.0 / 9, p[1][3]}, {-1.0 / 9, p[3][3]}});
    q.p[1][2] = mix({{-4.0 / 9, p[0][3]}, {6.0 / 9, p[0][2]}, {6.0 / 9, p[1][3]}, {-2.0 / 9, p[0][0]}, {-2.0 / 9, p[3][3]},
                     {3.0 / 9, p[3][2]}, {3.0 / 9, p[1][0]}, {-1.0 / 9, p[3][0]}});
    q.p[2][1] = mix({{-4.0 / 9, p[3][0]}, {6.0 / 9, p[3][1]}, {6.0 / 9, p[2][0]}, {-2.0 / 9, p[3][3]}, {-2.0 / 9, p[0][0]},
                     {3.0 / 9, p[0][1]}, {3.0 / 9, p[2][3]}, {-1.0 / 9, p[0][3]}});
    q.p[2][2] = mix({{-4.0 / 9, p[3][3]}, {6.0 / 9, p[3][2]}, {6.0 / 9, p[2][3]}, {-2.0 / 9, p[3][0]}, {-2.0 / 9, p[0][3]},
                     {3.0 / 9, p[0][2]}, {3.0 / 9, p[2][0]}, {-1.0 / 9, p[0][0]}});
}

// A bicubic Bézier surface: each point weighs the product of two cubic Bernstein terms, and the 16
// weights sum to 1. At the corners of the unit square a single weight is 1, so the surface passes
// through p00, p03, p33 and p30.
Point surfacePoint(const Patch &q, double u, double v)
{
    const auto basis = [](double t, int k) {
        const double s = 1 - t;
        switch (k) {
        case 0: return s * s * s;
        case 1: return 3 * t * s * s;
        case 2: return 3 * t * t * s;
        default: return t * t * t;
        }
    };
    Point sum{0, 0};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double w = basis(u, i) * basis(v, j);
            sum.x += w * q.p[i][j].x;
            sum.y += w * q.p[i][j].y;
        }
    }
    return sum;
}

// Samples 17 × 17 points and joins them into 16 × 16 cells of two triangles, 512 unless the limit
// comes first. The raw values are blended, not the colours, so a function is evaluated at the
// inner grid points too and its bends show within the patch.
bool patchTriangles(const Patch &q, const MeshLayout &layout, std::vector<PdfMeshTriangle> &out)
{
    constexpr int kCuts = 16;
    // Corners' colours: c[0] at (u 0, v 0), c[1] at (0, 1), c[2] at (1, 1), c[3] at (1, 0).
    const auto colourAt = [&](double u, double v) {
        RawVertex r;
        for (int k = 0; k < layout.values; ++k) {
            const auto kk = std::size_t(k);
            r.values[kk] = (1 - u) * (1 - v) * q.c[0][kk] + (1 - u) * v * q.c[1][kk] + u * v * q.c[2][kk] + u * (1 - v) * q.c[3][kk];
        }
        r.point = surfacePoint(q, u, v);
        return r;
    };
    std::vector<RawVertex> grid;
    grid.reserve((kCuts + 1) * (kCuts + 1));
    for (int i = 0; i <= kCuts; ++i) {
        for (int j = 0; j <= kCuts; ++j)
            grid.push_back(colourAt(double(i) / kCuts, double(j) / kCuts));
    }
    const auto at = [&](int i, int j) -> const RawVertex & { return grid[std::size_t(i * (kCuts + 1) + j)]; };
    for (int i = 0; i < kCuts; ++i) {
        for (int j = 0; j < kCuts; ++j) {
            if (!addTriangle(out, layout, at(i, j), at(i + 1, j), at(i, j + 1)) ||
                !addTriangle(out, layout, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)))
                return false;
        }
    }
    return true;
}

// A record is a flag, the boundary points, the interior points (type 7), then the colours. Flag 0
// brings 12 boundary points and 4 colours; flags 1 to 3 bring 8 and 2 and take the rest from the
// patch before. A short record ends the mesh, keeping the earlier patches.
void patchMeshTriangles(MeshBitReader &bits, const MeshLayout &layout, std::vector<PdfMeshTriangle> &out)
{
    const bool tensor = layout.type == 7;
    // The boundary's order in the data, and (tensor) the interior's.
    static constexpr int kBoundary[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                             {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    static constexpr int kInterior[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    std::optional<Patch> previous;
    while (!bits.atEnd()) {
        const std::optional<std::uint64_t> flag = bits.read(layout.flagBits);
        if (!flag || *flag > 3 || (*flag != 0 && !previous))
            return;
        Patch q{};
        int firstPoint = 0;
        int firstColour = 0;
        if (*flag != 0) {
            // The edge shared with the patch before: its points become this patch's first four,
            // its colours the first two.
            const Patch &p = *previous;
            const int edge = int(*flag);  // 1: p03..p33, 2: p33..p30, 3: p30..p00
            for (int k = 0; k < 4; ++k) {
                // Edge e starts at boundary entry 3e. For flag 3 the entries are 9, 10, 11 and 12,
                // the last wrapping to 0: p30, p20, p10, p00 of the old patch become p00 to p03 of
                // the new one.
                const int *from = kBoundary[3 * edge + k == 12 ? 0 : 3 * edge + k];
                q.p[kBoundary[k][0]][kBoundary[k][1]] = p.p[from[0]][from[1]];
            }
            q.c[0] = p.c[edge];
            q.c[1] = p.c[(edge + 1) % 4];
            firstPoint = 4;
            firstColour = 2;
        }
        for (int k = firstPoint; k < 12; ++k) {
            if (!readPoint(bits, layout, &q.p[kBoundary[k][0]][kBoundary[k][1]]))
                return;
        }
        if (tensor) {
            for (const auto &inner : kInterior) {
                if (!readPoint(bits, layout, &q.p[inner[0]][inner[1]]))
                    return;
            }
        }
        for (int k = firstColour; k < 4; ++k) {
            if (!readValues(bits, layout, &q.c[k]))
                return;
        }
        bits.align();
        // Needs the whole boundary, shared or read, and must come before the surface is sampled.
        if (!tensor)
            coonsInterior(q);
        if (!patchTriangles(q, layout, out))
            return;
        previous = q;
    }
}

// Only an object of integer type counts; another number gives none even when its value is whole.
std::optional<int> integerValue(const PdfObject &object)
{
    const std::optional<double> v = object.number();
    if (object.type() != PdfObject::Type::Integer || !v)
        return std::nullopt;
    return int(*v);
}

double triangleArea(const std::array<Point, 3> &p)
{
    return std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
}

} // namespace

// The dictionary is checked in full before the stream is decoded, so the readers can index
// `decode` and the value arrays without checks of their own. Data that ends early still gives the
// triangles before the break; none at all gives no result.
std::optional<std::vector<PdfMeshTriangle>> pdfMeshTriangles(const PdfObject &shading, const CLVColorSpace &space)
{
    if (!shading.isStream())
        return std::nullopt;
    const PdfObject dict = shading.streamDictionary();
    MeshLayout layout;
    layout.space = &space;
    const std::optional<int> type = integerValue(dict.value("ShadingType"));
    const std::optional<int> coordinateBits = integerValue(dict.value("BitsPerCoordinate"));
    const std::optional<int> componentBits = integerValue(dict.value("BitsPerComponent"));
    if (!type || *type < 4 || *type > 7 || !coordinateBits || !componentBits)
        return std::nullopt;
    layout.type = *type;
    layout.coordinateBits = *coordinateBits;
    layout.componentBits = *componentBits;
    const auto allowed = [](int bits, std::initializer_list<int> widths) {
        return std::find(widths.begin(), widths.end(), bits) != widths.end();
    };
    if (!allowed(layout.coordinateBits, {1, 2, 4, 8, 12, 16, 24, 32}) ||
        !allowed(layout.componentBits, {1, 2, 4, 8, 12, 16}))
        return std::nullopt;
    if (layout.type == 5) {
        const std::optional<int> perRow = integerValue(dict.value("VerticesPerRow"));
        // A cell needs two vertices a row; the upper bound limits how much is gathered before a
        // row is complete.
        if (!perRow || *perRow < 2 || *perRow > 1 << 20)
            return std::nullopt;
        layout.verticesPerRow = *perRow;
    } else {
        const std::optional<int> flagBits = integerValue(dict.value("BitsPerFlag"));
        if (!flagBits || !allowed(*flagBits, {2, 4, 8}))
            return std::nullopt;
        layout.flagBits = *flagBits;
    }
    const PdfObject function = dict.value("Function");
    if (!function.isNull()) {
        layout.function = pdfFunctionEvaluatorOf(function);
        // The one input is the value a vertex carries; the outputs go straight to the space as
        // components, so the counts must match.
        if (!layout.function || layout.function->inputs != 1 || layout.function->outputs != space.componentCount())
            return std::nullopt;
        layout.values = 1;
    } else {
        layout.values = space.componentCount();
    }
    if (layout.values < 1 || layout.values > kMeshMostValues)
        return std::nullopt;
    const PdfObject decode = dict.value("Decode");
    // An RGB mesh needs 10 numbers, or 6 with a function; further entries are ignored.
    if (!decode.isArray() || decode.count() < 4 + 2 * layout.values)
        return std::nullopt;
    for (int i = 0; i < 4 + 2 * layout.values; ++i) {
        const std::optional<double> v = decode.at(i).number();
        if (!v || !std::isfinite(*v))
            return std::nullopt;
        layout.decode.push_back(*v);
    }
    const PdfStreamData data = shading.streamData(kPdfMeshMaximumBytes);
    if (data.status != PdfStreamDataStatus::Decoded)
        return std::nullopt;
    MeshBitReader bits(data.bytes);
    std::vector<PdfMeshTriangle> triangles;
    switch (layout.type) {
    case 4: freeFormTriangles(bits, layout, triangles); break;
    case 5: latticeTriangles(bits, layout, triangles); break;
    default: patchMeshTriangles(bits, layout, triangles); break;
    }
    if (triangles.empty())
        return std::nullopt;
    return triangles;
}

// Takes a plain dictionary as well as a stream. The colour is evaluated at the domain point, and
// the matrix moves only the vertex's position. One failed evaluation drops the whole shading,
// where a mesh vertex would turn black.
std::optional<std::vector<PdfMeshTriangle>> pdfFunctionShadingTriangles(const PdfObject &shading,
                                                                       const CLVColorSpace &space)
{
    const PdfObject dict = shading.isStream() ? shading.streamDictionary() : shading;
    if (integerValue(dict.value("ShadingType")) != 1)
        return std::nullopt;
    // Low and high of x, then of y. An entry that is absent or not an array leaves this unit
    // square, and likewise the identity matrix below.
    std::array<double, 4> domain{0, 1, 0, 1};
    if (const PdfObject given = dict.value("Domain"); given.isArray()) {
        if (given.count() != 4)
            return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            const std::optional<double> v = given.at(i).number();
            if (!v || !std::isfinite(*v))
                return std::nullopt;
            domain[std::size_t(i)] = *v;
        }
    }
    AffineTransform matrix = AffineTransform::identity();
    if (const PdfObject given = dict.value("Matrix"); given.isArray()) {
        if (given.count() != 6)
            return std::nullopt;
        double v[6];
        for (int i = 0; i < 6; ++i) {
            const std::optional<double> n = given.at(i).number();
            if (!n || !std::isfinite(*n))
                return std::nullopt;
            v[i] = *n;
        }
        matrix = AffineTransform{v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    const std::optional<PdfFunctionEvaluator> function = pdfFunctionEvaluatorOf(dict.value("Function"));
    if (!function || function->inputs != 2 || function->outputs != space.componentCount())
        return std::nullopt;
    // The domain cut into a grid of 64 × 64, each vertex coloured by the function there.
    constexpr int kCuts = 64;
    MeshLayout layout;
    layout.space = &space;
    // layout.function stays empty: the grid's values are already colour components, which
    // shownColor then passes directly to the space.
    layout.values = space.componentCount();
    if (layout.values < 1 || layout.values > kMeshMostValues)
        return std::nullopt;
    std::vector<RawVertex> grid;
    grid.reserve((kCuts + 1) * (kCuts + 1));
    for (int i = 0; i <= kCuts; ++i) {
        for (int j = 0; j <= kCuts; ++j) {
            const double xy[2] = {domain[0] + (domain[1] - domain[0]) * i / kCuts, domain[2] + (domain[3] - domain[2]) * j / kCuts};
            RawVertex v;
            v.point = matrix.transformPoint({xy[0], xy[1]});
            if (!function->evaluate(std::span<const double>(xy, 2), std::span<double>(v.values.data(), std::size_t(layout.values))))
                return std::nullopt;
            grid.push_back(v);
        }
    }
    std::vector<PdfMeshTriangle> triangles;
    const auto at = [&](int i, int j) -> const RawVertex & { return grid[std::size_t(i * (kCuts + 1) + j)]; };
    // A full grid makes 64 × 64 × 2 = 8192 triangles. The results can be dropped because
    // addTriangle adds nothing past the limit.
    for (int i = 0; i < kCuts; ++i) {
        for (int j = 0; j < kCuts; ++j) {
            (void)addTriangle(triangles, layout, at(i, j), at(i + 1, j), at(i, j + 1));
            (void)addTriangle(triangles, layout, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return triangles;
}

// The picture covers the triangles' bounds on the page, cut to `area`, with row 0 at the smallest
// y. Later triangles paint over earlier ones, and uncovered pixels stay transparent. `!(scale >
// 0)` also turns away NaN.
std::optional<PdfMeshPicture> pdfMeshPicture(const std::vector<PdfMeshTriangle> &triangles, const AffineTransform &toPage,
                                             const Rect &area, double scale)
{
    if (triangles.empty() || !(scale > 0))
        return std::nullopt;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const PdfMeshTriangle &t : triangles) {
        for (const PdfMeshVertex &v : t.corners) {
            const Point p = toPage.transformPoint(v.point);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    minX = std::max(minX, area.minX());
    minY = std::max(minY, area.minY());
    maxX = std::min(maxX, area.maxX());
    maxY = std::min(maxY, area.maxY());
    if (!(maxX > minX) || !(maxY > minY) || !std::isfinite(minX) || !std::isfinite(maxY))
        return std::nullopt;
    // At most 16 million pixels: a larger picture is drawn coarser.
    const double pixels = (maxX - minX) * (maxY - minY) * scale * scale;
    // The root shares the reduction between both sides: 4000 × 4000 points at scale 2 would be 64
    // million pixels, so the scale is halved to 1.
    if (pixels > 16e6)
        scale *= std::sqrt(16e6 / pixels);
    const int width = std::max(1, int(std::ceil((maxX - minX) * scale)));
    const int height = std::max(1, int(std::ceil((maxY - minY) * scale)));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const PdfMeshTriangle &t : triangles) {
        std::array<Point, 3> p;
        for (std::size_t k = 0; k < 3; ++k) {
            const Point page = toPage.transformPoint(t.corners[k].point);
            p[k] = {(page.x - minX) * scale, (page.y - minY) * scale};
        }
        // Twice the signed area. Keeping the sign makes the weights positive inside for either
        // order of corners; a flat triangle is skipped because the weights divide by this.
        const double area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (!(std::fabs(area2) > 1e-12))
            continue;
        // Cutting the box to the picture keeps the pixel writes inside the image.
        const int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(width - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(height - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                // Each weight is the share of the area opposite its corner. For (0, 0), (4, 0),
                // (0, 4) the area term is 16, and the pixel centre (0.5, 0.5) gets 12 ÷ 16 = 0.75,
                // then 0.125 and 0.125.
                const double w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area2;
                const double w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area2;
                const double w2 = 1 - w0 - w1;
                // Pixel centres on an edge belong to both triangles: a little slack closes seams.
                if (w0 < -1e-6 || w1 < -1e-6 || w2 < -1e-6)
                    continue;
                const auto channel = [&](std::size_t c) {
                    // The slack lets a weight dip just below 0, so the blend is clamped before it
                    // becomes a byte.
                    const double v = w0 * t.corners[0].rgb[c] + w1 * t.corners[1].rgb[c] + w2 * t.corners[2].rgb[c];
                    return int(std::lround(std::clamp(v, 0.0, 1.0) * 255));
                };
                row[x] = qRgba(channel(0), channel(1), channel(2), 255);
            }
        }
    }
    // The rectangle is in page units, so it holds even when the scale was reduced.
    return PdfMeshPicture{std::move(image), Rect{minX, minY, maxX - minX, maxY - minY}};
}

std::shared_ptr<CLVImage> pdfMeshImageGraphic(const std::vector<PdfMeshTriangle> &triangles,
                                              const AffineTransform &toPage, const Rect &area, CLVDocument *document)
{
    // Drawn two pixels a point over the area that can show.
    constexpr double kMeshPixelsPerPoint = 2;
    const std::optional<PdfMeshPicture> picture = pdfMeshPicture(triangles, toPage, area, kMeshPixelsPerPoint);
    if (!picture)
        return nullptr;
    return pdfPictureImageGraphic(picture->image, picture->rect, document);
}

// Null when the TIFF data comes out empty, the image refuses it, or it reports a side that is not
// positive, which would break the division below.
std::shared_ptr<CLVImage> pdfPictureImageGraphic(const QImage &picture, const Rect &placed, CLVDocument *document)
{
    const QByteArray tiff = tiffDataWithBitmapRep(BitmapImageRep::fromQImage(picture), ExportProfile::SRGB, true, 1.0);
    auto image = std::make_shared<CLVImage>();
    if (tiff.isEmpty() || !image->setImageData(tiff))
        return nullptr;
    const Size size = image->sourceImageSize();
    if (!(size.width > 0) || !(size.height > 0))
        return nullptr;
    // The source size need not equal the placed size: 200 × 100 into a 50 × 25 rectangle scales by
    // 0.25 both ways.
    AffineTransform placing = AffineTransform::scaling(placed.width() / size.width, placed.height() / size.height);
    placing.append(AffineTransform::translation(placed.minX(), placed.minY()));
    image->setImagePoint({0, 0});
    image->setHiddenBounds(Rect(0, 0, size.width, size.height));
    image->setHiddenBoundsValid(true);
    image->setGraphicDocument(document);
    image->didChange();
    image->transformGraphic(CLVAffineTrans(placing));
    image->didChange();
    return image;
}

// Weighs each triangle's mean corner colour by its area: red over an area of 3 and blue over 1
// give (0.75, 0, 0.25). The areas are the mesh's own, which suffices because an affine placing
// scales them all alike. None when the total area is 0, as for an empty list.
std::optional<Color> pdfMeshMeanColor(const std::vector<PdfMeshTriangle> &triangles)
{
    double total = 0;
    std::array<double, 3> sum{};
    for (const PdfMeshTriangle &t : triangles) {
        const double a = triangleArea({t.corners[0].point, t.corners[1].point, t.corners[2].point});
        total += a;
        for (std::size_t c = 0; c < 3; ++c)
            sum[c] += a * (t.corners[0].rgb[c] + t.corners[1].rgb[c] + t.corners[2].rgb[c]) / 3;
    }
    if (!(total > 0))
        return std::nullopt;
    return Color::srgb(sum[0] / total, sum[1] / total, sum[2] / total);
}

} // namespace velloran
