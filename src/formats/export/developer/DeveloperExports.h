// The developer resource exports: JSON files that describe, in a form another platform's build
// can read, the colour tables the program offers (the desktop palette, its accent, the
// interface's named colours and the program's own lists), the layout files of windows, the
// attribute bar's views and the named dashes. Nothing in the program's menus calls them: a
// developer runs `velloran --developer-export WHICH --out FOLDER [--source FOLDER]`
// (app/DeveloperExportProgram.cpp). Every file is written whole or not at all (QSaveFile); read
// failures are logged and skipped. Needs a QGuiApplication (the palette); main thread.
#pragma once

#include "platform/PropertyList.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

struct DeveloperExportFolders {
    // Where every file goes (the layout-file export makes its ".lproj" folders here).
    QString output;
    // The developer's source project: one "<folder>.lproj" per localisation holding
    // "<Name>.nib/designable.nib" and "imageTooltips.json"; none read nothing.
    QString source;
};

// What the desktop reports about its look: dark or light, and the accent colour when it names one.
struct DeveloperDesktopLook {
    bool dark = false;
    std::optional<QColor> accent;
};

// The localisation folders and, position by position, their languages ("Base" is English).
[[nodiscard]] const QStringList &developerLocalizationFolders();
[[nodiscard]] const QStringList &developerLocalizationLanguages();

// The accent's name by its code: -1 "Graphite", 0 "Red" … 6 "Pink"; any other code "Blue".
[[nodiscard]] QString developerAccentName(int code);
// The code of the accent nearest to the colour by hue; a colour of low saturation is Graphite (-1).
[[nodiscard]] int developerAccentCodeForColor(const QColor &color);
// The accent the desktop shows: the portal's accent colour, else the palette's highlight; Blue
// (4) when neither can be read.
[[nodiscard]] int developerAccentCode(const DeveloperDesktopLook &look);

// Each writes its files into the output folder; false when a file that was due could not be
// written (a missing source is no failure: the file is shorter, or not due).
bool exportDeveloperColorTables(const DeveloperExportFolders &folders, const DeveloperDesktopLook &look);
bool exportDeveloperAccentColorTables(const DeveloperExportFolders &folders, const DeveloperDesktopLook &look);
bool exportDeveloperUITheme(const DeveloperExportFolders &folders);
bool exportDeveloperDrawingNib(const DeveloperExportFolders &folders);
// The bar's views come from the program's own bar (ui/attributebar/AttributeBarDescription.h),
// which this headless library cannot build; none writes an empty list.
bool exportDeveloperAttributesBar(const DeveloperExportFolders &folders, const PlistArray &attributeViews = {});
bool exportDeveloperNibs(const DeveloperExportFolders &folders);
bool exportDeveloperDashes(const DeveloperExportFolders &folders);

// The words `--developer-export` takes, in the order "all" runs them.
[[nodiscard]] const QStringList &developerExportWords();
// Runs the export a word names ("all" runs every one); none for an unknown word.
[[nodiscard]] std::optional<bool> runDeveloperExport(const QString &which, const DeveloperExportFolders &folders,
                                                     const DeveloperDesktopLook &look, const PlistArray &attributeViews = {});

} // namespace velloran
