// The paper catalogue: the electronic targets (printer names that stand for a kind of output,
// each with its own preset papers), the printer and paper lists that the page setup offers, the
// default printer and paper of new print settings, and the size of every named paper.
//
// Printers and their papers come from the printing system through PrinterAccess; everything
// else here works without any printer. Main thread only (the printer queries are).
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velloran {

class PrinterAccess;

// The target that stands for "no particular printer"; print settings take it when the printing
// system has no printer at all.
inline constexpr char kAnyPrinterName[] = "Any Printer";
inline constexpr char kElectronicPrepressPrinterName[] = "Electronic Prepress";
// The key of the user-defined paper; its localised text names the paper in lists and settings.
inline constexpr char kCustomPaperKey[] = "Custom";
// The paper name stored when nothing better is known.
inline constexpr char kLetterPaperName[] = "na-letter";

// The fallback papers of metric and other locales: A4 and US Letter as the stored defaults have
// always given them (the metric one is not the exact A4 size).
inline constexpr Size kMetricFallbackPaperSize{595.44, 842.4};
inline constexpr Size kUSFallbackPaperSize{612, 792};

// Whether the user's locale measures in metric units: it picks the fallback paper, the default
// paper of a printer, the full-screen canvas margin and the units of new drawing scales. Taken
// from the system locale on first use; tests and start-up may settle it (nullopt goes back to
// the locale).
[[nodiscard]] bool usesMetricSystem();
void setUsesMetricSystem(std::optional<bool> metric);
// kMetricFallbackPaperSize or kUSFallbackPaperSize by the locale.
[[nodiscard]] Size localeFallbackPaperSize();

// The localised "Custom".
[[nodiscard]] QString localizedCustomPaperName();

// Whether the name is one of the electronic targets ("Any Printer" included); false for an
// empty name.
[[nodiscard]] bool electronicPrinterName(const QString &name);
// Whether the name is an electronic target that lays pages out without margins and orientation:
// every electronic target but "Any Printer", which stands for the printer there is not and lays
// pages out as a printer does.
[[nodiscard]] bool virtualPrinterName(const QString &name);
// The targets that the printer list offers after the printing system's printers, in order
// ("Any Printer" is not offered).
[[nodiscard]] const QStringList &offeredTargetNames();
// Whether a paper name is one of the presets of the electronic targets (electronic pages take
// no margins by default). The Car Play presets and the common papers are not.
[[nodiscard]] bool electronicPageName(const QString &paperName);

// The preset papers of a printer name, without "Custom": a target's own list, or for "Any
// Printer" and every other name the common list of 46 papers.
[[nodiscard]] QStringList presetPaperNames(const QString &printerName);

// The size in points of a named paper; 612 x 792 for a name without an entry (every printing
// system paper name among them). "iPad Retina Touch" answers 0 x 0, which print settings treat
// as no size.
[[nodiscard]] Size paperSizeFromDefaultPaperName(const QString &name);

// Fills what is asked for (nullptr for what is not), from the printers of that printing system:
// - printerNames: the printing system's printers (in reverse order when printerName is an
//   electronic target) followed by the offered targets;
// - paperNames: the localised "Custom", then the papers of printerName: the printer's own when
//   it is a printing-system printer reporting some, else the preset list of that name;
// - defaultPrinter: the printer flagged as default (not looked up for a target name);
// - defaultPaper: among the papers of printerName, or of the default printer when printerName
//   is empty, the first named "A4" (metric) or "letter" (ignoring case), else the first of the
//   locale's fallback size within 0.1 point.
// Both defaults are cleared first and stay empty when nothing is found.
void collectPrinterAndPaperNames(const PrinterAccess &printers, const QString &printerName, QStringList *printerNames,
                                 QStringList *paperNames, QString *defaultPrinter, QString *defaultPaper);

// The printer names that the DXF analysis offers: "Electronic Prepress", then the printing
// system's printers; without printers, "Electronic Prepress" and the default printer's name or
// "Any Printer".
[[nodiscard]] QStringList dxfPrinterNames(const PrinterAccess &printers);

} // namespace velloran
