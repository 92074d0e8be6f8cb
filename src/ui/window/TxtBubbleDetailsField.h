// The details drawer's text bubble value field: a pop-up naming the value shown ("Bend",
// "Across", "Down", "Base", "Tip", "Angle", "Corner", codes 9924 to 9930) beside that value of
// the focus bubble, read only. A drag of a bubble's tip handles switches the pop-up to the value
// it edits; the user picks another to see it. Hidden while the focus graphic is no bubble.
//
// Lives in the details drawer's background view (CLVGDetailsDrawer, src/ui/details); CLVDocumentWindow shows the
// focus bubble in it whenever the drawer syncs.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace velloran {

class CLVTextBubble;

class TxtBubbleDetailsField : public QWidget {
public:
    explicit TxtBubbleDetailsField(QWidget *parent = nullptr);

    // The field code shown; 0 (nothing chosen yet) shows "Tip".
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const { return index_; }
    void setInspectingTxtBubbleIndex(std::int32_t index);
    // Told when the user picks another value in the pop-up.
    void setIndexChosenCallback(std::function<void(std::int32_t)> callback) { chosen_ = std::move(callback); }
    // The bubble whose values are shown; none hides the field.
    void showTxtBubble(const std::shared_ptr<CLVTextBubble> &bubble);
    // Reads the shown bubble's value again.
    void refresh();

    // The value of the field for the bubble as shown: fractions in percent, angles in degrees,
    // the corner radius in points.
    [[nodiscard]] static QString txtBubbleValueText(const CLVTextBubble &bubble, std::int32_t field);

    QComboBox *fieldPopup = nullptr;
    QLineEdit *valueField = nullptr;

private:
    std::int32_t index_ = 0;
    std::weak_ptr<CLVTextBubble> bubble_;
    std::function<void(std::int32_t)> chosen_;
    bool syncing_ = false;
};

} // namespace velloran
