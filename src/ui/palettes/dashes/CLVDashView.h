// The dash editor of the dashes and hatch palettes: the edited pattern drawn as a bar of dashes
// and spaces scaled to the view's width, a handle at the end of every dash and space. Dragging a
// handle moves a boundary (merging lengths when it passes a neighbour), a double click duplicates
// a pair or with Shift removes it, a press on the last handle adds a pair, and holding a triangle
// shrinks or grows every length. The view changes nothing itself: each edit is a new pattern
// handed to the host, and each gesture is one undo step.
//
// Mouse tracking reads a MouseTrackingSource made by the factory the view is made with, so tests
// script a gesture without a display.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace velloran {

class CLVDashPattern;
class MouseTrackingSource;
class PlistDictionary;
class InspectedDashIndexes;
class UndoManager;

inline constexpr char kDashesDragType[] = "com.calvorn.dragndrop.dashes";
inline constexpr char kChangeDashPatternActionName[] = "Change Dash Pattern";
inline constexpr char kInsertDashSequenceActionName[] = "Insert Dash Sequence";
inline constexpr char kAddDashSequenceActionName[] = "Add Dash Sequence";
inline constexpr char kChangeDashPeriodActionName[] = "Change Dash Period";

class DashViewHost {
public:
    virtual ~DashViewHost() = default;
    [[nodiscard]] virtual std::shared_ptr<const CLVDashPattern> dashPanelTarget() const = 0;
    virtual void applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern) = 0;
    virtual void pasteDashesDict(const PlistDictionary &dictionary) = 0;
    [[nodiscard]] virtual UndoManager *undoManager() const = 0;
    // A length in points as the palette shows it (its units and number format).
    [[nodiscard]] virtual QString formattedTargetLength(double points) const = 0;
    // The hatch palette shows no total-length box.
    [[nodiscard]] virtual bool isHatchPalette() const { return false; }
    // Which pair of each pattern is inspected.
    [[nodiscard]] virtual InspectedDashIndexes &inspectedDashes() const = 0;
};

class CLVDashView : public QWidget {
public:
    // Fixed measures, in view points.
    static constexpr double kBorderWidth = 8;
    static constexpr double kAdjusterWidth = 9;
    static constexpr double kAdjusterHeight = 13;
    static constexpr double kHalfAdjusterWidth = 10;
    static constexpr double kLastSpaceAdjusterHeight = 13;
    static constexpr double kAdjusterShift = 4;
    static constexpr double kEndLimitMargin = 8;
    static constexpr double kAddingEndLimitMargin = 2;
    static constexpr double kTriangleBoxSize = 11;
    // The triangles: a step at once, then after 0.9 s, then every 0.12 s while held.
    static constexpr double kPeriodicDelaySeconds = 0.9;
    static constexpr double kPeriodicPeriodSeconds = 0.12;
    static constexpr double kShrinkFactor = 0.9;
    static constexpr double kGrowFactor = 1.1;

    // Where gestures read their events. Empty: the real mouse through the window.
    using TrackingSourceFactory = std::function<std::unique_ptr<MouseTrackingSource>()>;

    explicit CLVDashView(QWidget *parent = nullptr, TrackingSourceFactory trackingSources = {});
    ~CLVDashView() override;

    // Not owned.
    void setDashesPanel(DashViewHost *host) { host_ = host; }

    // A press at the point (view coordinates) with its click count and modifier flags.
    void mouseDownAt(Point location, int clickCount, std::uint64_t modifierFlags);

    // Geometry, for the palette and tests.
    [[nodiscard]] QRectF innerBoundsClipRect() const { return innerRect_; }
    [[nodiscard]] QRectF dashLineRect() const { return dashLineRect_; }
    [[nodiscard]] QRectF leftTriangleRect() const { return leftTriangleRect_; }
    [[nodiscard]] QRectF rightTriangleRect() const { return rightTriangleRect_; }
    [[nodiscard]] QRectF totalLengthTextRect() const { return totalLengthRect_; }
    [[nodiscard]] bool isAddingDash() const { return addingDash_; }
    // The x of each counted value's end on the dash line; empty when nothing is drawn.
    [[nodiscard]] std::vector<double> valueEndPositions() const;

    // Hit areas of the handles at a point of the dash line.
    [[nodiscard]] static QRectF dashAdjusterRectAtPoint(QPointF point);
    [[nodiscard]] static QRectF spaceAdjusterRectAtPoint(QPointF point);
    [[nodiscard]] static QRectF halfSpaceAdjusterRectAtPoint(QPointF point);

    // Drops of dash data.
    [[nodiscard]] bool acceptsDashesData(const QByteArray &data) const;
    void concludeDashesDrop(const QByteArray &data);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawBorder(QPainter &painter, bool disabled) const;
    void drawTotalLength(QPainter &painter, bool disabled) const;
    void drawDashes(QPainter &painter) const;
    void checkResizeDash(Point location, int clickCount, std::uint64_t modifierFlags);
    void resizeDash(Index handle, Point location);
    void doubleClickDash(Index handle, std::uint64_t modifierFlags);
    void newDash();
    void resizeTotalLengthWithFraction(double factor);
    [[nodiscard]] std::unique_ptr<MouseTrackingSource> makeTrackingSource();
    [[nodiscard]] bool canDrawDashes() const;
    void nameUndoGroup(const char *name);
    void acceptDashesDrag(QDragMoveEvent *event) const;

    DashViewHost *host_ = nullptr;
    TrackingSourceFactory trackingSourceFactory_;
    bool addingDash_ = false;
    QRectF outerRect_;
    QRectF innerRect_;
    QRectF totalLengthRect_;
    QRectF dashLineRect_;
    QRectF leftTriangleRect_;
    QRectF rightTriangleRect_;
};

} // namespace velloran
