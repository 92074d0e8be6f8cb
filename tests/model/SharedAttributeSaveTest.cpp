// A drawing saved to a native file and opened again keeps every shared attribute its graphics
// carry, including values whose stored form reads back as a value the store does not call equal
// to the one written (a hatch family without dashes keeps no lengths, for instance).
#include "attributes/CLVBrush.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableBrush.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/CLVShadow.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/SharedAttributeDictionaries.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {
namespace {

std::shared_ptr<const CLVDashPattern> offPatternWithLengths()
{
    CLVMutableDashPattern dashes;
    dashes.setDash(false);
    dashes.setCountDash(3);
    dashes.setPatternDash({6.0, 2.0, 1.0});
    dashes.setPhaseDash(0.25);
    return std::make_shared<const CLVDashPattern>(dashes);
}

std::shared_ptr<const CLVDashPattern> dashedPattern()
{
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setCountDash(2);
    dashes.setPatternDash({5.0, 3.0});
    return std::make_shared<const CLVDashPattern>(dashes);
}

// Switched on without lengths: the stored form reads back as the older form's two lengths, a
// value the store does not call equal to this one.
std::shared_ptr<const CLVDashPattern> dashedWithoutLengths()
{
    CLVMutableDashPattern dashes;
    dashes.setDash(true);
    dashes.setCountDash(0);
    dashes.setPatternDash({});
    return std::make_shared<const CLVDashPattern>(dashes);
}

// A hatch switched on as the palette does, its families given these dash patterns (the
// palette's "None" gives a family the switched-off default pattern).
std::shared_ptr<const CLVHatch> hatchWithFamilies(const std::vector<std::shared_ptr<const CLVDashPattern>> &dashes)
{
    CLVMutableHatch hatch(*CLVHatch::sharedDefaultDefault());
    hatch.setOnHatch(true);
    HatchPaths paths;
    double angle = 0.5;
    for (const auto &pattern : dashes) {
        CLVMutableHatchPath path(*CLVHatchPath::sharedDefaultDefault());
        path.setDashPatternHatchPath(pattern);
        path.setAngleHatchPath(angle);
        path.setOffsetVectorHatchPath({0, 7});
        angle += 0.5;
        paths.push_back(std::make_shared<const CLVHatchPath>(path));
    }
    hatch.setPathsHatch(std::move(paths));
    return std::make_shared<const CLVHatch>(hatch);
}

std::shared_ptr<CLVGraphic> hatchedGraphicAt(double x, std::shared_ptr<const CLVHatch> hatch)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(Rect{{x, 10}, {20, 30}});
    graphic->setHiddenBoundsValid(true);
    graphic->setGraphicHatch(std::move(hatch));
    return graphic;
}

struct HatchCase {
    const char *name;
    std::vector<std::shared_ptr<const CLVDashPattern>> dashes;
    bool readsBackEqual = true;
};

TEST(SharedAttributeSave, EveryHatchComesBackFromEachNativeForm)
{
    const std::vector<HatchCase> cases{
        {"the palette's none", {CLVDashPattern::sharedDefaultDefault()}},
        {"switched off with lengths", {offPatternWithLengths()}},
        {"dashed then none", {dashedPattern(), CLVDashPattern::sharedDefaultDefault()}},
        {"dashed", {dashedPattern()}},
        {"dashed without lengths", {dashedWithoutLengths()}, false},
    };
    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    std::vector<std::shared_ptr<const CLVHatch>> hatches;
    double x = 0;
    for (const HatchCase &row : cases) {
        hatches.push_back(hatchWithFamilies(row.dashes));
        // Two graphics share each hatch, so that the second use must find the first.
        layer->insertGraphic(hatchedGraphicAt(x, hatches.back()), kNotFound);
        layer->insertGraphic(hatchedGraphicAt(x + 30, hatches.back()), kNotFound);
        x += 60;
    }
    layer->setLayerLoaded(true);
    document->setLayers({layer});
    document->setDocLoadPhase(kDocLoadPhaseLoaded);

    QTemporaryDir folder;
    for (FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML, FileTypeCode::NativeBinary}) {
        SCOPED_TRACE(int(type));
        CLVError error;
        const std::optional<FileWrapper> written = document->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        const QString path = folder.filePath(QStringLiteral("hatched.") + extensionForFileType(type));
        ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));
        const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
        ASSERT_TRUE(opened) << error.description().toStdString();
        ASSERT_EQ(opened->layers().size(), 1u);
        const auto &graphics = opened->layers().front()->graphics();
        ASSERT_EQ(graphics.size(), 2 * cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const std::shared_ptr<const CLVHatch> &first = graphics[2 * i]->graphicHatch();
            const std::shared_ptr<const CLVHatch> &second = graphics[2 * i + 1]->graphicHatch();
            ASSERT_TRUE(first && second);
            EXPECT_TRUE(first->onHatch());
            ASSERT_EQ(first->pathsHatch().size(), cases[i].dashes.size());
            for (std::size_t f = 0; f < cases[i].dashes.size(); ++f) {
                EXPECT_EQ(first->pathsHatch()[f]->dashPatternHatchPath()->dash(), cases[i].dashes[f]->dash());
                EXPECT_NEAR(first->pathsHatch()[f]->angleHatchPath(), 0.5 * double(f + 1), 1e-9);
            }
            // Shared before saving, shared again after opening.
            EXPECT_EQ(first, second);
            EXPECT_EQ(hatches[i]->targetMatches(*first), cases[i].readsBackEqual);
        }
    }
}

