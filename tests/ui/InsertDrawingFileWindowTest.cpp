// A drawing file dropped on a real drawing window's canvas: a drawing of one layer goes into the
// active layer; for one of several layers a sheet asks whether they come as additional layers or
// all into the active layer, and Cancel inserts nothing.
#include "DocumentWindowFixture.h"

#include "model/layer/CLVLayer.h"
#include "support/widgets/ViewportDrop.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

QByteArray layerXml(const char *name, const char *state, int graphicCount)
{
    QByteArray graphics;
    for (int i = 0; i < graphicCount; ++i) {
        graphics += QByteArray("<dict><key>Bounds</key><string>{{") + QByteArray::number(20 + 40 * i)
                    + ", 30}, {20, 30}}</string><key>Class</key><string>CLVGraphic</string></dict>";
    }
    return QByteArray("<dict><key>GraphicsList</key><array>") + graphics + "</array><key>LayerName</key><string>" + name
           + "</string><key>LayerState</key><string>" + state + "</string></dict>";
}

// A drawing written as the XML form lists its layers, made apart from the program's writer.
QString writeDrawing(const QTemporaryDir &dir, const char *fileName, const QByteArray &layers)
{
    const QString path = dir.filePath(QString::fromLatin1(fileName));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>AAAA_CLVDocumentVersion</key><string>11.1.0 : Flat</string>"
               "<key>CLVLayersList</key><array>"
               + layers + "</array></dict></plist>\n");
    return path;
}

QMimeData *filesDrag(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// The sheet the window shows, once it is up.
QMessageBox *insertFileSheet(const DocumentWindowFixture &fixture)
{
    QMessageBox *sheet = nullptr;
    QTest::qWaitFor([&] {
        sheet = fixture.controller->window()->findChild<QMessageBox *>(QStringLiteral("InsertFileSheet"));
        return sheet && sheet->isVisible();
    }, 2000);
    return sheet;
}

void answerSheet(QMessageBox &sheet, const QString &title)
{
    for (QAbstractButton *button : sheet.buttons()) {
        if (button->text() == title) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << title.toStdString();
}

std::size_t graphicsIn(const CLVLayer *layer) { return layer ? layer->graphics().size() : 0; }

TEST(InsertDrawingFileWindow, aDroppedDrawingsLayersGoWhereTheSheetSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString single = writeDrawing(dir, "single.vlodoc", layerXml("Plan", "Active", 2));
    const QString layered =
        writeDrawing(dir, "layered.vlodoc", layerXml("Plan", "Active", 1) + layerXml("Notes", "On", 2) + layerXml("Hidden", "Off", 1));

    DocumentWindowFixture fixture;
    CLVDocument &document = *fixture.document;
    QWidget *viewport = fixture.view->viewport();
    const QPoint at(200, 200);
    const std::size_t layersBefore = document.layers().size();
    const std::size_t activeBefore = graphicsIn(document.activeLayer());

    // One layer: straight into the active layer, no question asked.
    {
        std::unique_ptr<QMimeData> drag(filesDrag({single}));
        ASSERT_TRUE(dragEntersWidget(viewport, *drag, at));
        ASSERT_TRUE(dropsOnWidget(viewport, *drag, at));
    }
    EXPECT_EQ(document.layers().size(), layersBefore);
    EXPECT_EQ(graphicsIn(document.activeLayer()), activeBefore + 2);
    EXPECT_EQ(fixture.controller->window()->findChild<QMessageBox *>(QStringLiteral("InsertFileSheet")), nullptr);

    const struct {
        const char *answer;
        std::size_t addedLayers;
        std::size_t addedToActive;
    } rows[] = {
        {"Cancel", 0, 0},
        {"Additional Layers", 3, 0},
        // Only the layers that show count: the hidden one stays out.
        {"Active Layer", 0, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        const std::size_t layers = document.layers().size();
        const std::size_t active = graphicsIn(document.activeLayer());
        std::unique_ptr<QMimeData> drag(filesDrag({layered}));
        ASSERT_TRUE(dropsOnWidget(viewport, *drag, at));
        // Nothing happens until the user answers.
        EXPECT_EQ(document.layers().size(), layers);
        QMessageBox *sheet = insertFileSheet(fixture);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(), QStringLiteral("Insert File"));
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        answerSheet(*sheet, QString::fromLatin1(row.answer));
        EXPECT_TRUE(QTest::qWaitFor([&] { return document.layers().size() == layers + row.addedLayers; }, 5000));
        EXPECT_EQ(document.layers().size(), layers + row.addedLayers);
        EXPECT_EQ(graphicsIn(document.activeLayer()), active + row.addedToActive);
    }

    // Files that are not drawings are not this handler's; an unreadable drawing inserts nothing.
    const QString broken = dir.filePath(QStringLiteral("broken.vlodoc"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<plist><dict>");
    }
    const std::size_t layers = document.layers().size();
    const std::size_t active = graphicsIn(document.activeLayer());
    std::unique_ptr<QMimeData> drag(filesDrag({broken}));
    EXPECT_FALSE(dropsOnWidget(viewport, *drag, at));
    EXPECT_EQ(document.layers().size(), layers);
    EXPECT_EQ(graphicsIn(document.activeLayer()), active);
}

} // namespace
} // namespace velloran::test
