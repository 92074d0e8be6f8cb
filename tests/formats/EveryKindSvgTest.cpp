// Every kind of graphic the program registers, and the stored drawings the other SVG tests read,
// written as SVG and compared byte for byte with the SVG checked in beside them: how the writer
// finds each graphic's form may change, what it writes may not. After a deliberate change to the
// output, the test leaves the new text in the temporary folder it names; compare and copy it over.
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRotatedRect.h"
#include "support/FakeDocumentServices.h"
#include "support/TestData.h"
#include "text/TextGraphicClasses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The tags the writer makes for the graphics it builds (a text's outlines) come from the
// drawing's clock and the running counter: the clock is pinned for every drawing of these tests,
// the counter for the length of each write.
const DocumentServices &pinnedTagClockServices()
{
    static test::FakeDocumentServices services;
    services.tags.clock = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()); };
    return services;
}

std::shared_ptr<CLVDocument> everyKindOpen(const QString &name)
{
    const QString path = test::testDataPath(name);
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        pinnedTagClockServices(), path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    EXPECT_TRUE(document) << name.toStdString() << ": " << error.description().toStdString();
    return document;
}

std::shared_ptr<const CLVGraphicStyle> everyKindStyle(double red)
{
    auto style = std::make_shared<CLVMutableGraphicStyle>();
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    style->setLineWidth(2);
    style->setFillColor(Color::srgb(red, 0.5, 0.25));
    style->setLineColor(Color::srgb(0, 0, 1));
    return style;
}

std::shared_ptr<const CLVShadow> everyKindShadow(ShadowMethod method)
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(method);
    return shadow;
}

// Appends one graphic of every registered kind that can be made, each in its own place with its
// own tag, and then the dressed ones: shadows of both methods, a hatch, arrows, and a group.
void everyKindFill(CLVLayer &layer)
{
    registerTextGraphicClasses();
    int number = 0;
    const auto place = [&layer, &number](std::shared_ptr<CLVGraphic> graphic) {
        graphic->setGraphicTagString(QStringLiteral("kind%1").arg(number++, 3, 10, QLatin1Char('0')));
        layer.addGraphic(std::move(graphic));
    };
    const auto make = [&number](const QString &name) -> std::shared_ptr<CLVGraphic> {
        const CLVGraphicClass *graphicClass = graphicClassNamed(name);
        if (!graphicClass)
            return nullptr;
        const Rect zone{20.0 + 70 * (number % 10), 20.0 + 60 * (number / 10), 60, 40};
        std::shared_ptr<CLVGraphic> graphic = graphicClass->defaultGraphicWithZone(zone);
        if (!graphic && graphicClass->make)
            graphic = graphicClass->make();
        if (graphic)
            graphic->setGraphicStyle(everyKindStyle(0.1 * (number % 10)));
        return graphic;
    };
    for (const QString &name : registeredGraphicClassNames()) {
        if (std::shared_ptr<CLVGraphic> graphic = make(name))
            place(std::move(graphic));
    }
    for (const char *name : {"CLVRectangle", "CLVRotatedRect", "CLVOval", "CLVBezier", "CLVTextArea"}) {
        std::shared_ptr<CLVGraphic> graphic = make(QString::fromLatin1(name));
        ASSERT_TRUE(graphic) << name;
        graphic->setGraphicShadow(everyKindShadow(ShadowMethod::Vector));
        if (auto *turned = dynamic_cast<CLVRotatedRect *>(graphic.get()))
            turned->setAngleRotatedRect(0.5);
        place(std::move(graphic));
    }
    std::shared_ptr<CLVGraphic> bitmap = make(QStringLiteral("CLVOval"));
    bitmap->setGraphicShadow(everyKindShadow(ShadowMethod::Bitmap));
    place(std::move(bitmap));

    std::shared_ptr<CLVGraphic> hatched = make(QStringLiteral("CLVRectangle"));
    auto hatch = std::make_shared<CLVMutableHatch>();
    hatch->setOnHatch(true);
    hatched->setGraphicHatch(hatch);
    place(std::move(hatched));

    std::shared_ptr<CLVGraphic> arrowed = make(QStringLiteral("CLVLine"));
    CLVMutableArrow arrow;
    arrow.setArrowAtFrontEnd(true);
    arrow.setArrowAtBackEnd(true);
    ASSERT_TRUE(dynamic_cast<CLVBezier *>(arrowed.get()));
    static_cast<CLVBezier &>(*arrowed).setArrow(arrow.arrow());
    place(std::move(arrowed));

    auto group = std::static_pointer_cast<CLVGroup>(graphicClassNamed(u"CLVGroup")->make());
    std::shared_ptr<CLVGraphic> first = make(QStringLiteral("CLVRectangle"));
    first->setGraphicTagString(QStringLiteral("member1"));
    std::shared_ptr<CLVGraphic> second = make(QStringLiteral("CLVPolygon"));
    second->setGraphicTagString(QStringLiteral("member2"));
    group->setGroupArray({first, second});
    group->setGraphicShadow(everyKindShadow(ShadowMethod::Vector));
    place(std::move(group));
}

