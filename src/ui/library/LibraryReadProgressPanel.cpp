#include "ui/library/LibraryReadProgressPanel.h"

#include <QCoreApplication>

namespace velloran {

LibraryReadProgressPanel::LibraryReadProgressPanel(const QString &libraryName, std::function<void()> cancelled,
                                                   QWidget *parent)
    : QProgressDialog(parent), libraryName_(libraryName)
{
    setObjectName(QString::fromLatin1(kObjectName));
    setWindowTitle(QCoreApplication::translate("Library", "Opening Library"));
    setLabelText(QCoreApplication::translate("Library", "Reading the library \u201c%1\u201d\u2026").arg(libraryName));
    setWindowModality(Qt::NonModal);
    // The panel shows when it is asked to; a range of nothing is the busy bar.
    setMinimumDuration(0);
    setAutoReset(false);
    setAutoClose(false);
    setRange(0, 0);
    connect(this, &QProgressDialog::canceled, this, [cancelled = std::move(cancelled)] {
        if (cancelled)
            cancelled();
    });
}

} // namespace velloran
