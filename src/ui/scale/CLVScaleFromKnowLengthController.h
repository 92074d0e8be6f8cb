// The known-length sheet: the user selects one straight line whose real length is known, types
// that length with its unit, and the host (the Scale palette) turns the real length over the drawn
// one into the drawing's scale. The sheet follows the selection while it is up. Made once per
// palette, window-modal on the host's window, and reused.
#pragma once

#include "foundation/PlatformUtilities.h"

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

// What the sheet asks of its host.
class CLVKnowLengthHost {
public:
    virtual ~CLVKnowLengthHost() = default;
    // The unit index the typed length starts in.
    [[nodiscard]] virtual int initialUnitsKnowLength() = 0;
    // Whether exactly one line is selected; its drawn length, in points, goes to *length.
    [[nodiscard]] virtual bool isThereASelectedLine(double *length) = 0;
    // The new factor, with the unit index the length was typed in.
    virtual void fromKnownLengthNewScale(double factor, int suggestedUnits) = 0;
    // The sheet ended without a scale.
    virtual void cancelKnownLeengthAction() = 0;
};

class CLVScaleFromKnowLengthController final : public QDialog {
public:
    // Its help button shows the guide through the help pages (its palette's).
    explicit CLVScaleFromKnowLengthController(QWidget *window, HelpPageHandler helpPages = {});
    ~CLVScaleFromKnowLengthController() override;

    void setHost(CLVKnowLengthHost *host) { hostPanelWeak_ = host; }
    [[nodiscard]] CLVKnowLengthHost *host() const { return hostPanelWeak_; }

    // Starts in the host's unit, shows the sheet and follows the selection until it ends.
    void runKnownLengthInput();
    // Reads the selection again: the instructions, the length shown and whether Set is enabled.
    void loadKnownLengthPanel();

    [[nodiscard]] double lineLengthOnDrawing() const { return lineLengthOnDrawingInNativeUnits_; }
    [[nodiscard]] double knownLengthEntered() const { return knownLengthEntered_; }
    [[nodiscard]] int unitsIndexKnownLength() const { return unitsIndexKnownLength_; }

    [[nodiscard]] QLineEdit *lengthField() const { return lengthField_; }
    [[nodiscard]] QComboBox *unitsPopup() const { return unitsPopup_; }
    [[nodiscard]] QLabel *instructions() const { return instructions_; }
    [[nodiscard]] QPushButton *setButton() const { return setButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

protected:
    // Return in the length field only enters the length.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void knownLengthAction();
    void unitsKnownLengthAction();
    void okayKnownLengthAction();
    void cancelKnownLengthAction();
    void stopObservingSelection();

    CLVKnowLengthHost *hostPanelWeak_ = nullptr;
    double lineLengthOnDrawingInNativeUnits_ = 0;
    double knownLengthEntered_ = 0;
    int unitsIndexKnownLength_ = 0;

    QLineEdit *lengthField_ = nullptr;
    QComboBox *unitsPopup_ = nullptr;
    QLabel *instructions_ = nullptr;
    QPushButton *setButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    HelpPageHandler helpPages_;
};

} // namespace velloran
