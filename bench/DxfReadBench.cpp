// The DXF reader over synthetic R2000 files of 1,000, 10,000 and 100,000 entities (about 16 MB at
// 100,000), made here with a fixed seed: 30 % LINE, 25 % LWPOLYLINE of 3 to 12 vertices with
// bulges, 15 % CIRCLE, 15 % ARC and 15 % TEXT on 7 layers, with full tables, a block and the
// objects a drawing program writes. Reports the time to the pairs alone (the one pass over the
// bytes), then to the drawing read and crosslinked, with the bytes per pair, the pairs per second
// and the memory the read drawing holds; then the graphics of the crosslinked drawing built per
// kind, the file read and built together, and one spline of 3,000 and 30,000 control points
// drawn through the sampling and through its isolated Bezier pieces, and a polyline of 2,000 and
// 20,000 bulges (each must grow in proportion to its points). Last, the 100,000-entity file with
// 2 % HATCH, 1 % DIMENSION and two GROUP objects per 1,000 entities opened as a document would
// open it: read, crosslinked, its layers and groups built; each step's time, and the peak of the
// memory held. The aim is under 3 s in all.
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFTextReader.h"
#include "platform/HeapGrowth.h"
#include "TextBenchMain.h"


#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

namespace velloran {
namespace {

// Writes DXF text pair by pair into a byte buffer, from which the generators below make whole
// files in memory. The large mixed files are made once and cached, while the spline, polyline and
// formatted-text files are made by the benchmark that needs them, before its loop. The benchmarks
// then run the reader in a fixed order: read, crosslink, build graphics, with a graphic build and
// its scope alive during the last step. Where a run pauses the timer, it does so to measure memory
// or to free results outside the time.
class DxfText {
public:
    // The code stands right-aligned in three columns on its own line and the value on the next:
    // pair(0, "SECTION") writes "  0", then "SECTION".
    void pair(int code, const char *value) { append("%3d\n%s\n", code, value); }
    // Goes through a C string, so a value ends at its first zero byte.
    void pair(int code, const QByteArray &value) { pair(code, value.constData()); }
    // Four decimals: 0.75 is written as 0.7500, and finer differences between values are rounded
    // away.
    void real(int code, double value) { append("%3d\n%.4f\n", code, value); }
    // The value is padded to six columns, so 4 is written with five spaces before it.
    void integer(int code, long value) { append("%3d\n%6ld\n", code, value); }
    // Upper-case hexadecimal without a prefix: 0x1AB is written as 1AB.
    void handle(int code, unsigned value) { append("%3d\n%X\n", code, value); }
    // Moves the text out, so it is called once, as the last step of making a file.
    QByteArray take() { return std::move(text_); }
    void reserve(qsizetype bytes) { text_.reserve(bytes); }

private:
    template <typename... Args>
    void append(const char *format, Args... args)
    {
        char line[512];
        // snprintf returns the length the whole text would have had, not what fitted. The min
        // below keeps append inside the buffer, so at most 511 characters of a pair are taken.
        const int n = std::snprintf(line, sizeof line, format, args...);
        text_.append(line, std::min(n, int(sizeof line) - 1));
    }

