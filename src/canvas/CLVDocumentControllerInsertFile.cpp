/*
 * Asks the user in a window-modal message box and hands the answer to a callback as the index of a
 * button title. Without a callback nothing is shown, and without a window the callback gets Cancel
 * at once. Otherwise the function returns while the sheet is still open, and the answer comes
 * later, from a click or from the sheet's destruction, whichever is first.
 */
#include "canvas/CLVDocumentController.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace velloran {

void CLVDocumentController::runInsertFileSheet(const InsertFileAlert &alert, std::function<void(int button)> done)
{
    QMainWindow *host = window();
    if (!done)
        return;
    if (!host) {
        // No window to ask on: nothing is inserted.
        done(int(InsertFileAnswer::Cancel));
        return;
    }
    auto *sheet = new QMessageBox(QMessageBox::Information, alert.messageText, alert.messageText, QMessageBox::NoButton, host);
    sheet->setObjectName(QStringLiteral("InsertFileSheet"));
    sheet->setInformativeText(alert.informativeText);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton *> buttons;
    for (int i = 0; i < alert.buttonTitles.size(); ++i) {
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : i == int(InsertFileAnswer::Cancel) ? QMessageBox::RejectRole
                                                                                  : QMessageBox::ActionRole;
        buttons.push_back(sheet->addButton(alert.buttonTitles.at(i), role));
    }
    if (!buttons.empty())
        sheet->setDefaultButton(qobject_cast<QPushButton *>(buttons.front()));
    // A list of titles too short to reach the Cancel index gets no escape button here, which keeps
    // the index inside the vector.
    if (buttons.size() > std::size_t(InsertFileAnswer::Cancel))
        sheet->setEscapeButton(buttons[std::size_t(InsertFileAnswer::Cancel)]);
    // The answer is given once: by the button clicked, or as Cancel when the sheet goes without one.
    auto answered = std::make_shared<bool>(false);
    auto answer = [done, answered](int button) {
        if (*answered)
            return;
        *answered = true;
        done(button);
    };
    // The vector is captured by copy, since this function has returned before a click arrives. The
    // third button lies 2 past the start, so it answers 2.
    QObject::connect(sheet, &QMessageBox::buttonClicked, sheet, [buttons, answer](QAbstractButton *clicked) {
        const auto found = std::find(buttons.begin(), buttons.end(), clicked);
        answer(found == buttons.end() ? int(InsertFileAnswer::Cancel) : int(found - buttons.begin()));
    });
    QObject::connect(sheet, &QObject::destroyed, [answer] { answer(int(InsertFileAnswer::Cancel)); });
    sheet->open();
}

} // namespace velloran
