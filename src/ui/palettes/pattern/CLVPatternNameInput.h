// The small sheet in which the save-pattern-list sheet asks for a name (a new list, a list's new
// name, a duplicate's name, a new pattern, a pattern's new name): a prompt, the name field,
// Cancel and Save. Save takes only a name that is new (not among the names the asker gives).
// Going to another window while it is up cancels it and the sheet under it too.
#pragma once

#include "ui/panels/named/NamedAttributeSheet.h"

#include <functional>

namespace velloran {

class SheetKeyWatch;

class CLVPatternNameInput : public NamedAttributeSheet {
public:
    struct Request {
        QString prompt;
        QString initialName;
        QStringList takenNames;
        // Receives the accepted name.
        std::function<void(const QString &)> response;
        // Runs when the prompt ends: with true when the user went to another window.
        std::function<void(bool lostKey)> ended;
    };

    explicit CLVPatternNameInput(QWidget &host);
    ~CLVPatternNameInput() override;

    // Shows the prompt over the host sheet.
    void runPatternNameInput(Request request);

protected:
    [[nodiscard]] QStringList takenNames() const override { return request_.takenNames; }
    void saveName(const QString &name) override;

private:
    Request request_;
    SheetKeyWatch *watch_ = nullptr;
    bool endHostToo_ = false;
};

} // namespace velloran
