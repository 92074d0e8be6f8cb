// The about window: the program's version and build, the running system, how often the program
// was launched, how many graphics were made with it, and the folder it lives in. One shared
// floating window; its information is read again each time it is loaded, when the about command
// asks and when the tag counter has saved the counts while the window shows.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace velloran {

inline constexpr char kAboutWindowName[] = "CLVAbout";

// What the window shows. An empty text, or a count that is none, leaves its field as it was.
struct AboutInfo {
    QString version;
    QString buildIdentifier;
    QString systemDescription;
    std::optional<std::int64_t> launches;
    std::optional<std::int64_t> graphicsCreated;
    // Where the walk for the program's folder starts: the bundle's resources.
    QString resourcesPath;
};

// The running program's facts: the configured version and build, osVersionDescription, the
// count of graphics created, the main bundle's resources; the launch count from launchCount
// when one is given.
[[nodiscard]] AboutInfo runningAboutInfo(const std::function<std::uint64_t()> &launchCount = {});

// The folder holding the program: walking up from the resources path at most 12 levels, the
// parent of the first folder whose name contains "Velloran" (ignoring case); empty when none
// does before the path runs out.
[[nodiscard]] QString applicationFolderForResourcesPath(const QString &resourcesPath);

class CLVAbout : public QWidget {
public:
    explicit CLVAbout(QWidget *parent = nullptr);

    static CLVAbout &sharedPanelController();
    // The shared window exists and shows.
    [[nodiscard]] static bool sharedPanelVisible();

    [[nodiscard]] bool windowHasLoaded() const { return true; }
    // Fills the fields from what whoever shows the window knows (runningAboutInfo with the
    // program's launch count); a new window shows runningAboutInfo() without one.
    void loadAboutInfo(const AboutInfo &info);
    void aboutOKButtonAction();

    [[nodiscard]] QLabel *versionFieldText() const { return versionField_; }
    [[nodiscard]] QLabel *buildAboutFieldText() const { return buildField_; }
    [[nodiscard]] QLabel *macOSInfoTextField() const { return systemField_; }
    [[nodiscard]] QLabel *numberLaunchesTextField() const { return launchesField_; }
    [[nodiscard]] QLabel *numberGraphicsCreatedTextField() const { return graphicsField_; }
    [[nodiscard]] QLabel *fullPathFieldText() const { return folderField_; }
    [[nodiscard]] QPushButton *okButton() const { return okButton_; }

private:
    QLabel *versionField_ = nullptr;
    QLabel *buildField_ = nullptr;
    QLabel *systemField_ = nullptr;
    QLabel *launchesField_ = nullptr;
    QLabel *graphicsField_ = nullptr;
    QLabel *folderField_ = nullptr;
    QPushButton *okButton_ = nullptr;
};

} // namespace velloran
