/*
 * Gathers the program's facts into an AboutInfo and writes them into the labels of one shared
 * window. The constructor builds the labels and fills them once without a launch count; later
 * calls of loadAboutInfo overwrite what they have news of. The folder shown is worked out from the
 * resources path by stepping up through its parents as text, without touching the disk.
 */
#include "ui/about/CLVAbout.h"

#include "model/document/FileTypeExtras.h"
#include "model/graphic/GraphicTag.h"
#include "platform/Bundle.h"
#include "ui/about/BuildInfo.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

constexpr int kAboutFolderWalkSteps = 12;
// The text each field shows until it is filled, as the window was drawn.
constexpr char kAboutUnknownField[] = "—";

// Hands out the pointer itself by reference, so that sharedPanelController can set it on first use
// while sharedPanelVisible looks at it without creating a window.
CLVAbout *&sharedAboutWindow()
{
    static CLVAbout *window = nullptr;
    return window;
}

QLabel *aboutField(QFormLayout *form, const QString &label, QWidget *parent)
{
    auto *field = new QLabel(QString::fromUtf8(kAboutUnknownField), parent);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, field);
    return field;
}

// The parent path and the last component of a path, as the walk steps up.
QString aboutParentPath(const QString &path)
{
    // "/opt/share" gives "/opt", "/opt" gives "/", and a name without a slash gives an empty path,
    // which ends the walk.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash <= 0)
        return slash == 0 ? QStringLiteral("/") : QString();
    return path.left(slash);
}

QString aboutLastComponent(const QString &path)
{
    // Without a slash lastIndexOf answers -1, so the cut starts at 0 and the whole text is the
    // name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

AboutInfo runningAboutInfo(const std::function<std::uint64_t()> &launchCount)
{
    AboutInfo info;
    info.version = buildVersionString();
    info.buildIdentifier = buildIdentifierString();
    info.systemDescription = osVersionDescription();
    // Calling an empty std::function throws, so without a source the count stays unset.
    if (launchCount)
        info.launches = std::int64_t(launchCount());
    info.graphicsCreated = nGraphicsCreated();
    info.resourcesPath = Bundle::main().resourcesPath();
    return info;
}

QString applicationFolderForResourcesPath(const QString &resourcesPath)
{
    QString path = QDir::cleanPath(resourcesPath);
    QString component = aboutLastComponent(path);
    QString parent = aboutParentPath(path);
    // For "/opt/Velloran/share/resources" the names tested are "resources", "share" and then
    // "Velloran", whose parent "/opt" is returned. The test on the parent's length stops the walk
    // once it is "/" or empty.
    for (int step = 0; step < kAboutFolderWalkSteps && parent.size() > 1; ++step) {
        if (component.contains(u"Velloran", Qt::CaseInsensitive))
            return parent;
        component = aboutLastComponent(parent);
        parent = aboutParentPath(parent);
    }
    return {};
}

CLVAbout::CLVAbout(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QLatin1String(kAboutWindowName));
    // Closing merely hides the window, so the shared pointer stays valid and the next show reuses
    // the same object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A floating panel that takes the keyboard only when its button is used.
    setAttribute(Qt::WA_ShowWithoutActivating);
    const Bundle &bundle = Bundle::main();
    setWindowTitle(bundle.localizedString(QStringLiteral("About Velloran")));

    auto *layout = new QVBoxLayout(this);
    auto *about = new QLabel(bundle.localizedString(
                                 QStringLiteral("Velloran draws vector illustrations and technical diagrams.")),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    versionField_ = aboutField(form, bundle.localizedString(QStringLiteral("Version:")), this);
    buildField_ = aboutField(form, bundle.localizedString(QStringLiteral("Build:")), this);
    systemField_ = aboutField(form, bundle.localizedString(QStringLiteral("System:")), this);
    launchesField_ = aboutField(form, bundle.localizedString(QStringLiteral("Launches:")), this);
    graphicsField_ = aboutField(form, bundle.localizedString(QStringLiteral("Graphics created:")), this);
    folderField_ = aboutField(form, bundle.localizedString(QStringLiteral("Application folder:")), this);
    folderField_->setWordWrap(true);
    okButton_ = new QPushButton(bundle.localizedString(QStringLiteral("OK")), this);
    okButton_->setDefault(true);
    layout->addWidget(okButton_, 0, Qt::AlignRight);
    connect(okButton_, &QPushButton::clicked, this, &CLVAbout::aboutOKButtonAction);
    // Must come after the fields are made, since it writes to their labels.
    loadAboutInfo(runningAboutInfo());
}

CLVAbout &CLVAbout::sharedPanelController()
{
    // The window is made without a parent at the first call, so that call needs a running
    // QApplication; later calls answer the same object.
    CLVAbout *&window = sharedAboutWindow();
    if (!window)
        window = new CLVAbout;
    return *window;
}

bool CLVAbout::sharedPanelVisible()
{
    const CLVAbout *window = sharedAboutWindow();
    return window && window->isVisible();
}

void CLVAbout::loadAboutInfo(const AboutInfo &info)
{
    // The test is for a value being there, not for its size: a count of 0 shows as "0", and an
    // absent one keeps the text from before.
    if (info.launches)
        launchesField_->setText(QString::number(*info.launches));
    if (info.graphicsCreated)
        graphicsField_->setText(QString::number(*info.graphicsCreated));
    if (!info.buildIdentifier.isEmpty())
        buildField_->setText(info.buildIdentifier);
    if (!info.version.isEmpty())
        versionField_->setText(info.version);
    systemField_->setText(info.systemDescription);
    // When the walk finds no folder, the label keeps its dash or the last folder found.
    if (const QString folder = applicationFolderForResourcesPath(info.resourcesPath); !folder.isEmpty())
        folderField_->setText(folder);
}

void CLVAbout::aboutOKButtonAction()
{
    close();
}

} // namespace velloran
