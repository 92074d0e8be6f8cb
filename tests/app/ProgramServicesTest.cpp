// The program is whole: every hook the libraries declare is installed by a program, built into the
// object that uses it, or listed as still to come, and the list says exactly what is missing. The
// sources are read to find the hooks, so a new hook that nobody installs fails here. Then the real
// window program, made as main() makes it, has the real printers, clipboard, document loading,
// menus and palettes.
#include "AppClipboard.h"
#include "AppDocumentLoadHost.h"
#include "AppDocumentWindows.h"
#include "ProgramServices.h"

#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/hosts/PrinterAccess.h"
#include "model/page/PaperCatalogue.h"
#include "ui/PrinterAccessQt.h"
#include "ui/menus/repeat/AbstractFillRepeat.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"
#include "ui/palettes/layout/PaletteRegistry.h"
#include "ui/toolbar/SharedToolbarPalettes.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace velloran {
namespace {

// Every source file of src/, by its path below src/.
const std::map<QString, QString> &sources()
{
    static const std::map<QString, QString> files = [] {
        std::map<QString, QString> read;
        // The sources sit beside the resources folder.
        const QString root = QDir(test::sourceResourcesPath(QStringLiteral("../src"))).canonicalPath();
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                read[path.mid(root.size() + 1)] = QString::fromUtf8(file.readAll());
        }
        EXPECT_FALSE(read.empty()) << "no sources under " << root.toStdString();
        return read;
    }();
    return files;
}

bool isHeader(const QString &path)
{
    return path.endsWith(QStringLiteral(".h"));
}

struct FoundSetter {
    bool processWide = false;
    bool calledInSources = false;
};