// What the store answers for a value must be an index it writes, whether or not the value it
// keeps for comparing calls the next value of the same form equal.
TEST(SharedAttributeSave, AValueStoredTwiceAnswersAnIndexTheStoreHolds)
{
    const std::vector<std::shared_ptr<const ArchivableAttribute>> values{
        hatchWithFamilies({CLVDashPattern::sharedDefaultDefault()}),
        hatchWithFamilies({offPatternWithLengths(), dashedPattern()}),
        std::make_shared<const CLVHatchPath>(CLVHatchPath(hatchWithFamilies({offPatternWithLengths()})->pathsHatch()[0]->propertyListRepresentation())),
        offPatternWithLengths(),
        dashedPattern(),
        dashedWithoutLengths(),
        hatchWithFamilies({dashedWithoutLengths()}),
    };
    CLVArchiveStore store;
    std::vector<PlistValue> firstPass;
    for (const auto &value : values)
        firstPass.push_back(propertyListRepresentationWithArichiveStore(*value, &store, ArchiveWriting{}));
    const std::optional<PlistDictionary> written = store.propertyListRepresentation();
    ASSERT_TRUE(written);
    CLVArchiveStore read;
    read.loadPropertyListRepresentation(*written);
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const PlistValue again = propertyListRepresentationWithArichiveStore(*values[i], &store, ArchiveWriting{});
        EXPECT_EQ(again, firstPass[i]);
        const QString className = archiveStoreClassNameOf(*values[i]);
        const std::shared_ptr<const ArchivableAttribute> found = read.objectWithClass(className, again);
        ASSERT_TRUE(found) << again.toString().toStdString();
        EXPECT_EQ(archiveStoreClassNameOf(*found), className);
    }
    // The second pass added nothing the written store lacks.
    EXPECT_EQ(store.propertyListRepresentation(), written);
}

template <class Mutable, class Immutable>
std::shared_ptr<const ArchivableAttribute> madeFrom(const Immutable &start, const std::function<void(Mutable &)> &change)
{
    Mutable value(start);
    change(value);
    return std::make_shared<const Immutable>(value);
}

