// A drawing of many styles, distinct, repeated and nearly equal, must keep being written byte for
// byte as data/golden/styles.json holds it: which styles the archive store keeps, in which bin and
// position, and so which index every graphic writes, is a stored form that older readers and
// files rely on. The stamps that change from run to run are set to fixed values first.
//
// To write the file again after a deliberate change of format, run this test with
// VELLORAN_WRITE_GOLDEN_FILES=1; it then overwrites it in the source tree.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "foundation/JsonWriter.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "support/TestData.h"
#include "StreamedSaveSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace velloran {
namespace {

using StyleChange = std::function<void(CLVMutableGraphicStyle &)>;

std::shared_ptr<const CLVGraphicStyle> styleWith(const StyleChange &change)
{
    CLVMutableGraphicStyle style;
    change(style);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// The styles of the drawing, in the order the graphics first use them: every bin, styles that
// differ in one value by more than the store's tolerance, others that differ by less (the store
// keeps the first of them), chains whose neighbours match but whose ends do not, colours in other
// spaces and models, styles that draw nothing, and widths that are no number.
std::vector<std::shared_ptr<const CLVGraphicStyle>> goldenStyles()
{
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    const LineCap caps[] = {LineCap::Butt, LineCap::Round, LineCap::Square};
    const LineJoin joins[] = {LineJoin::Miter, LineJoin::Round, LineJoin::Bevel};
    for (int i = 0; i < 36; ++i) {
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) {
            style.setDrawsFill(i % 2 == 0);
            style.setDrawsLine(i % 4 < 2 || i % 9 == 0);
            style.setLineCapStyle(caps[i / 4 % 3]);
            style.setLineJoinStyle(joins[i / 12 % 3]);
            style.setCLVWindingRule(i % 5 == 0 ? WindingRule::EvenOdd : WindingRule::NonZero);
            style.setFillColor(Color::srgb(i / 36.0, 0.5, 1 - i / 36.0));
            style.setLineWidth(0.5 + (i % 3));
        }));
    }
    for (int i = 0; i < 24; ++i) {
        // Fill reds 0.0004 apart: each matches its neighbours, not the ones two away.
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) {
            style.setDrawsFill(true);
            style.setFillColor(Color::srgb(0.25 + 0.0004 * (i % 8), 0.125 * (i / 8), 0.75, i % 3 == 0 ? 0.5 : 1));
        }));
    }
    for (int i = 0; i < 8; ++i) {
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) { style.setLineWidth(1 + 0.0008 * i); }));
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) { style.setMiterLimit(10 + 0.04 * i); }));
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) {
            style.setLineColor(Color::srgb(0.5, 0.5, 0.5 + 0.0003 * i));
            style.setStrokePosition(i % 2 ? StrokePosition::Back : StrokePosition::Front);
            style.setDrawsFill(i % 4 < 2);
        }));
    }
    const Color others[] = {Color::rgb(CLVSupportedColorSpace::GenericRGB, 0.2, 0.4, 0.6),
                            Color::srgb(0.2, 0.4, 0.6),
                            Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.2, 0.4, 0.6),
                            Color::gray(0.3),
                            Color::gray(0.3002),
                            Color::cmyk(0.1, 0.2, 0.3, 0.4),
                            Color::cmyk(0.1, 0.2, 0.3, 0.4004)};
    for (const Color &color : others) {
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) {
            style.setDrawsFill(true);
            style.setFillColor(color);
            style.setLineColor(color);
        }));
    }
    for (int i = 0; i < 4; ++i) {
        // Drawing nothing, yet each writes its own line width: one stored style each, their
        // fill colours (which are not written) aside.
        styles.push_back(styleWith([&](CLVMutableGraphicStyle &style) {
            style.setDrawsFill(false);
            style.setDrawsLine(false);
            style.setLineWidth(1 + i);
            style.setFillColor(Color::srgb(i / 4.0, 0, 0));
        }));
    }
    for (int i = 0; i < 2; ++i)
        styles.push_back(styleWith([](CLVMutableGraphicStyle &style) { style.setLineWidth(std::numeric_limits<double>::quiet_NaN()); }));
    return styles;
}

std::shared_ptr<CLVGraphic> styledGraphic(int i, const std::shared_ptr<const CLVGraphicStyle> &style)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(Rect{{double(i % 20) * 12.5, double(i / 20) * 9.25}, {10, 7.5}});
    graphic->setHiddenBoundsValid(true);
    graphic->setGraphicStyle(style);
    return graphic;
}

