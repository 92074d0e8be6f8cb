// Linked with the model's core alone, as a program that draws none of the kinds would be: the
// core links without them, knows only its own classes, and reads a drawing of every kind with
// each graphic of a kind it does not know kept as a placeholder that writes back what it read.
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDump.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/UnknownGraphicPlaceholder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

namespace velloran {
namespace {

QString everyClassDrawingPath()
{
    return velloran::test::testDataPath(QStringLiteral("every-graphic-class.vlojson"));
}

// Every stored graphic dictionary of the drawing, members after their group, in file order.
void appendStoredGraphics(const PlistArray &graphics, std::vector<PlistDictionary> *stored)
{
    for (const PlistValue &graphic : graphics) {
        stored->push_back(graphic.toDictionary());
        appendStoredGraphics(graphic.toDictionary().value(u"GroupGraphics").toArray(), stored);
    }
}

std::vector<PlistDictionary> storedGraphics()
{
    QFile file(everyClassDrawingPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    PlistDictionary dictionary;
    EXPECT_TRUE(jsonDictionaryWithData(file.readAll(), dictionary));
    std::vector<PlistDictionary> stored;
    for (const PlistValue &layer : dictionary.value(u"CLVLayersList").toArray())
        appendStoredGraphics(layer.toDictionary().value(u"GraphicsList").toArray(), &stored);
    return stored;
}

TEST(ModelCoreAlone, KnowsItsOwnClassesAndNoKind)
{
    const std::vector<QString> names = registeredGraphicClassNames();
    for (const char *own : {"CLVGraphic", "CLVGroup", "CLVCrop", "CLVFrame", "CLVJoin", "CLVWeld", "CLVBindGroup",
                            "CLVInteractive", "CLVLibCreateGraphic"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(own)), names.end()) << own;
    for (const char *kind : {"CLVBezier", "CLVRectangle", "CLVOval", "CLVPolygon", "CLVLine", "CLVImage",
                             "CLVPathPath", "CLVOrthConnector", "CLVGuideLine"})
        EXPECT_EQ(graphicClassNamed(QString::fromLatin1(kind)), nullptr) << kind;
}

TEST(ModelCoreAlone, ReadsEveryKindAsAPlaceholderThatWritesBackWhatItRead)
{
    const std::vector<PlistDictionary> stored = storedGraphics();
    ASSERT_FALSE(stored.empty());
    int kindsKept = 0;
    for (const PlistDictionary &dictionary : stored) {
        const QString className = dictionary.value(u"Class").toString();
        if (graphicClassNamed(className))
            continue;
        const std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, nullptr);
        ASSERT_TRUE(graphic) << className.toStdString();
        EXPECT_TRUE(graphic->graphicClass().isKindOf(UnknownGraphicPlaceholder::staticGraphicClass()))
            << className.toStdString();
        EXPECT_EQ(graphic->propertyListRepresentation(), dictionary) << className.toStdString();
        ++kindsKept;
    }
    // The drawing holds a graphic of each of the model's kinds.
    EXPECT_GE(kindsKept, 30);

    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        everyClassDrawingPath(), typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    EXPECT_FALSE(documentDump(*document).isEmpty());
}

} // namespace
} // namespace velloran