// The store shares a value by the object it reads back from what it writes: that object must
// call the value it was written from equal and fall in its bin, or the value is written again.
TEST(SharedAttributeSave, StoredFormsReadBackEqualAndInTheSameBin)
{
    CLVMutableDashPattern named(*offPatternWithLengths());
    named.setNameDash(QStringLiteral("Mine"));
    const std::vector<std::pair<const char *, std::shared_ptr<const ArchivableAttribute>>> values{
        {"dashes: default", CLVDashPattern::sharedDefaultDefault()},
        {"dashes: off with lengths and a phase", offPatternWithLengths()},
        {"dashes: off and named", std::make_shared<const CLVDashPattern>(named)},
        {"dashes: on", dashedPattern()},
        {"family: off with lengths", hatchWithFamilies({offPatternWithLengths()})->pathsHatch()[0]},
        {"family: the palette's none", hatchWithFamilies({CLVDashPattern::sharedDefaultDefault()})->pathsHatch()[0]},
        {"family: dashed", hatchWithFamilies({dashedPattern()})->pathsHatch()[0]},
        {"hatch: none then dashed", hatchWithFamilies({CLVDashPattern::sharedDefaultDefault(), dashedPattern()})},
        {"hatch: default", CLVHatch::sharedDefaultDefault()},
        {"style: wide red line", madeFrom<CLVMutableGraphicStyle>(*CLVGraphicStyle::sharedDefaultDefault(), [](CLVMutableGraphicStyle &style) {
             style.setLineWidth(4.5);
             style.setLineColor(Color::srgb(1, 0, 0));
             style.setDrawsFill(false);
         })},
        {"shadow: on", madeFrom<CLVMutableShadow>(*CLVShadow::sharedDefaultDefault(), [](CLVMutableShadow &shadow) {
             shadow.setShadowOn(true);
             shadow.setShadowBlurRadius(7);
             shadow.setShadowAngleDegrees(200);
         })},
        {"brush: synchronised cycle", madeFrom<CLVMutableBrush>(CLVBrush(), [](CLVMutableBrush &brush) {
             brush.setBrushType(BrushType::Cycle);
             brush.setPathBrushs(std::make_shared<const CLVBrushPaths>(
                 std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(PlistArray(), 8, 16, nullptr)}, QStringLiteral("Band")));
             brush.setSyncCycle(true);
             brush.setXScaleCycle(3);
             brush.setEndCycleFraction(0.6);
         })},
        {"brush: sequence with transforms", madeFrom<CLVMutableBrush>(CLVBrush(), [](CLVMutableBrush &brush) {
             brush.setBrushType(BrushType::RepeatSequence);
             brush.setCountSequenceBrush(3);
             brush.setIntervalSequenceBrush(12.25);
             brush.setPhaseFractionBrush(0.4);
             brush.setBrushTransform(AffineTransform{2, 0, 0, 2, 0, 0});
             brush.setSequenceBrushTransform(AffineTransform::identity());
         })},
        {"brush paths: a profile", std::make_shared<const CLVBrushPaths>(
                                       std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(PlistArray(), 8, 16, nullptr)},
                                       QStringLiteral("Band"))},
        {"gradient: turned", madeFrom<CLVMutableGradientFill>(*CLVGradientFill::sharedDefaultDefault(), [](CLVMutableGradientFill &fill) {
             fill.setGradientAngle(1.25);
             fill.setEndGradientColor(Color::srgb(0, 0.5, 1));
         })},
    };
    for (const auto &[name, value] : values) {
        SCOPED_TRACE(name);
        const ArchiveStoreFactory *factory = archiveStoreFactoryForClass(archiveStoreClassNameOf(*value));
        ASSERT_TRUE(factory);
        const std::shared_ptr<const ArchivableAttribute> readBack = (*factory)(value->immutablePropertyList(), nullptr, nullptr);
        EXPECT_TRUE(readBack->targetMatches(*value));
        EXPECT_TRUE(value->targetMatches(*readBack));
        EXPECT_EQ(readBack->hashIndex(), value->hashIndex());
    }
}

// Within one scope every style object writes one dictionary, the same one however often and
// in whatever order it is asked for, however many styles the scope has met; equal styles that are
// other objects each write their own.
TEST(SharedAttributeDictionaries, EachStyleObjectWritesOneDictionaryAcrossAThousand)
{
    std::vector<std::shared_ptr<const CLVGraphicStyle>> styles;
    for (int i = 0; i < 1000; ++i) {
        CLVMutableGraphicStyle style;
        style.setLineWidth(1 + i % 500);
        styles.push_back(std::make_shared<const CLVGraphicStyle>(style));
    }
    const ArchiveWriting writing;
    SharedAttributeDictionaries scope;
    ASSERT_EQ(SharedAttributeDictionaries::current(), &scope);
    std::vector<const PlistValue *> first;
    for (const auto &style : styles)
        first.push_back(&scope.dictionaryOf(style, writing));
    for (std::size_t k = styles.size(); k-- > 0;) {
        SCOPED_TRACE(k);
        const PlistValue &again = scope.dictionaryOf(styles[k], writing);
        EXPECT_EQ(&again, first[k]);
        EXPECT_EQ(again, PlistValue(styles[k]->propertyListWith(writing)));
    }
    // Styles 0 and 500 are equal in value, other objects.
    EXPECT_NE(first[0], first[500]);
    EXPECT_EQ(*first[0], *first[500]);
}

} // namespace
} // namespace velloran
