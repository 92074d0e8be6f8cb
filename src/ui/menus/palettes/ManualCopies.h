// The program's three manuals: PDF files made when the program is built (tools/make-manuals) and
// shipped beside it. A manual is opened from a copy in the user's cache folder, with the
// desktop's default viewer through the URL opener, so that the viewer never holds the shipped
// file. The copy is refreshed from the shipped manual once per run: the first request compares
// the two and rewrites a copy that differs; later requests of the run open the copy at once.
//
// Failures are shown in one alert built from the error, through the question presenter the
// copies are made with.
// Main thread only.
#pragma once

#include "foundation/PlatformUtilities.h"
#include "ui/ControlTouches.h"

#include <QString>

namespace velloran {

class CLVError;

inline constexpr char kUserManualFileName[] = "Velloran_Manual.pdf";
inline constexpr char kColorPickerManualFileName[] = "Tintwell.pdf";
inline constexpr char kFrenchManualFileName[] = "Velloran_Manual_fr.pdf";

class ManualCopies {
public:
    // The shipped manuals' folder: $VELLORAN_MANUALS when set, else "manuals" beside the
    // executable, else <prefix>/share/velloran/manuals; empty when none exists.
    [[nodiscard]] static QString shippedManualsFolderPath();
    // The copies' folder: "velloran/Manuals" in the user's cache folder ($XDG_CACHE_HOME, else
    // ~/.cache); empty when there is none.
    [[nodiscard]] static QString manualCopiesFolderPath();

    // The folders above.
    ManualCopies();
    // Given folders (tests); an empty copies folder means the user has none. Failures are shown
    // through the presenter (empty: the message box); the manuals open through the opener
    // (empty: the desktop's services).
    ManualCopies(QString shippedFolder, QString copiesFolder, QuestionPresenter questions = {}, UrlOpener opener = {});

    // Each answers whether the manual was handed to the viewer.
    bool openManualAction();
    bool openColorPickerManualAction();
    // The French manual opens from where it is shipped, when the user has a copies folder.
    bool openManualFRAction();

    [[nodiscard]] bool userManualRefreshed() const { return userManualRefreshed_; }
    [[nodiscard]] bool colorPickerManualRefreshed() const { return colorPickerManualRefreshed_; }

private:
    bool openRefreshedCopy(const QString &fileName, bool &refreshedThisRun);
    [[nodiscard]] bool openManualFile(const QString &path);

    QString shippedFolder_;
    QString copiesFolder_;
    QuestionPresenter questions_;
    UrlOpener opener_;
    bool userManualRefreshed_ = false;
    bool colorPickerManualRefreshed_ = false;
};

} // namespace velloran
