// The panel of a library file still being read after a second: its name, a busy bar (a read
// cannot tell how far it has gone) and Cancel. It blocks nothing: every window stays in use
// while it shows, and the library's palette appears once the read is done.
#pragma once

#include <QProgressDialog>

#include <functional>

namespace velloran {

class LibraryReadProgressPanel final : public QProgressDialog {
public:
    // The object name the panel answers to.
    static constexpr char kObjectName[] = "libraryReadProgressPanel";

    // cancelled runs once, when the user cancels the read (Cancel, Escape or closing the panel).
    LibraryReadProgressPanel(const QString &libraryName, std::function<void()> cancelled, QWidget *parent = nullptr);

    [[nodiscard]] const QString &libraryName() const { return libraryName_; }

private:
    QString libraryName_;
};

} // namespace velloran
