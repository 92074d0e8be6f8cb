// The details drawer in a drawing window with a line added as a drawing holds it, the line
// report kept by a stand-in for the application, and the user's ways of choosing on the page.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"

#include "application/AppSettingNames.h"
#include "foundation/CLVUnits.h"
#include "model/line/CLVLine.h"
#include "model/shapes/ShapeApplicationSettings.h"

#include <QComboBox>
#include <QPushButton>

namespace velloran::test {

// The application's line report as the delegate keeps it, with what it recorded.
class LineReportSettings final : public ShapeApplicationSettings {
public:
    [[nodiscard]] std::int32_t circleAndSquareCreate() const override { return 9835; }
    [[nodiscard]] std::int32_t lineReport() const override { return report; }
    bool recordLineReport(std::int32_t code) const override
    {
        report = code;
        recorded.push_back(nameFromLineReport(code, false));
        return true;
    }
    mutable std::int32_t report = 0;
    mutable QStringList recorded;
};

struct DetailsLineFixture : DetailsPolygonFixture {
    // Lengths typed in points.
    DetailsLineFixture()
    {
        layer().clvScale().setUnits(CLVUnits::unitsFromIndex(kUnitsPoints));
        documentServices.shapeSettings = &settings;
    }
    ~DetailsLineFixture() { documentServices.shapeSettings = nullptr; }

    std::shared_ptr<CLVLine> addLine(Point start, Point end)
    {
        auto line = addPath<CLVLine>({start, end}, false);
        select({line});
        return line;
    }
    static Point startOf(const CLVBezier &line) { return line.path().elementPoints(0)[0]; }
    static Point endOf(const CLVBezier &line) { return line.path().elementPoints(1)[0]; }
    static void lock(CLVGraphic &graphic, bool center, bool angle, bool length)
    {
        CLVMutableLock lock;
        lock.setCenterLock(center);
        lock.setAngleLock(angle);
        lock.setLengthLock(length);
        graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
    }
    // Types into the field, and ends the event's undo group as the event loop does, so that each
    // entry is a step of its own.
    void type(const char *name, const QString &text)
    {
        DetailsPolygonFixture::type(name, text);
        document->undoManager().closeEventGroup();
    }
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }
    [[nodiscard]] bool stepMade() const
    {
        undoManager().closeEventGroup();
        return undoManager().canUndo();
    }
    void redo()
    {
        undoManager().closeEventGroup();
        undoManager().redo();
    }
    void chooseReport(const char *name)
    {
        auto *popup = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("lineReportPopup"));
        ASSERT_NE(popup, nullptr);
        const int index = popup->findText(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        popup->setCurrentIndex(index);
        Q_EMIT popup->textActivated(popup->currentText());
    }
    void click(const char *name)
    {
        auto *button = drawer().detailsTabView()->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    LineReportSettings settings;
};

} // namespace velloran::test
