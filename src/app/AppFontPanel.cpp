#include "AppFontPanel.h"

#include "foundation/LocalizedStrings.h"

#include <QFontDialog>

namespace velloran {

AppFontPanel::AppFontPanel() = default;
AppFontPanel::~AppFontPanel() = default;

void AppFontPanel::toggleFontPanel()
{
    if (panel_ && panel_->isVisible()) {
        panel_->close();
        return;
    }
    if (!panel_) {
        panel_ = std::make_unique<QFontDialog>();
        panel_->setWindowTitle(clvLocalizedString(QStringLiteral("Fonts")));
        // A panel beside the drawings: choosing a font closes nothing, and the drawings stay usable.
        panel_->setOption(QFontDialog::NoButtons);
        panel_->setOption(QFontDialog::DontUseNativeDialog);
        panel_->setModal(false);
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

} // namespace velloran
