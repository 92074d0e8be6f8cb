// A text area's fonts through the drawing's XML, binary and JSON forms: a face named by its
// style alone comes back as that face, so the text keeps its width and stays in its box.
#include "TextDrawingFixtures.h"

#include "foundation/CLVError.h"
#include "foundation/JsonReader.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "platform/PropertyList.h"
#include "text/TextGraphicClasses.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace velloran::test {
namespace {

// Every string the stored drawing holds under a "Name" key.
void collectStoredNames(const PlistValue &value, QStringList &names)
{
    if (value.isDictionary()) {
        for (const auto &[key, entry] : value.toDictionary()) {
            if (key == QStringLiteral("Name") && entry.isString())
                names.append(entry.toString());
            collectStoredNames(entry, names);
        }
    } else if (value.isArray()) {
        for (const PlistValue &entry : value.toArray())
            collectStoredNames(entry, names);
    }
}

TEST(TextAreaFontStorage, aFaceFoundByItsStyleNameComesBackThroughEveryStoredForm)
{
    if (!QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Bold Oblique")))
        GTEST_SKIP() << "fonts-dejavu is needed";
    registerTextGraphicClasses();
    // The face as the font panel and the lookups by PostScript or full name give it: the family
    // and the style's name, the weight and slant left as QFont's defaults.
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setStyleName(QStringLiteral("Bold Oblique"));
    face.setPointSizeF(20);
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = face;
    const QString text = QStringLiteral("Wide words");

    for (FileTypeCode type : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(type));
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContents(AttributedText{text, {TextRun{0, Index(text.size()), attributes}}});
        area->setHiddenBounds({{0, 0}, {300, 100}});
        auto document = std::make_shared<CLVDocument>();
        document->activeLayer()->addGraphic(area);

        CLVError error;
        const std::optional<FileWrapper> wrapper = document->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(wrapper);
        PlistDictionary stored;
        if (type == FileTypeCode::NativeJSON)
            ASSERT_TRUE(jsonDictionaryWithData(wrapper->contents, stored));
        else
            stored = plistFromData(wrapper->contents).toDictionary();
        QStringList names;
        collectStoredNames(PlistValue(stored), names);
        EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSans-BoldItalic"))) << names.join(u' ').toStdString();
        EXPECT_FALSE(names.contains(QStringLiteral("DejaVuSans")));

        auto read = std::make_shared<CLVDocument>();
        read->loadPrimaryProperties(stored);
        read->setLayers(read->layersFromDocumentDictionary(stored, &error));
        ASSERT_FALSE(read->layers().empty());
        ASSERT_EQ(read->activeLayer()->graphics().size(), 1U);
        const auto *readArea = dynamic_cast<const CLVTextArea *>(read->activeLayer()->graphics().front().get());
        ASSERT_NE(readArea, nullptr);
        const AttributedText &readText = readArea->clvAttributedContents();
        ASSERT_FALSE(readText.runs.empty());
        ASSERT_TRUE(readText.runs.front().attributes && readText.runs.front().attributes->font);
        const QFont &readFont = *readText.runs.front().attributes->font;
        EXPECT_EQ(QFontInfo(readFont).styleName(), QStringLiteral("Bold Oblique"));
        EXPECT_DOUBLE_EQ(QFontMetricsF(readFont).horizontalAdvance(text), QFontMetricsF(face).horizontalAdvance(text));
    }
}

} // namespace
} // namespace velloran::test