QByteArray everyKindSvg(CLVDocument &document, const SvgExportOptions &options = {})
{
    setGraphicTagCounts({1000, nGraphicsCreated()});
    const std::optional<QByteArray> data = svgDataForDocument(document, options, 2, std::nullopt);
    EXPECT_TRUE(data);
    return data.value_or(QByteArray());
}

// The definitions' id is made afresh for every file: it is left out of the comparison.
QByteArray everyKindSteady(QByteArray text)
{
    return QString::fromUtf8(text).replace(QRegularExpression(QStringLiteral("defs_[0-9A-F]{8}")), QStringLiteral("defs_")).toUtf8();
}

void everyKindCompare(const QByteArray &written, const QString &fixture)
{
    QFile file(test::testDataPath(QStringLiteral("svg-written/") + fixture));
    const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!expected.isEmpty() && everyKindSteady(written) == everyKindSteady(expected))
        return;
    const QString kept = QDir::temp().filePath(fixture);
    QFile out(kept);
    if (out.open(QIODevice::WriteOnly))
        out.write(written);
    ADD_FAILURE() << fixture.toStdString() << " differs; the text written is in " << kept.toStdString();
}

TEST(EveryKindSvg, aGraphicOfEveryKindIsWrittenAsBefore)
{
    const std::shared_ptr<CLVDocument> document = everyKindOpen(QStringLiteral("svg-groups.vlojson"));
    ASSERT_TRUE(document);
    ASSERT_FALSE(document->layers().empty());
    everyKindFill(*document->layers().front());
    everyKindCompare(everyKindSvg(*document), QStringLiteral("every-kind.svg"));

    // The profiles and modes that take other paths through the writer: Tiny (no filters or
    // opacity), text as outlines, and names in place of ids in a symbol layer, where every named
    // graphic but a group is wrapped in a group of its name.
    SvgExportOptions tiny;
    tiny.profile = SvgProfile::Tiny12;
    everyKindCompare(everyKindSvg(*document, tiny), QStringLiteral("every-kind-tiny.svg"));
    SvgExportOptions outlines;
    outlines.fontMode = SvgFontMode::Outline;
    everyKindCompare(everyKindSvg(*document, outlines), QStringLiteral("every-kind-outlines.svg"));
    CLVLayer &layer = *document->layers().front();
    layer.setLayerName(QStringLiteral("Symbols-SFSymbol"));
    int number = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : layer.graphics())
        graphic->setNameGraphic(QStringLiteral("name%1").arg(number++));
    SvgExportOptions names;
    names.domIds = false;
    everyKindCompare(everyKindSvg(*document, names), QStringLiteral("every-kind-symbols.svg"));
}

TEST(EveryKindSvg, theStoredDrawingsAreWrittenAsBefore)
{
    for (const char *name : {"arrows.vlojson", "shadows.vlojson", "export.vlodoc", "gradient.vlojson", "red-rectangle.vlojson",
                             "csv-group.vlojson"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<CLVDocument> document = everyKindOpen(QString::fromLatin1(name));
        ASSERT_TRUE(document);
        everyKindCompare(everyKindSvg(*document), QString::fromLatin1(name) + QStringLiteral(".svg"));
    }
}

} // namespace
} // namespace velloran
