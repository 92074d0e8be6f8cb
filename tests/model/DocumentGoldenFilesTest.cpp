// A drawing's document dictionary written in the three native forms must stay byte for byte what
// the files in data/golden hold: they were written before the property-list codecs and the save
// were rebuilt. The stamps that change from run to run (save time, versions of the system and
// the program) are set to fixed values first.
//
// To write the files again after a deliberate change of format, run this test with
// VELLORAN_WRITE_GOLDEN_FILES=1; it then overwrites them in the source tree.
#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/archive/ArchivedText.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "platform/PropertyList.h"
#include "support/TestData.h"
#include "StreamedSaveSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace velloran {
namespace {

std::shared_ptr<CLVGraphic> goldenGraphic(double x, double y, const std::shared_ptr<const CLVGraphicStyle> &style)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(Rect{{x, y}, {20.5, 30.25}});
    graphic->setHiddenBoundsValid(true);
    if (style)
        graphic->setGraphicStyle(style);
    return graphic;
}

std::shared_ptr<CLVDocument> goldenDrawing()
{
    CLVMutableGraphicStyle thick;
    thick.setLineWidth(3.25);
    thick.setMiterLimit(7);
    const auto shared = std::make_shared<const CLVGraphicStyle>(thick);
    auto document = std::make_shared<CLVDocument>();
    const QDateTime fixed(QDate(2024, 2, 29), QTime(12, 34, 56), Qt::UTC);
    document->setCreateTimeStamp(fixed);
    document->setChangeTimeStamp(fixed);
    CLVDocument::LayerList layers;
    for (int l = 0; l < 3; ++l) {
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerName(QStringLiteral("Layer %1 <&>").arg(l));
        layer->setLayerState(l == 0 ? LayerState::Active : LayerState::On);
        for (int g = 0; g < 4; ++g)
            layer->insertGraphic(goldenGraphic(l * 100 + g * 0.1, g * -7.75, g % 2 ? shared : nullptr), kNotFound);
        layer->setLayerLoaded(true);
        layers.push_back(layer);
    }
    document->setLayers(layers);
    document->setDocLoadPhase(kDocLoadPhaseLoaded);
    std::uint32_t tag = 0x1000;
    for (const auto &layer : document->layers()) {
        for (const auto &graphic : layer->graphics()) {
            document->setTagStringForGraphic(*graphic, tag, QStringLiteral("T%1").arg(tag));
            ++tag;
        }
    }
    return document;
}

QByteArray goldenWrite(const PlistDictionary &dictionary, FileTypeCode type)
{
    switch (type) {
    case FileTypeCode::NativeXML:
        return xmlPropertyListDataRemovingNulls(PlistValue(dictionary));
    case FileTypeCode::NativeBinary:
        return plistToData(PlistValue(dictionary), PlistFormat::Binary);
    default: {
        QByteArray data(qsizetype(jsonBufferSizeForFileSize(0)), '\0');
        if (!jsonDataWithDictionary(dictionary, data))
            return {};
        return data;
    }
    }
}

} // namespace

TEST(DocumentGoldenFiles, EachNativeFormWritesTheStoredBytes)
{
    const std::shared_ptr<CLVDocument> document = goldenDrawing();
    const bool rewrite = qEnvironmentVariableIsSet("VELLORAN_WRITE_GOLDEN_FILES");
    const struct {
        FileTypeCode type;
        const char *name;
    } forms[] = {{FileTypeCode::NativeJSON, "drawing.json"}, {FileTypeCode::NativeXML, "drawing.plist"}, {FileTypeCode::NativeBinary, "drawing.bplist"}};
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        const PlistDictionary dictionary = test::wholeSaveDictionary(*document, form.type);
        const QByteArray written = goldenWrite(dictionary, form.type);
        ASSERT_FALSE(written.isEmpty());
        QFile file((velloran::test::testDataPath(QStringLiteral("golden")) + QLatin1Char('/')) + QLatin1String(form.name));
        if (rewrite) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(written);
            file.close();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        EXPECT_TRUE(written == stored) << "the writer no longer writes " << form.name << " byte for byte";

        // The save streams the same bytes into the file.
        QTemporaryDir folder;
        const QString path = folder.filePath(QLatin1String(form.name));
        DocumentWriteRequest request;
        request.code = form.type;
        request.documentDictionary = [&dictionary](FileTypeCode) { return dictionary; };
        CLVError error;
        ASSERT_TRUE(writeNativeDocumentAtomically(request, path, &error)) << error.failureReason().toStdString();
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll() == stored) << "the save no longer writes " << form.name << " byte for byte";

        // So does the save that makes the layers a graphic at a time.
        request.streamedDocumentDictionary = [&document](FileTypeCode type) { return test::streamedSaveRoot(*document, type); };
        ASSERT_TRUE(writeNativeDocumentAtomically(request, path, &error)) << error.failureReason().toStdString();
        QFile streamed(path);
        ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));
        EXPECT_TRUE(streamed.readAll() == stored) << "the streamed save no longer writes " << form.name << " byte for byte";
    }
}

} // namespace velloran

