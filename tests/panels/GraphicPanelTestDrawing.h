// A small drawing for the graphic palettes' tests: a document with one layer, a canvas stand-in
// whose selection the test sets, and its controller; rectangles added with a style, and user
// steps run inside one undo group each, as an event's would be.
#pragma once

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace velloran::test {

class GraphicPanelTestDrawing {
public:
    GraphicPanelTestDrawing()
    {
        document->undoManager().setGroupsByEvent(false);
        document->setGraphicController(&controller);
    }
    ~GraphicPanelTestDrawing() { document->setGraphicController(nullptr); }

    std::shared_ptr<CLVRectangle> addRectangle(std::shared_ptr<const CLVGraphicStyle> style = nullptr)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect({10, 10, 40, 20});
        if (style)
            rectangle->setGraphicStyle(std::move(style));
        document->layers().front()->insertGraphic(rectangle, kNotFound);
        return rectangle;
    }
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        view.selection = std::move(graphics);
        syncManager().flush();
    }
    template <typename Step>
    void userStep(Step step)
    {
        document->undoManager().beginUndoGrouping();
        step();
        document->undoManager().endUndoGrouping();
        syncManager().flush();
    }
    [[nodiscard]] UndoManager &undo() { return document->undoManager(); }
    // Typed into the field and entered, as one user step.
    void typeIntoField(QLineEdit *field, const QString &text)
    {
        userStep([&] {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>();
    FakeViewHost view;
    FakeDocumentController controller{document.get(), &view};
};

// A pattern of the counted lengths, dashing on unless asked.
inline std::shared_ptr<const CLVDashPattern> dashPatternOfLengths(std::vector<double> lengths, bool on = true,
                                                                  double phase = 0)
{
    CLVMutableDashPattern pattern;
    pattern.setDash(on);
    pattern.setCountDash(Index(lengths.size()));
    pattern.setPatternDash(std::move(lengths));
    pattern.setPhaseDash(phase);
    return std::make_shared<const CLVDashPattern>(pattern);
}

} // namespace velloran::test