// Every style used once, then again in another order through equal copies of its own and
// through the same object, over two layers.
std::shared_ptr<CLVDocument> stylesDrawing()
{
    const std::vector<std::shared_ptr<const CLVGraphicStyle>> styles = goldenStyles();
    CLVDocument::LayerList layers;
    for (int l = 0; l < 2; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1").arg(l + 1));
        layer->setLayerState(l == 0 ? LayerState::Active : LayerState::On);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    const int count = int(styles.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
        layers[0]->insertGraphic(styledGraphic(at++, styles[std::size_t(i)]), kNotFound);
    for (int i = count - 1; i >= 0; i -= 2) {
        const auto copy = std::make_shared<const CLVGraphicStyle>(CLVMutableGraphicStyle(*styles[std::size_t(i)]));
        layers[1]->insertGraphic(styledGraphic(at++, copy), kNotFound);
        layers[1]->insertGraphic(styledGraphic(at++, styles[std::size_t((i * 7) % count)]), kNotFound);
    }
    auto document = std::make_shared<CLVDocument>();
    const QDateTime fixed(QDate(2024, 2, 29), QTime(12, 34, 56), Qt::UTC);
    document->setCreateTimeStamp(fixed);
    document->setChangeTimeStamp(fixed);
    document->setLayers(layers);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    std::uint32_t tag = 0x2000;
    for (const auto &layer : document->layers()) {
        for (const auto &graphic : layer->graphics()) {
            document->setTagStringForGraphic(*graphic, tag, QStringLiteral("S%1").arg(tag));
            ++tag;
        }
    }
    return document;
}

QByteArray jsonBytes(const PlistDictionary &dictionary)
{
    QByteArray data(qsizetype(jsonBufferSizeForFileSize(0)), '\0');
    if (!jsonDataWithDictionary(dictionary, data))
        return {};
    return data;
}

} // namespace

TEST(StyleStoreGolden, ManyStylesAreWrittenAsTheStoredBytes)
{
    const std::shared_ptr<CLVDocument> document = stylesDrawing();
    const PlistDictionary dictionary = test::wholeSaveDictionary(*document, FileTypeCode::NativeJSON);
    const QByteArray written = jsonBytes(dictionary);
    ASSERT_FALSE(written.isEmpty());
    QFile file(test::testDataPath(QStringLiteral("golden/styles.json")));
    if (qEnvironmentVariableIsSet("VELLORAN_WRITE_GOLDEN_FILES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written);
        file.close();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_TRUE(written == stored) << "the writer no longer writes styles.json byte for byte";

    // The save that makes the layers a graphic at a time, its store filled by a first pass and
    // asked again by the second, writes the same bytes.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("styles.json"));
    DocumentWriteRequest request;
    request.code = FileTypeCode::NativeJSON;
    request.streamedDocumentDictionary = [&document](FileTypeCode type) { return test::streamedSaveRoot(*document, type); };
    CLVError error;
    ASSERT_TRUE(writeNativeDocumentAtomically(request, path, &error)) << error.failureReason().toStdString();
    QFile streamed(path);
    ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(streamed.readAll() == stored) << "the streamed save no longer writes styles.json byte for byte";
}

// Equal styles, however many and however made, share one stored entry: a store of many distinct
// styles still finds each one's equal, and no two entries it keeps call each other equal unless a
// chain of nearly equal ones put them there.
TEST(StyleStoreGolden, EqualStylesShareOneStoredEntry)
{
    constexpr int kDistinct = 3000;
    const auto distinct = [](int i) {
        return styleWith([i](CLVMutableGraphicStyle &style) {
            style.setDrawsFill(i % 3 != 0);
            style.setDrawsLine(i % 5 != 0);
            style.setFillColor(Color::srgb(double(i % 50) / 49, double(i / 50) / 60, 0.5));
            style.setLineColor(Color::srgb(double(i % 50) / 49, double(i / 50) / 60, 0.25));
            style.setLineWidth(0.5 + double(i % 7) * 0.25);
        });
    };
    CLVArchiveStore store;
    std::vector<QString> indexes;
    for (int i = 0; i < kDistinct; ++i) {
        const PlistValue written = propertyListRepresentationWithArichiveStore(*distinct(i), &store, ArchiveWriting{});
        ASSERT_TRUE(written.isString());
        indexes.push_back(written.toString());
    }
    // Equal copies made anew, nearly equal ones within the tolerances, and the same again in
    // reverse order, all answer the first index.
    for (int i = kDistinct - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(propertyListRepresentationWithArichiveStore(*distinct(i), &store, ArchiveWriting{}).toString(),
                  indexes[std::size_t(i)]);
        CLVMutableGraphicStyle near(*distinct(i));
        near.setLineWidth(near.lineWidth() + 0.0004);
        near.setMiterLimit(near.miterLimit() - 0.02);
        near.setFillColor(Color::srgb(near.fillColor()->components[0] + 0.0002, near.fillColor()->components[1], 0.5));
        near.setLineColor(Color::srgb(near.lineColor()->components[0] - 0.0002, near.lineColor()->components[1], 0.25));
        EXPECT_EQ(store.archiveMatchIndexForTarget(near), indexes[std::size_t(i)]);
    }
    // Styles that draw neither fill nor line are one for each line width they write (their line
    // colour is not written); the others are distinct.
    const CLVMatchStore *styles = store.matchStorWithClassName(QString::fromLatin1(kCLVGraphicStyleClassName));
    ASSERT_TRUE(styles);
    Index entries = 0;
    for (Index bin = 0; bin < styles->binCount(); ++bin)
        entries += Index(styles->bin(bin).size());
    int drawingNothing = 0;
    std::set<int> undrawnWidths;
    for (int i = 0; i < kDistinct; ++i) {
        if (i % 3 == 0 && i % 5 == 0) {
            ++drawingNothing;
            undrawnWidths.insert(i % 7);
        }
    }
    EXPECT_EQ(entries, kDistinct - drawingNothing + Index(undrawnWidths.size()));
}

} // namespace velloran
