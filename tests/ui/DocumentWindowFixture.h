// A drawing window made as the application makes it (makeDrawingWindow), over a document with
// the layers "Paper" (active) and "Notes" and a few rectangles, shown offscreen at 900 x 700. The
// window's sheets are recording doubles that log when they drop the window's references, and the
// find and spelling doubles answer what a test sets. The window and its canvas get the services
// they are given (none by default).
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "support/FakeDocumentServices.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPrintInfo.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/WindowServices.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/context/WindowRoles.h"
#include "ui/window/WindowShell.h"

#include <QMainWindow>
#include <QTest>

#include <memory>

namespace velloran::test {

// A rectangle that remembers how far it was moved.
class WindowTestRect : public CLVGraphic {
public:
    // The class record is a function-local static, made at the first call and kept at one address.
    // Its superclass link places the double beneath CLVGraphic, and graphicClass() returns the
    // same record for instances.
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "WindowTestRect",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<WindowTestRect>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    // Adds up the distances and does not call the base class, so the hidden bounds stay where they
    // were. Moves of (5, 0) and (-2, 3) leave moved 3 further in both directions. Tests must
    // therefore check moved and not the bounds.
    void moveBy(double dx, double dy) override
    {
        moved.x += dx;
        moved.y += dy;
    }
    Point moved;
};

// The actions write to the log and the questions return the public flags. A test sets the flags to
// steer what the window believes is possible, then reads the log to see what it called.
class RecordingFindSheet : public FindSheetRole {
public:
    explicit RecordingFindSheet(QStringList &log) : log_(log) {}
    void cleanControllerTriad() override { log_ << QStringLiteral("find"); }
    void findNext() override { log_ << QStringLiteral("findNext"); }
    void replaceAllMenuAction() override { log_ << QStringLiteral("replaceAll"); }
    bool findNextPossible() const override { return nextPossible; }
    bool findPreviousPossible() const override { return previousPossible; }
    bool replacePossible() const override { return replaceIsPossible; }
    bool replaceAllPossible() const override { return replaceAllIsPossible; }
    // Everything starts as impossible, so a test has to switch on the answers it needs.
    bool nextPossible = false;
    bool previousPossible = false;
    bool replaceIsPossible = false;
    bool replaceAllIsPossible = false;

private:
    // A reference, not a copy: the log has to outlive the double, and doubles sharing one log
    // leave their entries in the order of the calls.
    QStringList &log_;
};

// Spelling actions are logged under the name they arrive with, so a test can compare the log with
// the command it sent. Text in the document can be switched on, whereas text in selections is
// always denied.
class RecordingSpellingHandler : public SpellingHandlerRole {
public:
    explicit RecordingSpellingHandler(QStringList &log) : log_(log) {}
    void cleanControllerTriad() override { log_ << QStringLiteral("spelling"); }
    void performSpellingAction(const QString &action) override { log_ << action; }
    bool anyTextInDocument() const override { return textInDocument; }
    bool anyTextInSelections() const override { return false; }
    bool textInDocument = false;

private:
    QStringList &log_;
};

// A ruler whose strips a test sizes; it logs when it drops the window and counts its redraws.
class RecordingRuler : public DocumentRulerRole {
public:
    explicit RecordingRuler(QStringList &log) : log_(log) {}
    void cleanControllerTriad() override { log_ << QStringLiteral("ruler"); }
    double widthVerticalRuler() const override { return width; }
    double heightHorizontalRuler() const override { return height; }
    void refreshRulers() override { ++refreshes; }
    void invalidateGraphicRulers() override { ++invalidations; }
    void clearRulerStyleEditing() override { ++styleEditingEnds; }
    // Both strips have no extent until a test sets them, so by default the ruler claims no room
    // beside the canvas.
    double width = 0;
    double height = 0;
    int refreshes = 0;
    int invalidations = 0;
    int styleEditingEnds = 0;

private:
    QStringList &log_;
};

// Stands in for the roles that tests do not steer. It logs just its own name when told to drop its
// references, which makes its place in the closing order visible.
class RecordingTriadMember : public ControllerTriadMember {
public:
    RecordingTriadMember(QStringList &log, QString name) : log_(log), name_(std::move(name)) {}
    void cleanControllerTriad() override { log_ << name_; }

private:
    QStringList &log_;
    QString name_;
};

// Window services whose main menu is the one the source gives when asked (none while it gives
// none), as the program's windows ask theirs.
inline WindowServices windowServicesWithMainMenu(std::function<MainMenuItems *()> menu)
{
    // The function is stored and not called here, so a menu that does not exist yet can still be
    // found when the window asks later.
    WindowServices services;
    services.mainMenu = std::move(menu);
    return services;
}

// Prepares the document completely, then makes the window over it, then shows the window. The
// pointers find, spelling and rulers are filled in while the window is being made, and closingLog
// gathers the entries of all the doubles.
struct DocumentWindowFixture {
    // A layerCount of 0 gives a document without layers, active layer or rectangles. The other
    // arguments are passed on to the window unchanged.
    explicit DocumentWindowFixture(const PlistDictionary &configuration = {}, int layerCount = 2,
                                   const CanvasServices &canvasServices = {}, const WindowServices &windowServices = {})
    {
        LayerList layers;
        for (int i = 0; i < layerCount; ++i) {
            auto layer = std::make_shared<CLVLayer>();
            // The first layer is "Paper" and the others are numbered from 1, so the default of two
            // layers gives "Paper" and "Notes 1".
            layer->setLayerName(i == 0 ? QStringLiteral("Paper") : QStringLiteral("Notes %1").arg(i));
            layer->setLayerState(i == 0 ? LayerState::Active : LayerState::On);
            layer->setLayerLoaded(true);
            layers.push_back(layer);
        }
        document->setLayers(layers);
        if (!layers.empty())
            document->setActiveLayer(layers.front().get());
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        document->setLayersDrawerEdgePreference(kDrawerEdgeAuto);
        document->setGDetailsDrawerEdgePreference(kDrawerEdgeAuto);
        // This is a copy: the new paper size reaches the document only when the copy is set back.
        // The pages spec below is handled the same way.
        CLVPrintInfo printInfo = document->clvPrintInfo();
        printInfo.setPaperSize({612, 792});
        document->setCLVPrintInfo(printInfo);
        CLVPagesSpec pages = document->pagesSpec();
        pages.setDisplayAttributesBar(false);
        document->setPagesSpec(pages);
        // The rectangles are added without undo registration, so that a test does not find undo
        // steps it has not caused. Registration has to be switched on again afterwards, or the
        // test's own steps would go unrecorded.
        document->undoManager().disableUndoRegistration();
        // The left edges are 100, 160 and 220. At a width of 40 the rectangles cover 100 to 140,
        // 160 to 200 and 220 to 260, leaving gaps of 20. The second condition skips them when
        // there is no layer to hold them.
        for (int i = 0; i < 3 && layerCount > 0; ++i) {
            auto rect = std::make_shared<WindowTestRect>();
            rect->setHiddenBounds({{100.0 + 60 * i, 100}, {40, 30}});
            rect->invalidateBounds();
            document->addGraphic(rect);
            rects.push_back(rect);
        }
        document->undoManager().enableUndoRegistration();

        // The callback makes the window's helpers, role by role. It captures this and runs inside
        // the constructor body, when the log and the pointers it writes to are already
        // initialised.
        controller = makeDrawingWindow(*document, configuration, &shell,
                                       [this](TriadRole role, CLVDocumentController *, CLVDocument *, CanvasContext *)
                                           -> std::unique_ptr<ControllerTriadMember> {
                                           if (role == TriadRole::Find) {
                                               auto sheet = std::make_unique<RecordingFindSheet>(closingLog);
                                               // The plain pointer is taken before ownership passes
                                               // to the caller with the return. It stays usable
                                               // only as long as the window keeps the double.
                                               find = sheet.get();
                                               return sheet;
                                           }
                                           if (role == TriadRole::Ruler) {
                                               auto ruler = std::make_unique<RecordingRuler>(closingLog);
                                               rulers = ruler.get();
                                               return ruler;
                                           }
                                           if (role == TriadRole::Spelling) {
                                               auto handler = std::make_unique<RecordingSpellingHandler>(closingLog);
                                               spelling = handler.get();
                                               return handler;
                                           }
                                           // Any other role gets a double that logs the role's
                                           // name, so the closing log covers it too.
                                           return std::make_unique<RecordingTriadMember>(closingLog, triadRoleName(role));
                                       },
                                       canvasServices, windowServices);
        window = documentWindowOf(*controller);
        view = controller->documentView();
        // Resized before it is shown, so the first visible layout already has the size that tests
        // count on.
        controller->window()->resize(900, 700);
        controller->window()->show();
        (void)QTest::qWaitForWindowExposed(controller->window());
    }
    ~DocumentWindowFixture()
    {
        // The order the document drives when it closes.
        controller->shutDown();
        // This call makes the doubles write to closingLog. A test that wants to check the order
        // has to make the call itself, since the fixture is gone after this destructor.
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }

    // Returns a copy, so changing the result leaves the document as it was; setPages() is the way
    // to change it.
    [[nodiscard]] CLVPagesSpec pages() const { return document->pagesSpec(); }
    // A rectangle in the style, added without an undo step, as a stored drawing holds it.
    std::shared_ptr<CLVRectangle> addStyledRectangle(Rect bounds, std::shared_ptr<const CLVGraphicStyle> style)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        // The shape and style are complete before the rectangle joins the document, so the drawing
        // never holds a half-made one.
        rectangle->bezCreateWithRect(bounds);
        rectangle->setGraphicStyle(std::move(style));
        document->undoManager().disableUndoRegistration();
        document->addGraphic(rectangle);
        document->undoManager().enableUndoRegistration();
        return rectangle;
    }
    // Applies the change to a copy and sets it back once. However many fields the function alters,
    // the document receives them as one new spec.
    void setPages(const std::function<void(CLVPagesSpec &)> &change)
    {
        CLVPagesSpec spec = document->pagesSpec();
        change(spec);
        document->setPagesSpec(spec);
    }

    using LayerList = CLVDocument::LayerList;
    // What the window's document is handed; a test puts in the services it watches.
    FakeDocumentServices documentServices;
    // Built from documentServices, which therefore has to be declared above it: members are
    // initialised in the order of their declaration.
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>(documentServices);
    DocumentWindowShell shell;
    // The doubles hold references to this log, so it has to stay declared before the controller
    // and be destroyed after it.
    QStringList closingLog;
    // Null until the window has asked for the role. The fixture does not own these doubles, so the
    // pointers must not be used once the controller is gone.
    RecordingFindSheet *find = nullptr;
    RecordingSpellingHandler *spelling = nullptr;
    RecordingRuler *rulers = nullptr;
    std::vector<std::shared_ptr<WindowTestRect>> rects;
    // Destroyed before the log, the shell and the document it was made over, because it is
    // declared after them.
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
    CLVDocumentView *view = nullptr;
};

} // namespace velloran::test