    QByteArray text_;
};

// Entities pick their layer by n % 7 and the LAYER table writes seven records from here, so the
// length of this list and those sevens must change together.
constexpr const char *kLayers[] = {"0", "Walls", "Doors", "Windows", "Furniture", "Dimensions", "Notes"};

// documentMix: of every 100 entities, two are HATCH (solid and pattern in turn) and one is a
// DIMENSION drawn by a shared block; two GROUP objects of five entities of one layer are written
// per 1,000 entities.
QByteArray syntheticR2000(int entities, bool documentMix = false)
{
    // The size and the mix go into the seed, so each kind of file has its own fixed content, the
    // same on every run.
    std::mt19937 random(20261220u + unsigned(entities) + (documentMix ? 7u : 0u));
    std::uniform_real_distribution<double> coordinate(0, 10000);
    std::uniform_real_distribution<double> unit(0, 1);
    DxfText dxf;
    // An estimate that avoids regrowing the buffer: 100,000 entities reserve about 17 MB.
    dxf.reserve(qsizetype(entities) * 170 + 65536);
    // One counter runs through the tables, blocks, entities and objects, which keeps the numbered
    // handles unique. The handles written as fixed text, such as C, D and 1F, stay below its start
    // of 0x100.
    unsigned handle = 0x100;

    dxf.pair(0, "SECTION");
    dxf.pair(2, "HEADER");
    dxf.pair(9, "$ACADVER");
    dxf.pair(1, "AC1015");
    dxf.pair(9, "$DWGCODEPAGE");
    dxf.pair(3, "ANSI_1252");
    dxf.pair(9, "$INSUNITS");
    dxf.integer(70, 4);
    for (const char *name : {"$EXTMIN", "$EXTMAX", "$LIMMIN", "$LIMMAX", "$INSBASE"}) {
        dxf.pair(9, name);
        dxf.real(10, 0);
        dxf.real(20, 0);
    }
    // Filler variables that give the header a realistic length.
    for (int k = 0; k < 150; ++k) {
        dxf.pair(9, QByteArray("$VAR") + QByteArray::number(k));
        dxf.integer(70, k);
    }
    dxf.pair(0, "ENDSEC");

    dxf.pair(0, "SECTION");
    dxf.pair(2, "CLASSES");
    for (const char *name : {"ACDBDICTIONARYWDFLT", "XRECORD", "LAYOUT", "DICTIONARYVAR"}) {
        dxf.pair(0, "CLASS");
        dxf.pair(1, name);
        dxf.pair(2, QByteArray("AcDb") + name);
        dxf.pair(3, "ObjectDBX Classes");
        dxf.integer(90, 0);
        dxf.integer(280, 0);
        dxf.integer(281, 0);
    }
    dxf.pair(0, "ENDSEC");

    dxf.pair(0, "SECTION");
    dxf.pair(2, "TABLES");
    // Writes the frame of one table: its head with a handle and the record count, the records
    // through the callback, and the end. With 0 records, as for VIEW and UCS, the callback is not
    // called and an empty table remains.
    const auto table = [&](const char *name, int records, const std::function<void(int)> &record) {
        dxf.pair(0, "TABLE");
        dxf.pair(2, name);
        dxf.handle(5, handle++);
        dxf.pair(330, "0");
        dxf.pair(100, "AcDbSymbolTable");
        dxf.integer(70, records);
        for (int k = 0; k < records; ++k)
            record(k);
        dxf.pair(0, "ENDTAB");
    };
    table("VPORT", 1, [&](int) {
        dxf.pair(0, "VPORT");
        dxf.handle(5, handle++);
        dxf.pair(2, "*ACTIVE");
        dxf.integer(70, 0);
        for (int code : {10, 20, 11, 21, 12, 22, 13, 23, 14, 24, 15, 25, 16, 26, 36, 17, 27, 37, 40, 41, 42, 43, 44, 50, 51})
            dxf.real(code, 1);
    });
    // Only the last line type, DASHED, has a pattern. Its two elements are a dash of 0.5 and a gap
    // of 0.25, written as negative, and their lengths add up to the 0.75 given before them.
    table("LTYPE", 4, [&](int k) {
        static const char *names[] = {"BYBLOCK", "BYLAYER", "CONTINUOUS", "DASHED"};
        dxf.pair(0, "LTYPE");
        dxf.handle(5, handle++);
        dxf.pair(100, "AcDbSymbolTableRecord");
        dxf.pair(100, "AcDbLinetypeTableRecord");
        dxf.pair(2, names[k]);
        dxf.integer(70, 0);
        dxf.pair(3, k == 3 ? "Dashed __ __ __" : "");
        dxf.integer(72, 65);
        dxf.integer(73, k == 3 ? 2 : 0);
        dxf.real(40, k == 3 ? 0.75 : 0);
        if (k == 3) {
            dxf.real(49, 0.5);
            dxf.integer(74, 0);
            dxf.real(49, -0.25);
            dxf.integer(74, 0);
        }
    });
    table("LAYER", 7, [&](int k) {
        dxf.pair(0, "LAYER");
        dxf.handle(5, handle++);
        dxf.pair(100, "AcDbSymbolTableRecord");
        dxf.pair(100, "AcDbLayerTableRecord");
        dxf.pair(2, kLayers[k]);
        dxf.integer(70, 0);
        dxf.integer(62, k + 1);
        // Doors is the one dashed layer; both names used here have a record in the LTYPE table.
        dxf.pair(6, k == 2 ? "DASHED" : "CONTINUOUS");
        dxf.integer(370, -3);
    });
    table("STYLE", 2, [&](int k) {
        dxf.pair(0, "STYLE");
        dxf.handle(5, handle++);
        dxf.pair(2, k ? "Annotative" : "Standard");
        dxf.integer(70, 0);
        dxf.real(40, 0);
        dxf.real(41, 1);
        dxf.pair(3, "arial.ttf");
    });
    table("VIEW", 0, [](int) {});
    table("UCS", 0, [](int) {});
    table("APPID", 1, [&](int) {
        dxf.pair(0, "APPID");
        dxf.handle(5, handle++);
        dxf.pair(2, "ACAD");
        dxf.integer(70, 0);
    });
    table("DIMSTYLE", 1, [&](int) {
        dxf.pair(0, "DIMSTYLE");
        // A DIMSTYLE record carries its handle under code 105, where the other tables use 5.
        dxf.handle(105, handle++);
        dxf.pair(2, "Standard");
        dxf.integer(70, 0);
        dxf.real(41, 2.5);
        dxf.real(140, 2.5);
    });
    table("BLOCK_RECORD", 3, [&](int k) {
        // The same three names head the blocks in the BLOCKS section, so the two lists must agree.
        static const char *names[] = {"*Model_Space", "*Paper_Space", "Chair"};
        dxf.pair(0, "BLOCK_RECORD");
        dxf.handle(5, handle++);
        dxf.pair(2, names[k]);
    });
    dxf.pair(0, "ENDSEC");

    dxf.pair(0, "SECTION");
    dxf.pair(2, "BLOCKS");
    for (const char *name : {"*Model_Space", "*Paper_Space", "Chair"}) {
        dxf.pair(0, "BLOCK");
        dxf.handle(5, handle++);
        dxf.pair(8, "0");
        dxf.pair(2, name);
        dxf.integer(70, 0);
        dxf.real(10, 0);
        dxf.real(20, 0);
        dxf.real(30, 0);
        dxf.pair(3, name);
        // The first letter is enough to tell Chair from the two blocks whose names begin with an
        // asterisk.
        if (name[0] == 'C' && documentMix) {
            // The block every DIMENSION of the mix draws: its line, beside the chair's circle.
            dxf.pair(0, "LINE");
            dxf.handle(5, handle++);
            dxf.pair(8, "0");
            dxf.real(10, 0);
            dxf.real(20, 0);
            dxf.real(11, 100);
            dxf.real(21, 0);
        }
        if (name[0] == 'C') {
            dxf.pair(0, "CIRCLE");
            dxf.handle(5, handle++);
            dxf.pair(8, "0");
            dxf.real(10, 0);
            dxf.real(20, 0);
            dxf.real(40, 250);
        }
        dxf.pair(0, "ENDBLK");
        dxf.handle(5, handle++);
        dxf.pair(8, "0");
    }
    dxf.pair(0, "ENDSEC");

    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    // The handle of entity n is found at index n, which lets the GROUP objects written later refer
    // to entities by number.
    std::vector<unsigned> entityHandles;
    entityHandles.reserve(std::size_t(entities));
    for (int n = 0; n < entities; ++n) {
        const int kind = n % 20; // 6 lines, 5 polylines, 3 circles, 3 arcs, 3 texts in every 20
        // Because 7 and 20 have no common factor, every kind of entity comes to lie on every layer
        // within 140 entities.
        const char *layer = kLayers[n % 7];
        const auto common = [&](const char *type, const char *subclass) {
            dxf.pair(0, type);
            // Stored before the increment on the next line, so the list holds the very handle that
            // is written.
            entityHandles.push_back(handle);
            dxf.handle(5, handle++);
            dxf.pair(330, "1F");
            dxf.pair(100, "AcDbEntity");
            dxf.pair(8, layer);
            dxf.pair(100, subclass);
        };
        // Outside the document mix -1 matches none of the special cases, so the plain file keeps
        // its usual kinds.
        const int mix = documentMix ? n % 100 : -1;
        // These cases are tested ahead of the ordinary kinds and replace them: 10 and 30 would
        // have been polylines and 60 a line.
        if (mix == 10 || mix == 60) {
            common("HATCH", "AcDbHatch");
            const double x = coordinate(random);
            const double y = coordinate(random);
            // A square of 10 to 210 units.
            const double side = 10 + 200 * unit(random);
            dxf.real(10, 0);
            dxf.real(20, 0);
            dxf.real(30, 0);
            dxf.pair(2, mix == 10 ? "SOLID" : "ANSI31");
            dxf.integer(70, mix == 10 ? 1 : 0);
            dxf.integer(71, 0);
            // The boundary is one closed polyline without bulges. The 4 under code 93 must equal
            // the number of corners the loop writes.
            dxf.integer(91, 1);
            dxf.integer(92, 2);
            dxf.integer(72, 0);
            dxf.integer(73, 1);
            dxf.integer(93, 4);
            for (const auto &[dx, dy] : {std::pair{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}}) {
                dxf.real(10, x + dx);
                dxf.real(20, y + dy);
            }
            dxf.integer(97, 0);
            dxf.integer(75, 0);
            dxf.integer(76, 1);
            // A pattern hatch also describes its lines, a solid one has none. Here it is one
            // family at 45 degrees; the offset (-2.2, 2.2) is at right angles to it, which puts
            // the lines about 3.11 apart.
            if (mix == 60) {
                dxf.real(52, 0);
                dxf.real(41, 1);
                dxf.integer(77, 0);
                dxf.integer(78, 1);
                dxf.real(53, 45);
                dxf.real(43, 0);
                dxf.real(44, 0);
                dxf.real(45, -2.2);
                dxf.real(46, 2.2);
                dxf.integer(79, 0);
            }
            dxf.integer(98, 0);
        } else if (mix == 30) {
            common("DIMENSION", "AcDbDimension");
            const double x = coordinate(random);
            const double y = coordinate(random);
            dxf.pair(2, "Chair");
            dxf.real(10, x + 100);
            dxf.real(20, y + 10);
            dxf.real(30, 0);
            dxf.real(11, x + 50);
            dxf.real(21, y + 12);
            dxf.real(31, 0);
            dxf.integer(70, 32);
            dxf.pair(3, "Standard");
            dxf.pair(100, "AcDbAlignedDimension");
            // The two measured points lie 100 apart, the length of the line in the block the
            // dimension names.
            dxf.real(13, x);
            dxf.real(23, y);
            dxf.real(33, 0);
            dxf.real(14, x + 100);
            dxf.real(24, y);
            dxf.real(34, 0);
            dxf.pair(100, "AcDbRotatedDimension");
        } else if (kind < 6) {
            common("LINE", "AcDbLine");
            for (int code : {10, 20})
                dxf.real(code, coordinate(random));
            dxf.real(30, 0);
            for (int code : {11, 21})
                dxf.real(code, coordinate(random));
            dxf.real(31, 0);
        } else if (kind < 11) {
            common("LWPOLYLINE", "AcDbPolyline");
            // A draw of 0.47 gives 4 and so 7 vertices. The remainder keeps the count at 12 or
            // less even if the product were to round up to 10.
            const int vertices = 3 + int(unit(random) * 10) % 10;
            // The count must match the vertices written by the loop.
            dxf.integer(90, vertices);
            // An odd number of vertices makes a closed polyline, an even number an open one.
            dxf.integer(70, vertices % 2);
            dxf.real(43, 0);
            for (int v = 0; v < vertices; ++v) {
                dxf.real(10, coordinate(random));
                dxf.real(20, coordinate(random));
                // Vertices 1, 4, 7 and 10 carry a bulge between -0.5 and 0.5. It follows its own
                // vertex, because a bulge belongs to the point before it.
                if (v % 3 == 1)
                    dxf.real(42, unit(random) - 0.5);
            }
        } else if (kind < 14) {
            common("CIRCLE", "AcDbCircle");
            dxf.real(10, coordinate(random));
            dxf.real(20, coordinate(random));
            dxf.real(30, 0);
            dxf.real(40, 1 + 100 * unit(random));
        } else if (kind < 17) {
            common("ARC", "AcDbCircle");
            dxf.real(10, coordinate(random));
            dxf.real(20, coordinate(random));
            dxf.real(30, 0);
            dxf.real(40, 1 + 100 * unit(random));
            // An arc is written as a circle's data followed by its own subclass with the angles.
            dxf.pair(100, "AcDbArc");
            // The two angles are drawn independently, so the end may be the smaller number; a DXF
            // arc then runs counter-clockwise through 0.
            dxf.real(50, 360 * unit(random));
            dxf.real(51, 360 * unit(random));
        } else {
            common("TEXT", "AcDbText");
            dxf.real(10, coordinate(random));
            dxf.real(20, coordinate(random));
            dxf.real(30, 0);
            dxf.real(40, 2.5);
            // The entity's number makes each text different, so no two are the same string.
            dxf.pair(1, QByteArray("Room ") + QByteArray::number(n));
            dxf.pair(100, "AcDbText");
        }
    }
    dxf.pair(0, "ENDSEC");

    dxf.pair(0, "SECTION");
    dxf.pair(2, "OBJECTS");
    dxf.pair(0, "DICTIONARY");
    // The root dictionary has handle C and names D as the group dictionary; D names C as its
    // owner, and the groups below name D as theirs.
    dxf.pair(5, "C");
    dxf.pair(330, "0");
    dxf.pair(100, "AcDbDictionary");
    dxf.pair(3, "ACAD_GROUP");
    dxf.pair(350, "D");
    dxf.pair(0, "DICTIONARY");
    dxf.pair(5, "D");
    dxf.pair(330, "C");
    dxf.pair(100, "AcDbDictionary");
    // Groups of five entities: in the document mix two per 1,000 entities, of one layer (every
    // seventh from a start); otherwise twenty of consecutive handles.
    const int groups = documentMix ? entities / 500 : 20;
    for (int g = 0; g < groups; ++g) {
        dxf.pair(0, "GROUP");
        dxf.handle(5, handle++);
        dxf.pair(330, "D");
        dxf.pair(100, "AcDbGroup");
        dxf.pair(300, "");
        dxf.integer(70, 1);
        dxf.integer(71, 1);
        for (int m = 0; m < 5; ++m) {
            if (!documentMix) {
                // In the plain file the first entity has handle 0x123, after 35 handles for tables
                // and blocks. 0x200 is therefore entity 221, and the twenty groups reach up to
                // entity 320, which even the smallest file of 1,000 contains.
                dxf.handle(340, 0x200 + g * 5 + m);
                continue;
            }
            // Steps of 7 stay on one layer: group 1 takes 540, 547, 554, 561 and 568, all with
            // remainder 1 and so on Walls.
            const int member = g * 500 + 40 + 7 * m;
            if (member >= entities)
                break;
            dxf.handle(340, entityHandles[std::size_t(member)]);
        }
    }
    dxf.pair(0, "LAYOUT");
    dxf.handle(5, handle++);
    dxf.pair(100, "AcDbLayout");
    dxf.pair(1, "Model");
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    return dxf.take();
}

// Each file is generated on first request and kept until the program ends. Callers ask for it
// before their loop, so generating it is not timed. The returned reference stays valid when other
// files are added, since a std::map does not move its elements.
const QByteArray &syntheticFile(int entities, bool documentMix = false)
{
    static std::map<std::pair<int, bool>, QByteArray> files;
    QByteArray &file = files[{entities, documentMix}];
    // An empty array means not made yet, as a generated file has at least its sections.
    if (file.isEmpty())
        file = syntheticR2000(entities, documentMix);
    return file;
}

// The heap's bytes in use.
std::uint64_t heapBytesInUse()
{
    // Large blocks that malloc maps separately are missing from the first figure and are added by
    // the second.
    return std::uint64_t(mallinfo2().uordblks) + std::uint64_t(mallinfo2().hblkhd);
}

// Times splitting the bytes into pairs with no drawing built from them. Each pass uses a new arena
// and list, and releasing them falls within the time.
void BM_DxfPairsAlone(benchmark::State &state)
{
    const QByteArray &file = syntheticFile(int(state.range(0)));
    std::size_t pairs = 0;
    for (auto _ : state) {
        DXFPairArena arena;
        DXFPairList list;
        CLVError error;
        const DXFTextReadResult result = readDXFPairs(file, DXFReadOptions{}, arena, &list, &error);
        // A result other than the end of the file means that the reader stopped early.
        if (result != DXFTextReadResult::EndOfFile)
            state.SkipWithError("the synthetic file did not read");
        pairs = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * file.size());
    state.counters["pairs"] = double(pairs);
    // Bytes of file text per pair, not memory.
    state.counters["bytes/pair"] = double(file.size()) / double(pairs);
    state.counters["file MB"] = double(file.size()) / 1e6;
    state.counters["pairs/s"] = benchmark::Counter(double(pairs), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DxfReadAndCrosslink(benchmark::State &state)
{
    const QByteArray &file = syntheticFile(int(state.range(0)));
    double heldMB = 0;
    for (auto _ : state) {
        // Taken before the read, so the difference is what the read and crosslinked drawing holds.
        const std::uint64_t before = heapBytesInUse();
        CLVError error;
        std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
        if (!drawing || !drawing->hasSections())
            state.SkipWithError("the synthetic file did not read");
        else
            drawing->crosslinkDXFInformation();
        // The heap query and the release of the drawing are kept out of the time.
        state.PauseTiming();
        const std::uint64_t after = heapBytesInUse();
        // The smaller reading is subtracted, so a heap that shrank gives 0 rather than a huge
        // unsigned number: before 10 and after 8 yields 8 - 8.
        heldMB = double(after - std::min(before, after)) / 1e6;
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * file.size());
    state.counters["held MB"] = heldMB;
}

// The graphics of one kind of entity of the crosslinked 100,000-entity drawing ("*" every kind).
void BM_DxfBuildGraphics(benchmark::State &state, const char *kind)
{
    // Reading and crosslinking happen once, ahead of the loop, so the loop times just the building
    // of graphics.
    const QByteArray &file = syntheticFile(100000);
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
    if (!drawing || !drawing->dxfEntities()) {
        state.SkipWithError("the synthetic file did not read");
        return;
    }
    drawing->crosslinkDXFInformation();
    // Borrowed pointers: the drawing owns the entities and must stay alive through the loop.
    std::vector<DXFEntity *> entities;
    for (const auto &record : *drawing->dxfEntities()) {
        // The cast gives null for a record that is not an entity, and such records are passed
        // over.
        auto *entity = dynamic_cast<DXFEntity *>(record.get());
        if (entity && (kind[0] == '*' || entity->nameEntity() == QLatin1String(kind)))
            entities.push_back(entity);
    }
    std::size_t built = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        graphics.reserve(entities.size());
        // A new build per pass keeps state from one pass out of the next. The scope is declared
        // after it and so ends before it.
        DXFGraphicBuild build;
        const DXFGraphicBuild::Scope scope(build);
        for (DXFEntity *entity : entities) {
            // An entity may build no graphic, so the graphics counter can be lower than the
            // entities counter.
            if (std::shared_ptr<CLVGraphic> graphic = entity->clvGraphicWithZone()) {
                build.tagGraphic(*graphic);
                graphics.push_back(std::move(graphic));
            }
        }
        built = graphics.size();
        state.PauseTiming();
        graphics.clear();
        state.ResumeTiming();
    }
    state.counters["entities"] = double(entities.size());
    state.counters["graphics"] = double(built);
    state.counters["graphics/s"] = benchmark::Counter(double(built), benchmark::Counter::kIsIterationInvariantRate);
}

// What opening the file costs the reader: read, crosslinked and every graphic built.
void BM_DxfReadAndBuild(benchmark::State &state)
{
    const QByteArray &file = syntheticFile(int(state.range(0)));
    std::size_t built = 0;
    for (auto _ : state) {
        CLVError error;
        std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
        if (!drawing || !drawing->hasSections()) {
            state.SkipWithError("the synthetic file did not read");
            break;
        }
        drawing->crosslinkDXFInformation();
        DXFGraphicBuild build;
        const DXFGraphicBuild::Scope scope(build);
        // Needs the crosslinked drawing and the open scope, in the same order as the other runs.
        std::vector<std::shared_ptr<CLVGraphic>> graphics = dxfDrawingGraphics(*drawing);
        built = graphics.size();
        state.PauseTiming();
        // The graphics are released before the drawing they were built from, both outside the
        // time.
        graphics.clear();
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["graphics"] = double(built);
}

// Opening the mixed file as a document opens it: read, crosslinked, then its layers with their
// groups and associations; the time of each step and the most memory held while it opens (the
// drawing and its layers together). The file of 20,000 shows that the time grows in proportion.
void BM_DxfOpenAsDocument(benchmark::State &state)
{
    // The document mix, with its hatches, dimensions and larger number of groups.
    const QByteArray &file = syntheticFile(int(state.range(0)), true);
    double readSeconds = 0;
    double crosslinkSeconds = 0;
    double layersSeconds = 0;
    double peakMB = 0;
    std::size_t layerCount = 0;
    std::size_t groups = 0;
    std::size_t graphics = 0;
    // A steady clock cannot be set back, so a step's time cannot come out negative.
    const auto seconds = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    for (auto _ : state) {
        const std::uint64_t before = heapBytesInUse();
        auto start = std::chrono::steady_clock::now();
        CLVError error;
        std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
        if (!drawing || !drawing->hasSections()) {
            state.SkipWithError("the synthetic file did not read");
            break;
        }
        // The step times are overwritten in each pass, so the counters show the last pass, while
        // the benchmark's own time covers all passes.
        readSeconds = seconds(start);
        start = std::chrono::steady_clock::now();
        drawing->crosslinkDXFInformation();
        crosslinkSeconds = seconds(start);
        start = std::chrono::steady_clock::now();
        DXFGraphicBuild build;
        std::vector<std::shared_ptr<CLVLayer>> layers;
        {
            // The inner block ends the scope before the step's time is taken, while the build
            // itself lives to the end of the pass.
            const DXFGraphicBuild::Scope scope(build);
            layers = drawing->clvLayers();
        }
        layersSeconds = seconds(start);
        state.PauseTiming();
        // Read while the drawing and the finished layers are both alive. It is one reading at this
        // point, so memory that a step took and gave back is not in it.
        const std::uint64_t after = heapBytesInUse();
        peakMB = double(after - std::min(before, after)) / 1e6;
        layerCount = layers.size();
        groups = 0;
        graphics = 0;
        for (const std::shared_ptr<CLVLayer> &layer : layers) {
            // Counts top-level graphics: a group adds one, whatever it holds.
            graphics += layer->graphics().size();
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                // The rebuilt GROUP objects, not the groups of inserted or dimension blocks.
                const std::shared_ptr<CLVGroup> group = CLVGroup::asGroup(graphic);
                groups += group && group->groupEdit() == kGroupEditFixed ? 1 : 0;
            }
        }
        layers.clear();
        drawing.reset();
        state.ResumeTiming();
    }
    state.counters["read s"] = readSeconds;
    state.counters["crosslink s"] = crosslinkSeconds;
    state.counters["layers+groups s"] = layersSeconds;
    state.counters["peak MB"] = peakMB;
    state.counters["layers"] = double(layerCount);
    state.counters["groups"] = double(groups);
    state.counters["top graphics"] = double(graphics);
}

// One spline of n control points: a quartic, which only the sampling draws (2n fitted cubics),
// or a cubic, whose every span is isolated into its Bezier piece.
QByteArray splineFile(int points, int degree = 4)
{
    DxfText dxf;
    dxf.reserve(qsizetype(points) * 40 + 1024);
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    dxf.pair(0, "SPLINE");
    dxf.pair(8, "0");
    dxf.integer(70, 8);
    dxf.integer(71, degree);
    // A spline has as many knots as control points plus degree plus one; the loop below writes
    // exactly that number.
    dxf.integer(72, points + degree + 1);
    dxf.integer(73, points);
    // The knots are uniform with both ends repeated, so the curve starts and ends on its outer
    // control points. Six points of degree 3 give 0 0 0 0 1 2 3 3 3 3. The points must not be
    // fewer than the degree, because clamp needs its lower bound at or below the upper.
    for (int k = 0; k < points + degree + 1; ++k)
        dxf.real(40, std::clamp(k, degree, points) - degree);
    std::mt19937 random(20261220u);
    std::uniform_real_distribution<double> wobble(0, 10);
    for (int k = 0; k < points; ++k) {
        // The points advance by 1 in x, so a longer spline keeps the same shape per point and the
        // times compare directly.
        dxf.real(10, k);
        dxf.real(20, wobble(random));
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    return dxf.take();
}

// One light polyline of n vertices, every one with a bulge: n half circles spliced into one path.
void BM_DxfBulgeOutline(benchmark::State &state)
{
    DxfText dxf;
    const int vertices = int(state.range(0));
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    dxf.pair(0, "LWPOLYLINE");
    dxf.pair(8, "0");
    dxf.integer(90, vertices);
    dxf.integer(70, 0);
    for (int k = 0; k < vertices; ++k) {
        dxf.real(10, k);
        dxf.real(20, 0);
        // A bulge of 1 or -1 is a half circle, on one side or the other of its segment;
        // alternating them turns the row of points into a wave.
        dxf.real(42, k % 2 ? 1 : -1);
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    // The file is complete before the loop. Each pass then covers reading, crosslinking, building
    // and the release of the results.
    const QByteArray file = dxf.take();
    for (auto _ : state) {
        CLVError error;
        std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
        if (!drawing) {
            state.SkipWithError("the polyline did not read");
            break;
        }
        drawing->crosslinkDXFInformation();
        DXFGraphicBuild build;
        const DXFGraphicBuild::Scope scope(build);
        std::vector<std::shared_ptr<CLVGraphic>> graphics = dxfDrawingGraphics(*drawing);
        benchmark::DoNotOptimize(graphics.data());
    }
    state.counters["arcs/s"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DxfSplineSampling(benchmark::State &state)
{
    // The first argument is the number of control points, the second the degree, which decides how
    // the curve is drawn.
    const QByteArray file = splineFile(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        CLVError error;
        std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
        if (!drawing) {
            state.SkipWithError("the spline did not read");
            break;
        }
        drawing->crosslinkDXFInformation();
        DXFGraphicBuild build;
        const DXFGraphicBuild::Scope scope(build);
        std::vector<std::shared_ptr<CLVGraphic>> graphics = dxfDrawingGraphics(*drawing);
        // The file holds one spline, so a pass must yield exactly one graphic; none or several
        // pieces fail the run.
        if (graphics.size() != 1)
            state.SkipWithError("the spline built no graphic");
        benchmark::DoNotOptimize(graphics.data());
    }
    state.counters["points/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

// The text entities of a read drawing built into text areas: the 15 % TEXT of the synthetic file
// (range 0), or as many MTEXT of a line of formatting codes each (range 1). Reading and crosslinking
// happen before the timing; each iteration builds every text entity's graphic afresh.
QByteArray syntheticMText(int entities)
{
    DxfText dxf;
    dxf.reserve(qsizetype(entities) * 200 + 1024);
    dxf.pair(0, "SECTION");
    dxf.pair(2, "ENTITIES");
    for (int n = 0; n < entities; ++n) {
        dxf.pair(0, "MTEXT");
        dxf.handle(5, 0x100 + unsigned(n));
        dxf.pair(8, kLayers[n % 7]);
        // The remainder gives the column and the integer division below the row: text 250 lies at
        // (2000, 40).
        dxf.real(10, n % 100 * 40.0);
        dxf.real(20, n / 100 * 20.0);
        dxf.real(40, 2.5);
        dxf.real(41, 60);
        // Runs through the values 1 to 9, so the texts take turns with every attachment point.
        dxf.integer(71, 1 + n % 9);
        // The text reaches the formatter as an argument and not as the format, so its two percent
        // signs are written as they stand. The codes cover colour, a paragraph break, a relative
        // height and underlining.
        dxf.pair(1, QByteArray("{\\C1;Room} ") + QByteArray::number(n) + "\\P{\\H0.7x;\\Larea} 12 m%%d");
    }
    dxf.pair(0, "ENDSEC");
    dxf.pair(0, "EOF");
    return dxf.take();
}

void BM_DxfBuildTextAndMText(benchmark::State &state)
{
    const int entities = int(state.range(0));
    const bool mtext = state.range(1) != 0;
    // A seventh of 100,000 is 14,285 texts, close to the 15,000 TEXT entities of the plain file,
    // so the two rates can be compared.
    const QByteArray file = mtext ? syntheticMText(entities / 7) : syntheticFile(entities);
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(file, 0, &error, 98371);
    if (!drawing || !drawing->dxfEntities()) {
        state.SkipWithError("the synthetic file did not read");
        return;
    }
    drawing->crosslinkDXFInformation();
    const QLatin1StringView kind(mtext ? "MTEXT" : "TEXT");
    std::vector<DXFEntity *> texts;
    // Selects the texts ahead of the loop, so the timing is free of the search. The pointers
    // belong to the drawing.
    for (const std::unique_ptr<DXFLinePairBase> &record : *drawing->dxfEntities()) {
        auto *entity = dynamic_cast<DXFEntity *>(record.get());
        if (entity && entity->nameEntity().compare(kind, Qt::CaseInsensitive) == 0)
            texts.push_back(entity);
    }
    // One build serves all passes here, and its base font is set before the scope opens.
    DXFGraphicBuild build;
    build.setBaseTextFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    const DXFGraphicBuild::Scope scope(build);
    for (auto _ : state) {
        std::size_t built = 0;
        for (DXFEntity *entity : texts) {
            // A fresh crosslink drops the laid-out text, so that each pass lays it out again.
            entity->crosslink(DXFCrosslinkContext{});
            // Each graphic is dropped as soon as it is counted, so its release is part of the
            // time.
            built += entity->clvGraphicWithZone() ? 1 : 0;
        }
        benchmark::DoNotOptimize(built);
    }
    state.counters["texts"] = double(texts.size());
    state.counters["texts/s"] = benchmark::Counter(double(texts.size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DxfPairsAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadAndCrosslink)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The capture passes the entity name as the extra argument and also adds it to the benchmark's
// name, which allows one kind to be run alone.
BENCHMARK_CAPTURE(BM_DxfBuildGraphics, LINE, "LINE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfBuildGraphics, LWPOLYLINE, "LWPOLYLINE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfBuildGraphics, CIRCLE, "CIRCLE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfBuildGraphics, ARC, "ARC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfBuildGraphics, every_kind, "*")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadAndBuild)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfOpenAsDocument)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfBulgeOutline)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
// Tenfold the points at the same degree: a run in proportion takes ten times as long and keeps its
// points per second.
BENCHMARK(BM_DxfSplineSampling)->Args({3000, 4})->Args({30000, 4})->Args({3000, 3})->Args({30000, 3})->Unit(benchmark::kMillisecond);
// The second argument picks TEXT with 0 and MTEXT with 1.
BENCHMARK(BM_DxfBuildTextAndMText)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    // Done first, before the synthetic files and the drawings read from them take up the heap.
    velloran::tuneHeapForLargeDrawings();
    // Text entities lay their text out, which needs the font database of a GUI application.
    return velloran::runTextBenchmarks(argc, argv);
}
