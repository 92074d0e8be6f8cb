// Linked as the application, the converter and the thumbnailer link the model: the static library
// alone, and this file names no graphic class. Classes that registered themselves from a static
// initializer in their own file were dropped here by the linker with that file, and their
// graphics read back as unknown ones; the registry must know every model class however the
// program is linked.
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDump.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphicClass.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace velloran {
namespace {

// A function, not a global: the fixture folder is named in the environment only once main() runs.
QString everyClassDrawingPath()
{
    return velloran::test::testDataPath(QStringLiteral("every-graphic-class.vlojson"));
}

// The "Class" of every stored graphic, members after their group, in file order.
void appendStoredClassNames(const PlistArray &graphics, QStringList *names)
{
    for (const PlistValue &graphic : graphics) {
        const PlistDictionary &stored = graphic.toDictionary();
        names->append(stored.value(u"Class").toString());
        appendStoredClassNames(stored.value(u"GroupGraphics").toArray(), names);
    }
}

QStringList storedClassNames(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    PlistDictionary dictionary;
    EXPECT_TRUE(jsonDictionaryWithData(file.readAll(), dictionary));
    QStringList names;
    for (const PlistValue &layer : dictionary.value(u"CLVLayersList").toArray())
        appendStoredClassNames(layer.toDictionary().value(u"GraphicsList").toArray(), &names);
    return names;
}

// The class of every graphic line of a document dump ("<indent><position> <class> tag=..."),
// in the same order.
QStringList dumpedClassNames(const QString &dump)
{
    static const QRegularExpression graphicLine(QStringLiteral("^ +\\d+ (\\S+) tag="));
    QStringList names;
    for (const QString &line : dump.split(u'\n')) {
        const QRegularExpressionMatch match = graphicLine.match(line);
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

TEST(GraphicClassLinkage, ADrawingOfEveryRegisteredClassReadsBackClassByClass)
{
    const QStringList stored = storedClassNames(everyClassDrawingPath());
    for (const QString &name : registeredGraphicClassNames())
        EXPECT_TRUE(stored.contains(name)) << "the drawing has no graphic of class " << name.toStdString();

    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        everyClassDrawingPath(), typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    EXPECT_EQ(dumpedClassNames(documentDump(*document)), stored);
}

} // namespace
} // namespace velloran
