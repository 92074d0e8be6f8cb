// The plain view a library palette's presentations are built on: a tool palette's content that
// draws and lays out nothing of its own. The presentations add their grid or list; what they
// share with the tool palettes is that a palette forwards its tool messages to them
// (ui/panels/tools/LibraryToolPalettes.h).
#pragma once

#include <QWidget>

namespace velloran {

class CLVToolPaletteBackdropView : public QWidget {
public:
    explicit CLVToolPaletteBackdropView(QWidget *parent = nullptr) : QWidget(parent) {}
};

} // namespace velloran