namespace velloran {
namespace {

PlistDictionary readStoredDrawing(const QString &path, FileTypeCode type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (type == FileTypeCode::NativeJSON) {
        PlistDictionary dictionary;
        return jsonDictionaryWithData(bytes, dictionary) ? dictionary : PlistDictionary();
    }
    const PlistValue value = plistFromData(bytes);
    return value.isDictionary() ? value.toDictionary() : PlistDictionary();
}

// The keys of two dictionaries, nested ones by path, whose values differ.
void collectDifferences(const PlistValue &a, const PlistValue &b, const QString &where, QStringList &differences)
{
    if (a.isDictionary() && b.isDictionary()) {
        const PlistDictionary left = a.toDictionary();
        const PlistDictionary right = b.toDictionary();
        QStringList keys;
        for (const PlistDictionary *side : {&left, &right}) {
            for (const auto &entry : *side) {
                if (!keys.contains(entry.first))
                    keys.append(entry.first);
            }
        }
        for (const QString &key : keys)
            collectDifferences(left.value(key), right.value(key), where + u'/' + key, differences);
        return;
    }
    if (a.isArray() && b.isArray() && a.toArray().count() == b.toArray().count()) {
        const PlistArray left = a.toArray();
        const PlistArray right = b.toArray();
        for (Index at = 0; at < left.count(); ++at)
            collectDifferences(left.at(at), right.at(at), where + QStringLiteral("/%1").arg(at), differences);
        return;
    }
    if (!(a == b))
        differences.append(where);
}

} // namespace

// Reads the drawing at from and saves it at to in the given form.
void convertDrawing(const QString &from, FileTypeCode fromType, const QString &to, FileTypeCode type)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        from, typeNameForFileType(fromType), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.failureReason().toStdString();
    ASSERT_TRUE(document->writeSafelyToURL(to, typeNameForFileType(type), &error)) << error.failureReason().toStdString();
}

// A drawing converted from JSON to XML, to binary and back to JSON keeps every stored value but
// the time stamps and the file name it records, which is its own. Its print settings keep a fallback paper other
// than their paper.
TEST(DocumentGoldenFiles, ConvertingThroughEveryFormKeepsEveryStoredValue)
{
    QTemporaryDir folder;
    const QString start = folder.filePath(QStringLiteral("start.vlojson"));
    ASSERT_NO_FATAL_FAILURE(convertDrawing(test::testDataPath(QStringLiteral("golden")) + QStringLiteral("/drawing.json"),
                                           FileTypeCode::NativeJSON, start, FileTypeCode::NativeJSON));
    PlistDictionary before = readStoredDrawing(start, FileTypeCode::NativeJSON);
    PlistDictionary printInfo = before.value(QString::fromLatin1(kPrintInfoKey)).toDictionary();
    ASSERT_EQ(printInfo.value(u"PaperSizeWidth"), PlistValue::string(QStringLiteral("612")));
    printInfo.insert(QStringLiteral("FallBackPaperSizeWidth"), PlistValue::string(QStringLiteral("595.44")));
    printInfo.insert(QStringLiteral("FallBackPaperSizeHeight"), PlistValue::string(QStringLiteral("842.4")));
    before.insert(QString::fromLatin1(kPrintInfoKey), PlistValue(printInfo));
    {
        QFile file(start);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(goldenWrite(before, FileTypeCode::NativeJSON));
    }

    QString from = start;
    FileTypeCode fromType = FileTypeCode::NativeJSON;
    for (FileTypeCode type : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(extensionForFileType(type).toStdString());
        const QString to = folder.filePath(QStringLiteral("next-%1.").arg(int(type)) + extensionForFileType(type));
        ASSERT_NO_FATAL_FAILURE(convertDrawing(from, fromType, to, type));
        from = to;
        fromType = type;
    }
    PlistDictionary after = readStoredDrawing(from, FileTypeCode::NativeJSON);
    ASSERT_FALSE(after.isEmpty());
    for (const char *key : {"CLVChangeTimeStamp", "CLVCreateTimeStamp", "CLVSaveTimeStamp"}) {
        before.remove(QString::fromLatin1(key));
        after.remove(QString::fromLatin1(key));
    }
    QStringList differences;
    collectDifferences(PlistValue(before), PlistValue(after), QString(), differences);
    EXPECT_EQ(differences.join(u' ').toStdString(), "/CLVWindowState/DocumentFileName");
    // Each file records the name it was saved under, not the one its drawing was read from.
    EXPECT_EQ(after.value(QString::fromLatin1(kWindowStateKey)).toDictionary().value(u"DocumentFileName"),
              PlistValue::string(from));
}

} // namespace velloran
