// The trackpad settings sheet: gestures on or off as a whole, and for rotation, zoom and
// expansion each its switch and speed (0.2 to 10, sliders 1 to 7), and how many events rotation
// and magnification take to be recognised (2 to 10). It edits a copy of the delegate's held
// settings; Apply makes the copy the delegate's and records it under "TrackpadSettings.Calvorn",
// changed or not, and the next gesture uses it; Cancel leaves the application as it was.
// Window-modal on the settings window, made once by the program's sheets and kept.
#pragma once

#include "model/properties/CLVTrackpadSettings.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace velloran {

class CLVAppDelegate;

class CLVTrackpadSettingsCtrlr : public QDialog {
public:
    explicit CLVTrackpadSettingsCtrlr(CLVAppDelegate &delegate, QWidget *parent = nullptr);
    ~CLVTrackpadSettingsCtrlr() override;

    // The working copy becomes a copy of the delegate's settings; opens window-modal on the window.
    void runTrackpadSettings(QWidget *window);
    // The working copy in the controls, its thresholds brought into 2 to 10 as they are shown.
    void syncTrackpadSettingsSheet();
    [[nodiscard]] const std::optional<CLVTrackpadSettings> &workingSettings() const { return working_; }

    void applyTrapadSettings();
    void cancelTrapadSettings();
    void reject() override;

    QCheckBox *acceptGesturesCheckbox = nullptr;
    QCheckBox *rotateGesturesCheckbox = nullptr;
    QLineEdit *rSpeedTextField = nullptr;
    QSlider *rSpeedSlider = nullptr;
    QLineEdit *rThresholdTextbox = nullptr;
    QCheckBox *zoomGesturesCheckbox = nullptr;
    QLineEdit *zSpeedTextField = nullptr;
    QSlider *zSpeedSlider = nullptr;
    QLineEdit *magnifyThresholdTextbox = nullptr;
    QCheckBox *expandGesturesCheckbox = nullptr;
    QLineEdit *eSpeedTextField = nullptr;
    QSlider *eSpeedSlider = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void edit(const std::function<void(CLVTrackpadSettings &)> &change);
    // The three speeds and two thresholds as their fields hold them now.
    void readFields();

    CLVAppDelegate &delegate_;
    std::optional<CLVTrackpadSettings> working_;
    bool syncing_ = false;
};

} // namespace velloran