// The setters of services declared in src/: free functions and static members are process-wide;
// the others are held by an object, and count as installed when src/ calls them on one.
std::map<std::string, FoundSetter> declaredSetters()
{
    static const QRegularExpression setterName(
        QStringLiteral(R"(\bset[A-Z][A-Za-z]*(Host|Hosts|Function|Functions|Presenter|Runner|Access|Provider|Factory)\()"));
    std::set<QString> names;
    for (const auto &[path, text] : sources()) {
        if (!isHeader(path))
            continue;
        for (auto match = setterName.globalMatch(text); match.hasNext();) {
            QString name = match.next().captured(0);
            name.chop(1);
            names.insert(name);
        }
    }
    static const QRegularExpression processWideDeclaration(
        QStringLiteral(R"(^(?:\[\[nodiscard\]\] )?(?:inline )?(?:static )?void (set\w+)\(|^\s+static void (set\w+)\()"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression memberCall(QStringLiteral(R"((?:\.|->)(set\w+)\()"));
    std::set<QString> processWide;
    std::set<QString> called;
    for (const auto &[path, text] : sources()) {
        if (isHeader(path)) {
            for (auto match = processWideDeclaration.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                processWide.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
            }
        }
        for (auto match = memberCall.globalMatch(text); match.hasNext();)
            called.insert(match.next().captured(1));
    }
    std::map<std::string, FoundSetter> found;
    for (const QString &name : names)
        found[name.toStdString()] = FoundSetter{processWide.count(name) > 0, called.count(name) > 0};
    return found;
}

// The abstract classes of the model's hosts and documents and of the canvas that no class in
// src/ implements.
std::set<std::string> unimplementedInterfaces()
{
    static const QRegularExpression classStart(QStringLiteral(R"(^(?:class|struct)\s+([A-Z]\w+)\s*(?:final\s*)?(?::[^{;]*)?\{)"),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression pureVirtual(QStringLiteral(R"(\)\s*(const\s*)?(noexcept\s*)?(override\s*)?=\s*0\s*;)"));
    static const QRegularExpression baseClass(QStringLiteral(R"((?:public|private|protected)\s+(?:virtual\s+)?(?:velloran::)?(\w+))"));
    std::set<QString> bases;
    for (const auto &[path, text] : sources()) {
        for (auto match = baseClass.globalMatch(text); match.hasNext();)
            bases.insert(match.next().captured(1));
    }
    std::set<std::string> found;
    for (const auto &[path, text] : sources()) {
        const bool scanned = path.startsWith(QStringLiteral("model/hosts/")) || path.startsWith(QStringLiteral("model/document/"))
            || path.startsWith(QStringLiteral("canvas/"));
        if (!scanned || !isHeader(path))
            continue;
        for (auto match = classStart.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            qsizetype i = m.capturedEnd(0);
            int depth = 1;
            const qsizetype bodyStart = i;
            for (; depth > 0 && i < text.size(); ++i) {
                if (text.at(i) == u'{')
                    ++depth;
                else if (text.at(i) == u'}')
                    --depth;
            }
            if (!pureVirtual.match(text.mid(bodyStart, i - bodyStart)).hasMatch())
                continue;
            if (bases.count(m.captured(1)) == 0)
                found.insert(m.captured(1).toStdString());
        }
    }
    return found;
}

// The members of the converter's services, as its header declares them.
std::set<std::string> converterServiceMembers()
{
    const QString header = sources().at(QStringLiteral("converter/ConverterServices.h"));
    const qsizetype start = header.indexOf(QStringLiteral("struct ConverterServices {"));
    const qsizetype end = header.indexOf(QStringLiteral("\n};"), start);
    static const QRegularExpression member(QStringLiteral(R"(^\s*(?:[^/\n=;]*[\s*&>])?(\w+)(?:\s*=\s*[^;]+)?;\s*$)"),
                                           QRegularExpression::MultilineOption);
    std::set<std::string> members;
    for (auto match = member.globalMatch(header.mid(start, end - start)); match.hasNext();)
        members.insert(match.next().captured(1).toStdString());
    return members;
}

std::string afterScope(const std::string &name)
{
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

TEST(WholeProgram, everyHookIsInstalledBuiltInOrListedAsMissingAndTheListIsExact)
{
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    std::map<std::string, bool> installed;
    for (const InstalledHook &hook : windowProgramHooks())
        installed[hook.setter] = hook.installed();

    std::set<std::string> seams;
    for (const TestSeam &seam : testSeams())
        seams.insert(seam.setter);
    std::set<std::string> listedMissing;
    for (const MissingService &row : missingServices()) {
        EXPECT_TRUE(listedMissing.insert(row.name).second) << row.name << " is listed twice";
        EXPECT_STRNE(row.userLacks, "") << row.name;
    }

    std::set<std::string> expectedMissing;
    for (const auto &[name, setter] : declaredSetters()) {
        SCOPED_TRACE(name);
        const bool seam = seams.count(name) > 0;
        if (setter.processWide) {
            const auto hook = installed.find(name);
            if (hook != installed.end()) {
                EXPECT_TRUE(hook->second) << "the window program does not install it";
                EXPECT_FALSE(seam);
            } else if (!seam) {
                expectedMissing.insert(name);
            }
        } else if (!setter.calledInSources && !seam) {
            expectedMissing.insert(name);
        }
    }
    for (const std::string &interface : unimplementedInterfaces())
        expectedMissing.insert(interface);
    ConverterProgram converter;
    const std::set<std::string> members = converterServiceMembers();
    std::set<std::string> slots;
    for (const ServiceSlot &slot : converterServiceSlots(converter.services())) {
        slots.insert(slot.name);
        if (!slot.filled)
            expectedMissing.insert(std::string("ConverterServices::") + slot.name);
    }
    EXPECT_EQ(slots, members) << "every member of the converter's services has its slot";

    std::set<std::string> listed;
    for (const std::string &name : listedMissing)
        listed.insert(name.rfind("ConverterServices::", 0) == 0 ? name : afterScope(name));
    std::vector<std::string> notListed;
    std::set_difference(expectedMissing.begin(), expectedMissing.end(), listed.begin(), listed.end(), std::back_inserter(notListed));
    std::vector<std::string> listedButThere;
    std::set_difference(listed.begin(), listed.end(), expectedMissing.begin(), expectedMissing.end(), std::back_inserter(listedButThere));
    EXPECT_TRUE(notListed.empty()) << "neither installed nor listed as missing: " << testing::PrintToString(notListed);
    EXPECT_TRUE(listedButThere.empty()) << "listed as missing but installed or gone: " << testing::PrintToString(listedButThere);
    for (const auto &[setter, isInstalled] : installed)
        EXPECT_EQ(declaredSetters().count(setter), 1u) << setter << " is no setter of src/";
}

TEST(WholeProgram, theConverterWritesWhatItHasWritersFor)
{
    ConverterProgram converter;
    ASSERT_NE(converter.services().exportWriter, nullptr);
    EXPECT_EQ(converter.services().exportTypes, (std::vector<FileTypeCode>{FileTypeCode::PDF, FileTypeCode::TIFF,
                                                                           FileTypeCode::JPEG, FileTypeCode::PNG,
                                                                           FileTypeCode::GIF, FileTypeCode::BMP,
                                                                           FileTypeCode::CSV}));
}

TEST(WholeProgram, theWindowProgramHasTheRealServicesAndTakesThemBackOut)
{
    // No printing system to reach, whatever the machine has (CTest sets the same).
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        const auto *printers = dynamic_cast<const PrinterAccessQt *>(&printerAccess());
        ASSERT_NE(printers, nullptr);
        // The test runs without a printing system: the real access answers none, and the printer
        // list offers the electronic targets alone.
        EXPECT_TRUE(printers->printers().empty());
        EXPECT_TRUE(printers->defaultPrinterName().isEmpty());
        QStringList printerNames;
        QString defaultPrinter;
        collectPrinterAndPaperNames({}, &printerNames, nullptr, &defaultPrinter, nullptr);
        EXPECT_EQ(printerNames, offeredTargetNames());
        EXPECT_TRUE(defaultPrinter.isEmpty());
        EXPECT_NE(dynamic_cast<AppClipboard *>(program.delegate().clipboardHost()), nullptr);
        EXPECT_NE(dynamic_cast<AppDocumentLoadHost *>(documentLoadHost()), nullptr);
        EXPECT_TRUE(toolbarMenuPresenterInstalled());
        EXPECT_NE(dynamic_cast<ModalToolbarMenuPresenter *>(&toolbarMenuPresenter()), nullptr);
        EXPECT_FALSE(registeredPalettes().empty());
        EXPECT_NE(registeredPalette(QStringLiteral("CLVStellatePanel")), nullptr);
        EXPECT_NE(dynamic_cast<GradientOnScreenAdjuster *>(appGradientAdjuster()), nullptr);
        EXPECT_NE(registeredToolbarTarget(QString::fromLatin1(kAppDelegateTargetName)), nullptr);

        // Launching opens one untitled drawing in its window.
        program.finishLaunching();
        EXPECT_NE(program.windows().frontController(), nullptr);
        // A command registered for Repeat without a target goes to the front drawing's canvas,
        // which performs the bucket fill; without the canvas, Repeat only beeps.
        RepeatCommand *repeat = program.repeatCommand();
        ASSERT_NE(repeat, nullptr);
        int beeps = 0;
        repeat->setBeeper([&beeps] { ++beeps; });
        repeat->logRepeatWithTarget(nullptr, QString::fromLatin1(kAbstractFillActionName),
                                    QString::fromLatin1(kAbstractFillEnabledActionName), QStringLiteral("Abstract Fill"));
        ASSERT_TRUE(repeat->hasRepeat());
        repeat->repeatAction(nullptr);
        EXPECT_EQ(beeps, 0);
        CanvasAbstractFill *fill = CanvasAbstractFill::pendingAbstractFill();
        ASSERT_NE(fill, nullptr) << "the front canvas started the bucket fill";
        // The palettes outlive the program: leave the arrow chosen for the tests after this one.
        fill->abortAbstractFill();
        CLVDocumentWindow *window = documentWindowOf(*program.windows().frontController());
        ASSERT_TRUE(window && window->canvasCommands());
        window->canvasCommands()->returnToArrowTool();
    }
    EXPECT_EQ(documentLoadHost(), nullptr);
    EXPECT_EQ(appGradientAdjuster(), nullptr);
    EXPECT_EQ(dynamic_cast<const PrinterAccessQt *>(&printerAccess()), nullptr);
    for (const InstalledHook &hook : windowProgramHooks())
        EXPECT_FALSE(hook.installed()) << hook.setter << " stays installed after the program";
}

} // namespace
} // namespace velloran
