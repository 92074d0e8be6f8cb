// The program's presenter for the text commands' alerts: the beep is the canvas's beep, and a
// warning is a window-modal box with one OK button on the active window, asked through the
// question presenter it is made with (so that tests can answer it).
#pragma once

#include "text/attributes/TextAttributeAlerts.h"
#include "ui/ControlTouches.h"

namespace velloran {

class TextAttributeAlertsQt final : public TextAttributeAlertPresenter {
public:
    // Empty: the message box.
    explicit TextAttributeAlertsQt(QuestionPresenter questions = {}) : questions_(std::move(questions)) {}

    void beep() override;
    // The title is the box's text, the message its informative text.
    void presentWarning(const QString &title, const QString &message) override;

private:
    const QuestionPresenter questions_;
};

} // namespace velloran
