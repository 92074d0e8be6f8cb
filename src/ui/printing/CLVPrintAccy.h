// The print accessory: a tab of the print dialog with two buttons that switch the drawing's
// horizontal and vertical print mirroring. The buttons change the drawing's print settings at
// once, with no undo step, as the dialog's own settings do.
#pragma once

#include <QWidget>

#include <memory>

class QPushButton;

namespace velloran {

class CLVDocument;

class CLVPrintAccy final : public QWidget {
public:
    // The document is kept weakly: a drawing that goes away leaves the buttons doing nothing.
    explicit CLVPrintAccy(const std::shared_ptr<CLVDocument> &document, QWidget *parent = nullptr);

    // Each button shows its flag.
    void syncPrintAccyView();
    void xPrintMirrorAction();
    void yPrintMirrorAction();

    [[nodiscard]] QPushButton *xPrintMirrorButton() const { return xButton_; }
    [[nodiscard]] QPushButton *yPrintMirrorButton() const { return yButton_; }

private:
    std::weak_ptr<CLVDocument> document_;
    QPushButton *xButton_ = nullptr;
    QPushButton *yButton_ = nullptr;
};

} // namespace velloran
