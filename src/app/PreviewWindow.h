// The small window of `velloran --preview FILE`: the drawing's preview page, scaled down to fit
// the screen when larger; Escape and Ctrl+W close it. A plain window of Qt Gui, so that the
// program shows it without loading the drawing window's libraries.
#pragma once

#include "plugins/PreviewPage.h"

#include <QRasterWindow>

namespace velloran {

class PreviewWindow : public QRasterWindow {
public:
    explicit PreviewWindow(const PreviewPage &page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const PreviewPage &page_;
};

} // namespace velloran
