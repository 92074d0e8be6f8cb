/*
 * Asks for one name over a host sheet and answers through the request's two callbacks: response
 * from saveName with a non-empty name, ended from the finished signal, whether the sheet was
 * accepted or rejected.
 */
#include "ui/palettes/pattern/CLVPatternNameInput.h"

#include "ui/palettes/pattern/PatternListSheetSupport.h"

#include <QLabel>
#include <QLineEdit>

namespace velloran {

CLVPatternNameInput::CLVPatternNameInput(QWidget &host)
    : NamedAttributeSheet(&host, QStringLiteral("CLVPatternNameInput"))
{
    watch_ = new SheetKeyWatch(*this, [this] {
        // Set before reject(), because the finished handler reads and clears it to tell ended why
        // the prompt closed.
        endHostToo_ = true;
        reject();
    });
    connect(this, &QDialog::finished, this, [this] {
        watch_->setActive(false);
        const bool lostKey = endHostToo_;
        endHostToo_ = false;
        if (request_.ended)
            request_.ended(lostKey);
    });
}

CLVPatternNameInput::~CLVPatternNameInput() = default;

void CLVPatternNameInput::runPatternNameInput(Request request)
{
    request_ = std::move(request);
    endHostToo_ = false;
    if (!request_.prompt.isEmpty())
        titleField()->setText(request_.prompt);
    nameField()->setText(request_.initialName);
    nameField()->selectAll();
    watch_->setActive(true);
    showOnWindow(nullptr);
}

void CLVPatternNameInput::saveName(const QString &name)
{
    if (request_.response && !name.isEmpty())
        request_.response(name);
}

} // namespace velloran
