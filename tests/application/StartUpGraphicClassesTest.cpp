// The program's start-up puts the graphic classes of the libraries above the model into the
// registry, so that a drawing opened afterwards reads its text areas as text areas rather than
// as unknown graphics.
#include "application/ApplicationStatics.h"

#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"
#include "text/area/CLVTextArea.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(StartUpGraphicClasses, aDrawingHoldingTextAreasOpensThemAsTextAreas)
{
    initApplicationStatics();
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        test::testDataPath(QStringLiteral("drawing-with-text-area.vlojson")), typeNameForFileType(FileTypeCode::NativeJSON),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    ASSERT_FALSE(document->layers().empty());
    const auto &graphics = document->layers().front()->graphics();
    ASSERT_EQ(graphics.size(), 2u);
    const auto *area = dynamic_cast<const CLVTextArea *>(graphics[0].get());
    ASSERT_NE(area, nullptr) << "the text area read back as " << graphics[0]->graphicClass().className().toStdString();
    EXPECT_EQ(area->clvContents(), QStringLiteral("opened as text"));
    EXPECT_FALSE(area->isCenterText());
    const auto *centred = dynamic_cast<const CLVTextArea *>(graphics[1].get());
    ASSERT_NE(centred, nullptr);
    EXPECT_TRUE(centred->isCenterText());
}

} // namespace
} // namespace velloran
