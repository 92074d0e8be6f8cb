// A layer hands its drawing scale's precision to the writers of its graphics, down to the members
// of its groups; a copy of the same graphics, written without their layer, is written at the
// default precision, as copies always were.
#include "foundation/NumberText.h"
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace velloran;

// A three-point path through (value, value): the stored path text carries the value.
std::shared_ptr<CLVBezier> pathThrough(double value)
{
    auto path = std::make_shared<CLVBezier>();
    BezierPath bezier;
    bezier.moveTo({0, 0});
    bezier.lineTo({value, value});
    bezier.lineTo({1, 0});
    path->setBezPath(bezier);
    path->generateHiddenBounds();
    return path;
}

std::shared_ptr<CLVLayer> layerAt(const QString &name, std::uint32_t digits)
{
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(name);
    layer->setLayerLoaded(true);
    CLVScale scale = layer->clvScale();
    scale.setArchivePrecision(digits);
    layer->setCLVScale(scale);
    return layer;
}

struct TwoScales {
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    std::shared_ptr<CLVBezier> coarsePath = pathThrough(1.0 / 3.0);
    std::shared_ptr<CLVBezier> finePath = pathThrough(2.0 / 3.0);

    TwoScales()
    {
        // The coarse layer's path sits in a group, so its digits must reach the group's members.
        const std::shared_ptr<CLVLayer> coarse = layerAt(QStringLiteral("Coarse"), 3);
        auto group = std::make_shared<CLVGroup>();
        group->groupAddGraphic(coarsePath);
        group->setHiddenBounds(coarsePath->hiddenBounds());
        group->setHiddenBoundsValid(true);
        coarse->insertGraphic(group, kNotFound);
        const std::shared_ptr<CLVLayer> fine = layerAt(QStringLiteral("Fine"), 9);
        fine->insertGraphic(finePath, kNotFound);
        document->setLayers({coarse, fine});
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
    }
};

QByteArray savedText(CLVDocument &document, FileTypeCode type)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("drawing.") + extensionForFileType(type));
    CLVError error;
    if (!document.writeSafelyToURL(path, typeNameForFileType(type), &error))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LayerWritingPrecision, eachLayerWritesItsGraphicsAtItsOwnScalesDigits)
{
    TwoScales drawing;
    for (const FileTypeCode type : {FileTypeCode::NativeJSON, FileTypeCode::NativeXML}) {
        SCOPED_TRACE(int(type));
        const QByteArray text = savedText(*drawing.document, type);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("0.333,0.333")) << "the coarse layer's member at 3 digits";
        EXPECT_FALSE(text.contains("0.3333"));
        EXPECT_TRUE(text.contains("0.666666667,0.666666667")) << "the fine layer's path at 9 digits";
        EXPECT_FALSE(text.contains("0.6666666667"));
    }
}

TEST(LayerWritingPrecision, aCopyWritesAtTheDefaultDigitsWhateverItsLayer)
{
    TwoScales drawing;
    const PlistDictionary copied = drawing.document->dictionaryForGraphics({drawing.coarsePath, drawing.finePath}, false);
    const QString expected = compactNumberString(kDefaultArchivePrecision, 1.0 / 3.0);
    const PlistArray graphics = copied.value(QStringLiteral("GraphicsList")).toArray();
    ASSERT_EQ(graphics.count(), 2);
    EXPECT_TRUE(graphics.at(0).toDictionary().value(QStringLiteral("SVGPath")).toString().contains(expected + u',' + expected));
    // Copying leaves the layers writing at their own digits afterwards.
    EXPECT_TRUE(savedText(*drawing.document, FileTypeCode::NativeJSON).contains("0.333,0.333"));
}

} // namespace
