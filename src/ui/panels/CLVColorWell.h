// The palettes' colour well: a swatch in a rounded frame that shows one colour and whether the
// well is active, enabled and in the key window. Clicking it toggles its activation: an active
// well is the target of the application's one colour panel (SharedColorPanel.h), so a colour
// chosen there becomes the well's colour and goes to its pick handler (the well's action). Only
// one well is active at a time. setColor never calls the handler, so a palette's sync never runs
// its own action.
//
// The well is also a source and a destination of colour drags: a drag of more than 4 points
// carries its colour out; a colour dropped from elsewhere (never from the well itself) becomes
// its colour and calls the handler once.
//
// Main thread only.
#pragma once

#include "attributes/Color.h"
#include "foundation/LiveObjects.h"

#include <QToolButton>

#include <functional>
#include <optional>

class QDrag;
class QMimeData;

namespace velloran {

class CLVColorPanel;

// A drag from a well begins once the mouse is more than this far from where it was pressed.
inline constexpr double kColorWellDragDistance = 4;
// A colour further than this below opaque is drawn over a checkerboard.
inline constexpr double kColorWellOpaqueTolerance = 0.05;

class CLVColorWell final : public QToolButton {
public:
    using PickHandler = std::function<void(const Color &color)>;
    // What runs a drag the well begins. Empty: a QDrag's own session.
    using DragRunner = std::function<void(QDrag &drag)>;

    explicit CLVColorWell(QWidget *parent = nullptr, DragRunner dragRunner = {});
    ~CLVColorWell() override;

    [[nodiscard]] const std::optional<Color> &color() const { return color_; }
    // Stores the colour (none shows an empty well); an active well also passes it to the colour
    // panel, unless it is passing one already.
    void setColor(const std::optional<Color> &color);

    // YES on an enabled well: every other well lets go of the panel, this one takes it and the
    // panel comes to the front showing the well's colour. NO (or a disabled well): an active
    // well lets go of the panel; an inactive one does nothing.
    void activate(bool flag);
    void deactivate() { activate(false); }
    [[nodiscard]] bool isActive() const { return active_; }
    // The well that takes the colour panel's choices: the last one activated, until it lets go
    // of the panel or goes (a well disabled while active keeps the panel and ignores its
    // choices); none sends them up the responder chain.
    [[nodiscard]] static CLVColorWell *colorPanelTarget();
    // The panel's action: ignored unless the well is active; else the colour becomes the well's
    // and the handler runs. A colour that comes back while the well passes its own to the panel
    // is stored and goes no further.
    void takeColor(const Color &chosen);
    // The same for a colour of the chooser (sRGB).
    void takeColorFrom(const QColor &chosen);
    // Whether the well is passing its colour to the panel just now.
    [[nodiscard]] bool isPassingColorToPanel() const { return passingToPanel_; }

    // Whether the well's palette window is the active (key) window; the frame follows it.
    [[nodiscard]] bool hostPanelIsKey() const { return hostPanelIsKey_; }
    // The colour of the frame's ring (frame colour 1), by the well's state and its window's.
    [[nodiscard]] QColor activeRingColor() const;
    // The colour panel while the well is its target; none otherwise.
    [[nodiscard]] CLVColorPanel *colorPanel() const;
    void setPickHandler(PickHandler handler) { pickHandler_ = std::move(handler); }

    // Whether a drag is taken: a colour, from another source than the well itself (its own colour
    // is no news to it), that may be copied.
    [[nodiscard]] bool takesColorDrag(const QMimeData *data, Qt::DropActions actions, const QObject *source) const;

    // The picture a drag from the well carries: 40 × 30 points, the colour in a rounded frame.
    [[nodiscard]] static QImage dragImageForColor(const Color &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void passColorToPanel();
    void startColorDrag();

    std::optional<Color> color_;
    bool active_ = false;
    bool holdsPanel_ = false;
    bool passingToPanel_ = false;
    bool hostPanelIsKey_ = false;
    std::optional<QPointF> pressPoint_;
    PickHandler pickHandler_;
    DragRunner dragRunner_;
    LiveObjects<CLVColorWell>::Entry live_{this};

    // --- following a host window other than the well's own (the details drawer's wells follow
    // the drawing window) ---
public:
    // The host became or stopped being the key window: the well redraws in that look.
    void hostPanelBecameKey();
    void hostPanelResignedKey();
};

// The description a well shows as its tool tip: the colour's components and its opacity.
[[nodiscard]] QString colorWellDescription(const Color &color);

// Fills the rectangle with squares of the side, alternating the two colours from the first at the
// top left; squares are cut at the far edges. Nothing for a side of 0.5 or less.
void fillColorCheckerboard(QPainter &painter, const QColor &first, const QColor &second, double side,
                           const QRectF &rect);

} // namespace velloran
