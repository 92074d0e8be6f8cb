// Commands of a real drawing window reached from its main menu and toolbar: File > Print runs
// the drawing's print with its accessory and progress panel onto a PDF printer, the toolbar's
// Print opens the print dialog, and the document settings sheets open from their menu items.
#include "ProgramWindowRig.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "support/PdfProbe.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/printing/CLVPrintAccy.h"
#include "ui/properties/CLVNumeratePanel.h"
#include "ui/properties/CLVPropertiesPanel.h"
#include "ui/properties/CLVTimeFormatPanel.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QChildEvent>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

constexpr int kPrintMenuTag = 8219000;
constexpr int kPropertiesMenuTag = 8221000;
constexpr int kNumberingMenuTag = 8625000;
constexpr int kTimeFormatMenuTag = 8626000;

// A red rectangle over the whole canvas: every printed page is red.
std::shared_ptr<CLVBezier> canvasCoveringRedBox(const Size &canvas)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(Color::srgb(1, 0, 0));
    auto box = std::make_shared<CLVBezier>();
    BezierPath path;
    path.appendRect({0, 0, canvas.width, canvas.height});
    box->setBezPath(path);
    box->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    box->invalidateBounds();
    return box;
}

// The widgets of the kind below the object. The sheets and the accessory declare no meta-object of
// their own, so the kind is told by the dynamic type.
template <class Kind>
QList<Kind *> childrenOfKind(const QObject &parent)
{
    QList<Kind *> found;
    for (QWidget *child : parent.findChildren<QWidget *>()) {
        if (auto *kind = dynamic_cast<Kind *>(child))
            found.append(kind);
    }
    return found;
}

template <class Sheet>
bool windowShowsSheet(const QMainWindow &window)
{
    const QList<Sheet *> sheets = childrenOfKind<Sheet>(window);
    return sheets.size() == 1 && sheets.front()->isVisible() && sheets.front()->windowModality() == Qt::WindowModal;
}

template <class Sheet>
void closeSheet(const QMainWindow &window)
{
    for (Sheet *sheet : childrenOfKind<Sheet>(window))
        sheet->reject();
}

// Notes the print progress panels that come to and leave the watched window, told by their name
// (a child being removed is no longer a dialog).
class ProgressPanelWatch : public QObject {
public:
    int panelsMade = 0;
    int panelsGone = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child && child->objectName() == QLatin1String("printProgressPanel"))
                ++(event->type() == QEvent::ChildRemoved ? panelsGone : panelsMade);
        }
        return QObject::eventFilter(watched, event);
    }
};

TEST(WindowMenuCommands, filePrintPrintsTheDrawingWithItsAccessoryAndProgressPanel)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (scripts/install-deps)";
    test::ProgramWindowRig rig(QStringLiteral("WindowMenuCommandsPrint"));
    ASSERT_TRUE(rig.mainMenu);
    const std::shared_ptr<CLVDocument> drawing = rig.openDrawing();
    ASSERT_TRUE(drawing);
    QMainWindow *window = rig.frontWindow();
    ASSERT_TRUE(window);
    // The drawing prints to a PDF file of the test's own.
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    CLVPrintInfo printInfo = drawing->clvPrintInfo();
    printInfo.setPrintJobDisposition(QString::fromLatin1(kPrintSaveJob));
    printInfo.setPrintSavePath(printed);
    drawing->setCLVPrintInfo(printInfo);
    ASSERT_TRUE(drawing->activeLayer());
    drawing->activeLayer()->insertGraphic(canvasCoveringRedBox(drawing->canvasSize()), 0);

    QAction *print = rig.menuItem(kPrintMenuTag);
    ASSERT_TRUE(print);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    auto *dialog = window->findChild<QPrintDialog *>();
    ASSERT_NE(dialog, nullptr) << "File > Print opened no print dialog on the window";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(childrenOfKind<CLVPrintAccy>(*dialog).size(), 1);
    ProgressPanelWatch watch;
    window->installEventFilter(&watch);
    dialog->accept();
    window->removeEventFilter(&watch);
    // One panel followed the pages, on the window, and went with the job.
    EXPECT_EQ(watch.panelsMade, 1);
    EXPECT_EQ(watch.panelsGone, 1);

    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was printed";
    const QByteArray pdf = file.readAll();
    const std::optional<test::PdfFacts> facts = test::pdfFacts(pdf);
    ASSERT_TRUE(facts.has_value());
    EXPECT_GE(facts->pages, 1);
    const QImage page = test::pdfPageImage(pdf, 1);
    ASSERT_FALSE(page.isNull());
    const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    EXPECT_LT(middle.blue(), 60);
}

// The toolbar's Print item prints its own window's drawing: the dialog opens on that window.
TEST(WindowMenuCommands, theToolbarsPrintItemOpensThePrintDialogOnItsWindow)
{
    test::ProgramWindowRig rig(QStringLiteral("WindowMenuCommandsToolbarPrint"));
    ASSERT_TRUE(rig.openDrawing());
    CLVDocumentWindow *window = documentWindowOf(*rig.windows->frontController());
    ASSERT_TRUE(window && window->toolbar());
    DocumentToolbarController *items = DocumentToolbarController::of(*window->toolbar());
    ASSERT_TRUE(items);
    DocumentToolbarConfiguration configuration = items->currentConfiguration();
    configuration.itemIdentifiers = QStringList{QStringLiteral("NSToolbarPrintItemIdentifier")};
    items->applyConfiguration(configuration);
    ASSERT_EQ(items->items().size(), 1u);
    auto *button = qobject_cast<QToolButton *>(window->toolbar()->widgetForAction(items->items().front()));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    auto *dialog = rig.frontWindow()->findChild<QPrintDialog *>();
    ASSERT_NE(dialog, nullptr) << "the toolbar's Print opened no print dialog";
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
}

TEST(WindowMenuCommands, printIsOffWithoutADrawing)
{
    test::ProgramWindowRig rig(QStringLiteral("WindowMenuCommandsNoDrawing"));
    ASSERT_TRUE(rig.mainMenu);
    for (const int tag : {kPrintMenuTag, kPropertiesMenuTag, kNumberingMenuTag, kTimeFormatMenuTag}) {
        QAction *item = rig.menuItem(tag);
        ASSERT_TRUE(item) << tag;
        EXPECT_FALSE(item->isEnabled()) << tag;
    }
}


TEST(WindowMenuCommands, eachDocumentSettingsSheetOpensFromItsMenuItem)
{
    test::ProgramWindowRig rig(QStringLiteral("WindowMenuCommandsSheets"));
    ASSERT_TRUE(rig.mainMenu);
    ASSERT_TRUE(rig.openDrawing());
    QMainWindow *window = rig.frontWindow();
    ASSERT_TRUE(window);
    const struct {
        int tag;
        const char *title;
        bool (*shown)(const QMainWindow &);
        void (*close)(const QMainWindow &);
    } rows[] = {
        {kPropertiesMenuTag, "Document Properties...", windowShowsSheet<CLVPropertiesPanel>, closeSheet<CLVPropertiesPanel>},
        {kNumberingMenuTag, "Numbering...", windowShowsSheet<CLVNumeratePanel>, closeSheet<CLVNumeratePanel>},
        {kTimeFormatMenuTag, "Time Format...", windowShowsSheet<CLVTimeFormatPanel>, closeSheet<CLVTimeFormatPanel>},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        QAction *item = rig.menuItem(row.tag);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QString::fromLatin1(row.title));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_TRUE(row.shown(*window));
        row.close(*window);
    }
}

} // namespace
} // namespace velloran
