// The file dialogs in which the user saves and opens the settings files the program keeps
// (palette layouts, toolbars, menu keys): Qt's own dialogs rather than the desktop's, so that the
// open dialog can hide the files a settings kind's checker refuses; folders stay, so the user can
// open them.
#pragma once

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

// Shows only the folders and the files Checker (a CLVFileChecker) enables.
template <typename Checker>
class CheckedSettingsFileFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || checker_.panelShouldEnableURL(files->filePath(index));
    }

private:
    Checker checker_;
};

// Qt's own dialog with the name filters, opening in the folder when one is given.
void prepareSettingsFileDialog(QFileDialog &dialog, const QStringList &nameFilters, const std::optional<QString> &folder);

} // namespace velloran
