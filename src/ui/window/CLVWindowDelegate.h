// The drawing window's delegate: it changes the canvas margin (the empty border round the
// drawing) as one undoable step, moving every graphic and every layer's scale origin with it so
// that the drawing keeps its place in the larger or smaller border, and switches between the
// margins the drawing keeps for full-screen and normal windows.
#pragma once

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CLVDocumentView;

class CLVWindowDelegate {
public:
    // Changes of this much or less are ignored.
    static constexpr double kSmallestMarginChange = 0.01;
    // A full-screen switch changes the margin only when the margins differ by more than this.
    static constexpr double kFullScreenMarginTolerance = 1;

    explicit CLVWindowDelegate(CLVDocument *document);
    ~CLVWindowDelegate();
    CLVWindowDelegate(const CLVWindowDelegate &) = delete;
    CLVWindowDelegate &operator=(const CLVWindowDelegate &) = delete;
    void cleanControllerTriad();

    // A margin that is not finite or is negative is refused: it would move every graphic by it.
    void setNewMargin(double margin);
    void windowDidEnterFullScreen();
    void windowDidExitFullScreen();

private:
    void switchFullScreenMargin(double margin, bool fullScreen);

    CLVDocument *document_;
    CLVDocumentController *controller_ = nullptr;
    CLVDocumentView *view_ = nullptr;
};

} // namespace velloran
