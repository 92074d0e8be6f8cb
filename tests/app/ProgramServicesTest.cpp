// The program is whole: every service the libraries ask for is a member of a struct of services
// that each program fills, or a null member documented beside itself; what nothing answers yet (an
// interface, a role, an object's hook) says so where it is declared. The sources are read to find
// them, so a new hook that nobody installs and nobody documents fails here. Then the real
// window program, made as main() makes it, has the real printers, clipboard, document loading,
// menus and palettes.
#include "AppClipboard.h"
#include "AppDocumentLoadHost.h"
#include "AppDocumentWindows.h"
#include "AppMainMenu.h"
#include "ProgramServices.h"

#include "application/ApplicationSettingsObjects.h"
#include "application/CLVAppDelegate.h"
#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/clipboard/CanvasPdfPaste.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "foundation/CLVError.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVTransfer.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/hosts/PrinterAccess.h"
#include "model/page/PaperCatalogue.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ShapeApplicationSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/FakeCanvasServices.h"
#include "support/FakeFormatServices.h"
#include "support/FakeTextServices.h"
#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeWindowServices.h"
#include "support/MemorySecretStore.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestData.h"
#include "support/widgets/SharedPaletteFakes.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextFontManager.h"
#include "text/spelling/HunspellSpellChecker.h"
#include "ui/context/MainMenuItems.h"
#include "ui/fontmap/FontMapProgramHosts.h"
#include "ui/menus/keys/CLVChangeMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeys.h"
#include "ui/menus/keys/CLVMenuKeysPanel.h"
#include "ui/menus/palettelist/PaletteRegistrations.h"
#include "ui/menus/repeat/AbstractFillRepeat.h"
#include "ui/menus/repeat/RepeatCommand.h"
#include "ui/palettes/ArrangeToolActions.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/gradient/GradientOnScreenAdjuster.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/TextPalettes.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/PrinterAccessQt.h"
#include "ui/responder/ResponderChain.h"
#include "ui/TextAttributeAlertsQt.h"
#include "ui/WidgetTheme.h"
#include "ui/toolbar/picks/PickPaletteRunner.h"
#include "ui/toolbar/ToolbarMenuPresenter.h"
#include "ui/window/CanvasAttributeDropsQt.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/MainWindowTracker.h"
#include "ui/window/TransferPalettes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>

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

using Sources = std::map<QString, QString>;

bool isHeader(const QString &path)
{
    return path.endsWith(QStringLiteral(".h"));
}

// The one place where the programs install their services.
const QString &compositionRoot()
{
    static const QString path = QStringLiteral("app/ProgramServices.cpp");
    return path;
}

// The text from `start` up to the bracket that closes the one just before it.
QString bracketed(const QString &text, qsizetype start)
{
    int depth = 1;
    qsizetype i = start;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u'}') && --depth == 0)
            break;
    }
    return text.mid(start, i - start);
}

// The parameters or bases of a list, split at its own commas, with whatever angle or round
// brackets hold left out: "std::function<void(const X &)> f" is seen as "std::function f".
QStringList outerParts(const QString &list)
{
    QStringList parts{QString()};
    int depth = 0;
    for (const QChar c : list) {
        if (c == u'<' || c == u'(') {
            ++depth;
        } else if (c == u'>' || c == u')') {
            --depth;
        } else if (depth == 0 && c == u',') {
            parts.append(QString());
        } else if (depth == 0) {
            parts.last().append(c);
        }
    }
    for (QString &part : parts)
        part = part.simplified();
    parts.removeAll(QString());
    return parts;
}

// A setter given the object it changes (a dictionary, a menu item, a text storage) changes that
// object, not the program: one of its parameters is a reference to change, or its first is a
// pointer to change followed by what to put in.
bool changesAGivenObject(const QString &parameters)
{
    const QStringList parts = outerParts(parameters);
    for (const QString &part : parts) {
        const bool reference = part.contains(u'&') && !part.contains(QStringLiteral("&&"));
        if (reference && !part.startsWith(QStringLiteral("const ")))
            return true;
    }
    return parts.size() > 1 && parts.front().contains(u'*') && !parts.front().startsWith(QStringLiteral("const "));
}

// Parameters that hand over something to call or reach later: a pointer (an error to fill
// aside), a function (a std::function or a named kind of one: a factory, a reader, a builder, a
// lookup and the like), or a set of them (services, a registration, a host).
bool keepsAHook(const QString &parameters)
{
    static const QRegularExpression errorOut(QStringLiteral(R"(\bCLVError\s*\*)"));
    static const QRegularExpression hook(
        QStringLiteral(R"(\*|\bstd::function\b|\w(?:Function|Factory|Reader|Reading|Builder|Maker|Lookup|Source|Services|Registration|Host|Hosts|Observer|Presenter|Runner|Provider)s?\b|\bMaker\b)"));
    for (const QString &part : outerParts(parameters)) {
        if (!errorOut.match(part).hasMatch() && hook.match(part).hasMatch())
            return true;
    }
    return false;
}

// What the sources declare and do with hooks.
struct HookScan {
    // Setters that store into program state: free functions and static members declared in a
    // header, taking no object to change.
    std::set<std::string> processWide;
    // Setters of a service held by an object (named ...Host, ...Factory and the like), and the
    // setters that sources call on an object.
    std::set<std::string> memberHooks;
    std::set<std::string> calledOnObjects;
    // Classes with a pure virtual function that no class of the sources derives from.
    std::set<std::string> unimplemented;
};

HookScan scanHooks(const Sources &sources)
{
    HookScan scan;
    static const QRegularExpression processWideDeclaration(
        QStringLiteral(R"(^(?:\[\[nodiscard\]\] )?(?:inline )?(?:static )?(?:void (set[A-Z]\w*)|(?:void|bool) ((?:install|register)(?:[A-Z]\w*)?))\(|)"
                       R"(^[ \t]+static (?:void (set[A-Z]\w*)|(?:void|bool) ((?:install|register)(?:[A-Z]\w*)?))\()"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression hookName(
        QStringLiteral(R"(\bset[A-Z][A-Za-z]*(?:Host|Hosts|Function|Functions|Presenter|Runner|Access|Provider|Factory)\()"));
    static const QRegularExpression call(QStringLiteral(R"((\.|->|::)?\b(set[A-Z]\w*)\()"));
    static const QRegularExpression classStart(
        QStringLiteral(R"(^[ \t]*(?:class|struct)\s+([A-Z]\w*)\s*(?:final\s*)?(?::([^{;]*))?\{)"), QRegularExpression::MultilineOption);
    static const QRegularExpression pureVirtual(QStringLiteral(R"(\)\s*(const\s*)?(noexcept\s*)?(override\s*)?=\s*0\s*;)"));
    static const QRegularExpression lastName(QStringLiteral(R"((\w+)\s*$)"));

    std::set<QString> declaredProcessWide;
    std::set<QString> bases;
    std::vector<QString> abstract;
    for (const auto &[path, text] : sources) {
        if (isHeader(path)) {
            for (auto match = processWideDeclaration.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                QString name;
                for (int group = 1; group <= 4 && name.isEmpty(); ++group)
                    name = m.captured(group);
                const QString parameters = bracketed(text, m.capturedEnd(0));
                if (changesAGivenObject(parameters))
                    continue;
                // An install or a registration is process-wide when it keeps what it is given to
                // call or reach later; a setter whatever it takes.
                // (An undo registered is registered with the given drawing's undo manager.)
                if (name.startsWith(QStringLiteral("set"))
                    || (keepsAHook(parameters) && !name.endsWith(QStringLiteral("Undo"))))
                    declaredProcessWide.insert(name);
            }
            for (auto match = hookName.globalMatch(text); match.hasNext();) {
                QString name = match.next().captured(0);
                name.chop(1);
                scan.memberHooks.insert(name.toStdString());
            }
        }
        for (auto match = classStart.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            for (const QString &base : outerParts(m.captured(2))) {
                const QRegularExpressionMatch name = lastName.match(base);
                if (name.hasMatch())
                    bases.insert(name.captured(1));
            }
            if (isHeader(path) && pureVirtual.match(bracketed(text, m.capturedEnd(0))).hasMatch())
                abstract.push_back(m.captured(1));
        }
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QString qualifier = m.captured(1);
            if (qualifier == QStringLiteral(".") || qualifier == QStringLiteral("->"))
                scan.calledOnObjects.insert(m.captured(2).toStdString());
        }
    }
    for (const QString &name : declaredProcessWide) {
        scan.processWide.insert(name.toStdString());
        scan.memberHooks.erase(name.toStdString());
    }
    for (const QString &name : abstract) {
        if (bases.count(name) == 0)
            scan.unimplemented.insert(name.toStdString());
    }
    return scan;
}

// The comment block standing on the lines just above `line` (the lines of a header), joined.
QString commentAbove(const QStringList &lines, qsizetype line)
{
    QStringList block;
    for (qsizetype i = line - 1; i >= 0; --i) {
        const QString text = lines.at(i).trimmed();
        if (!text.startsWith(QStringLiteral("//")))
            break;
        block.prepend(text.mid(2).trimmed());
    }
    return block.join(u' ');
}

// What a declaration's own comment says when nothing of the sources answers it yet: an interface
// no class implements, a role no graphic answers, an object's hook nobody sets. The comment begins
// a sentence with this and says what the user lacks until it is built.
const QString &stillToComeMark()
{
    static const QString mark = QStringLiteral("Still to come:");
    return mark;
}

// The classes and the object hooks of the headers whose own comment says they are still to come.
std::set<std::string> declaredStillToCome(const Sources &sources)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*(?:class|struct)\s+([A-Z]\w*)\b[^;]*$|\bvoid\s+(set[A-Z]\w*)\()"));
    std::set<std::string> names;
    for (const auto &[path, text] : sources) {
        if (!isHeader(path))
            continue;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = declaration.match(lines.at(i));
            if (m.hasMatch() && commentAbove(lines, i).contains(stillToComeMark()))
                names.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toStdString());
        }
    }
    return names;
}

// What nothing of the sources answers yet: an interface no class implements, an object's hook
// nobody sets; each must be documented where it is declared (its own comment, or the documented
// null member of a struct of services whose type it is). And the declarations documented as still
// to come that something answers now.
struct GapAccount {
    std::vector<std::string> undocumented;
    std::vector<std::string> documentedButAnswered;
};

GapAccount accountForGaps(const HookScan &scan, const std::set<std::string> &documented,
                          const std::set<std::string> &nullMemberTypes = {})
{
    std::set<std::string> gaps = scan.unimplemented;
    for (const std::string &name : scan.memberHooks) {
        if (scan.calledOnObjects.count(name) == 0)
            gaps.insert(name);
    }
    GapAccount account;
    for (const std::string &gap : gaps) {
        if (documented.count(gap) == 0 && nullMemberTypes.count(gap) == 0)
            account.undocumented.push_back(gap);
    }
    std::set_difference(documented.begin(), documented.end(), gaps.begin(), gaps.end(),
                        std::back_inserter(account.documentedButAnswered));
    return account;
}

// The process-wide setters that are no fact of the process.
std::vector<std::string> unaccountedProcessWide(const HookScan &scan, const std::set<std::string> &accounted)
{
    std::vector<std::string> left;
    for (const std::string &name : scan.processWide) {
        if (accounted.count(name) == 0)
            left.push_back(name);
    }
    return left;
}

// A data member of a struct of services as its header declares it: its declaration, and the
// comment standing just above it (or a line above that, for a member declared over two lines).
struct DeclaredMember {
    QString declaration;
    QString comment;
};

// The data members of `struct name {...}` in a header of src/.
std::map<std::string, DeclaredMember> declaredMembers(const QString &path, const QString &name)
{
    const auto file = sources().find(path);
    if (file == sources().end()) {
        ADD_FAILURE() << "no header " << path.toStdString();
        return {};
    }
    const QString &header = file->second;
    const qsizetype start = header.indexOf(QStringLiteral("struct ") + name + QStringLiteral(" {"));
    if (start < 0) {
        ADD_FAILURE() << "no struct " << name.toStdString() << " in " << path.toStdString();
        return {};
    }
    static const QRegularExpression functionPointer(QStringLiteral(R"(\(\*\s*(\w+)\)\s*\()"));
    static const QRegularExpression trailingName(QStringLiteral(R"((\w+)\s*$)"));
    std::map<std::string, DeclaredMember> members;
    QString statement;
    QStringList comment;
    QString statementComment;
    int depth = 0;
    const QStringList lines = bracketed(header, header.indexOf(u'{', start) + 1).split(u'\n');
    for (const QString &line : lines) {
        const qsizetype commentAt = line.indexOf(QStringLiteral("//"));
        const QString code = (commentAt < 0 ? line : line.left(commentAt)).trimmed();
        if (depth == 0 && code.isEmpty()) {
            if (commentAt < 0)
                comment.clear();
            else
                comment.append(line.mid(commentAt + 2).trimmed());
            continue;
        }
        const int before = depth;
        depth += int(code.count(u'{')) - int(code.count(u'}'));
        if (before > 0 && depth == 0 && statement.contains(u'(')) {
            // The end of an inline function's body.
            statement.clear();
            continue;
        }
        if (before > 0 || depth > 0)
            continue;
        if (statement.isEmpty())
            statementComment = comment.join(u' ');
        comment.clear();
        statement += u' ' + code;
        if (code.endsWith(u'}') && statement.contains(u'(')) {
            statement.clear();
            continue;
        }
        if (!code.endsWith(u';'))
            continue;
        QString declaration = statement.simplified();
        statement.clear();
        declaration.chop(1);
        // A type named for the member below shares the member's comment.
        if (declaration.startsWith(QStringLiteral("using "))) {
            comment.append(statementComment);
            continue;
        }
        if (declaration.contains(QStringLiteral("static ")))
            continue;
        if (const QRegularExpressionMatch pointer = functionPointer.match(declaration); pointer.hasMatch()) {
            members[pointer.captured(1).toStdString()] = {declaration, statementComment};
            continue;
        }
        const qsizetype initialiser = declaration.indexOf(QStringLiteral(" = "));
        if (initialiser >= 0)
            declaration.truncate(initialiser);
        if (declaration.endsWith(u')') || declaration.endsWith(QStringLiteral("const")))
            continue;
        if (const QRegularExpressionMatch member = trailingName.match(declaration); member.hasMatch())
            members[member.captured(1).toStdString()] = {declaration, statementComment};
    }
    return members;
}

// The members of the converter's services, as its header declares them.
std::set<std::string> converterServiceMembers()
{
    std::set<std::string> names;
    for (const auto &[member, declared] : declaredMembers(QStringLiteral("converter/ConverterServices.h"), QStringLiteral("ConverterServices")))
        names.insert(member);
    return names;
}

// The scanner on a small set of sources: an interface nothing implements and an object's hook
// nobody sets are caught unless their own declaration says they are still to come (or they are
// the type of a documented null member); setters that change a given object are no hooks. Once
// implemented or set, a declaration that still says so is caught too.
TEST(WholeProgram, theHookScannerCatchesANewUndocumentedGap)
{
    Sources fixture{
        {QStringLiteral("model/hosts/LampHost.h"),
         QStringLiteral("class LampHost {\npublic:\n    virtual ~LampHost() = default;\n    virtual void light() = 0;\n};\n"
                        "class WickHost {\npublic:\n    virtual void burn() = 0;\n};\n"
                        "void setLampOffIn(PlistDictionary &dictionary);\n"
                        "class Lamps {\npublic:\n    void setWickFactory(WickFactory factory);\n    void setColour(int colour);\n};\n")},
        {QStringLiteral("ui/LampUser.cpp"), QStringLiteral("void f(Lamps &lamps) {\n    lamps.setColour(2);\n}\n")},
    };
    const auto account = [&](const std::set<std::string> &nullMemberTypes = {}) {
        return accountForGaps(scanHooks(fixture), declaredStillToCome(fixture), nullMemberTypes);
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(account().undocumented, (Names{"LampHost", "WickHost", "setWickFactory"}));
    EXPECT_EQ(account({"WickHost"}).undocumented, (Names{"LampHost", "setWickFactory"})) << "a documented null member's type";

    // A comment above the declaration that says what the user lacks until it is built.
    QString &header = fixture[QStringLiteral("model/hosts/LampHost.h")];
    header.replace(QStringLiteral("class LampHost {"), QStringLiteral("// Still to come: no lamp lights the room.\nclass LampHost {"));
    header.replace(QStringLiteral("    void setWickFactory("),
                   QStringLiteral("    // The wicks. Still to come: no candle has one.\n    void setWickFactory("));
    EXPECT_EQ(account({"WickHost"}).undocumented, Names{});
    EXPECT_EQ(account({"WickHost"}).documentedButAnswered, Names{});

    // Implemented and set: the declarations that still say they are to come are caught.
    fixture[QStringLiteral("ui/Lamp.h")] = QStringLiteral("class Lamp final : public velloran::LampHost {\n};\n");
    fixture[QStringLiteral("ui/LampUser.cpp")] += QStringLiteral("void g(Lamps &lamps) {\n    lamps.setWickFactory(make);\n}\n");
    EXPECT_EQ(account({"WickHost"}).undocumented, Names{});
    EXPECT_EQ(account({"WickHost"}).documentedButAnswered, (Names{"LampHost", "setWickFactory"}));
}

// A new process-wide setter fails the scan even when the root installs it: only a fact of the
// process lets it through.
TEST(WholeProgram, aNewProcessWideSetterIsRefusedUnlessItIsAFactOfTheProcess)
{
    const Sources fixture{
        {QStringLiteral("model/Lamps.h"), QStringLiteral("void setLampHost(LampHost *host);\nvoid setLampVoltage(double volts);\n"
                                                         "void setLampOn(Lamp &lamp, bool on);\n"
                                                         "void installLampReading(const LampReading *reading);\n"
                                                         "bool registerLampName(const QString &name, CLVError *error = nullptr);\n"
                                                         "void registerLampFactory(int kind,\n                         std::function<Lamp()> make);\n"
                                                         "void registerLampUndo(CLVDocument *document, const Lamp &before);\n"
                                                         "class LampMonitor {\npublic:\n    static void install(LampMonitor *monitor);\n};\n")},
        {compositionRoot(), QStringLiteral("void g() {\n    setLampHost(&lamp);\n    setLampVoltage(230);\n}\n")},
    };
    const HookScan scan = scanHooks(fixture);
    using Names = std::vector<std::string>;
    EXPECT_EQ(unaccountedProcessWide(scan, {}), (Names{"install", "installLampReading", "registerLampFactory", "setLampHost", "setLampVoltage"}))
        << "installed by the root, still refused";
    EXPECT_EQ(unaccountedProcessWide(scan, {"install", "installLampReading", "registerLampFactory", "setLampVoltage"}), Names{"setLampHost"});
}

// Every process-wide setter of src/ is a fact of the process, and the facts name setters that
// exist, once each.
TEST(WholeProgram, everyProcessWideSetterIsAFactOfTheProcess)
{
    const HookScan scan = scanHooks(sources());
    std::printf("process-wide setters: %zu\n", scan.processWide.size());
    RecordProperty("processWideSetters", int(scan.processWide.size()));
    RecordProperty("processFacts", int(processFacts().size()));
    std::set<std::string> accounted;
    std::set<std::string> facts;
    for (const ProcessFact &fact : processFacts()) {
        SCOPED_TRACE(fact.setter);
        std::printf("process fact: %s: %s\n", fact.setter, fact.why);
        EXPECT_TRUE(facts.insert(fact.setter).second) << "listed twice";
        EXPECT_TRUE(scan.processWide.count(fact.setter)) << "no process-wide setter of src/";
        EXPECT_STRNE(fact.why, "");
        accounted.insert(fact.setter);
    }
    EXPECT_EQ(unaccountedProcessWide(scan, accounted), std::vector<std::string>{})
        << "a process-wide setter that is no fact of the process: hand the service to the object that reads it";
    // The process-wide installs go no further: a new one, even a fact of the process, asks for
    // this cap to be raised. The cap comes down as installs become members of services.
    constexpr std::size_t kMostProcessWideInstalls = 29;
    EXPECT_LE(scan.processWide.size(), kMostProcessWideInstalls);
}

// The window program's destructor releases what the program made and nothing else: what it
// installed process-wide is taken back by the part that made the install, so the destructor's
// own body calls no process-wide setter, install or registration and reaches no shared object.
TEST(WholeProgram, theWindowProgramsDestructorReleasesOnlyWhatItMade)
{
    const QString &root = sources().at(compositionRoot());
    static const QRegularExpression destructor(QStringLiteral(R"(\bWindowProgram::Parts::~Parts\s*\(\s*\)\s*\{)"));
    const QRegularExpressionMatch start = destructor.match(root);
    ASSERT_TRUE(start.hasMatch()) << "no window program destructor in " << compositionRoot().toStdString();
    QString body = bracketed(root, start.capturedEnd(0));
    body.remove(QRegularExpression(QStringLiteral(R"(//[^\n]*)")));
    const HookScan scan = scanHooks(sources());
    static const QRegularExpression call(QStringLiteral(R"((\.|->)?\s*\b((?:set|install|register)[A-Z]\w*|shared)\s*\()"));
    std::vector<std::string> reached;
    for (auto match = call.globalMatch(body); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const std::string name = m.captured(2).toStdString();
        if (m.captured(1).isEmpty() || scan.processWide.count(name))
            reached.push_back(name);
    }
    EXPECT_EQ(reached, std::vector<std::string>{})
        << "take a process-wide install back through the part that made it (ProcessInstalls), not in the destructor";
}


// Every program starts its documents' services from the same shared ones; the window program
// fills the rest from its own parts, and none() has nothing filled.
// The palettes' news reach the program's delegate while the program lives: a changed palette state
// is recorded (once, later), a palette the user handled ends the pending window shade, and the
// form a palette came into use in is kept.
TEST(WholeProgram, thePalettesNewsReachTheProgramsDelegateWhileItLives)
{
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        CLVAppDelegate &delegate = program.delegate();
        ASSERT_FALSE(delegate.recordPanelStatesPending());
        CLVPanel::recordPanelStates();
        EXPECT_TRUE(delegate.recordPanelStatesPending());
        delegate.pendingWindowShade().setWindowShadePending(884);
        CLVPanel::clearPendingWindowShade();
        EXPECT_EQ(delegate.pendingWindowShade().windowShadePending(), CLVPendingWindowShade::kNoWindowShade);
        // A palette switched to its compact form opens in it next time.
        const std::int32_t before = delegate.fields().arrowsPanelForm;
        PlistDictionary form;
        form.insert(QString::fromLatin1(kPaletteFormLayoutNameKey), PlistValue::string(QStringLiteral("Arrow")));
        form.insert(QString::fromLatin1(kPaletteFormKey), PlistValue::integer(kPanelFormMini));
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPaletteFormChangedNotification), nullptr, form);
        EXPECT_EQ(delegate.fields().arrowsPanelForm, kPanelFormMini);
        delegate.fields().arrowsPanelForm = before;
        // The pattern sheets' colour-list folder and the gradient palette's burst shapes go into
        // the delegate's palette states.
        const std::optional<QString> folderBefore = delegate.fields().colorListPath;
        PlistDictionary folder;
        folder.insert(QString::fromLatin1(kColorListFolderKey), PlistValue::string(QStringLiteral("/tmp/lists")));
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorListFolderChangedNotification), nullptr, folder);
        EXPECT_EQ(delegate.fields().colorListPath, QStringLiteral("/tmp/lists"));
        delegate.fields().colorListPath = folderBefore;
        PlistArray shapes;
        shapes.append(PlistValue::string(QStringLiteral("shape")));
        PlistDictionary burst;
        burst.insert(QString::fromLatin1(kBurstShapesKey), PlistValue(shapes));
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kBurstShapesChangedNotification), nullptr, burst);
        EXPECT_EQ(delegate.referenceGraphics(), shapes);
        delegate.setReferenceGraphics({});
    }
    // Nobody listens once the program is gone.
    CLVPanel::recordPanelStates();
    CLVPanel::clearPendingWindowShade();
}

// The shared palettes outlive a program. Once it has gone, palettes made later get the services
// it replaced, and those made while it ran mark the items of the menu those services name and
// ask nothing of its freed parts.
TEST(WholeProgram, theSharedPalettesServicesGoBackWhenTheProgramGoes)
{
    QString error;
    const std::unique_ptr<AppMainMenu> rigMenu = AppMainMenu::fromBundle(&error);
    ASSERT_TRUE(rigMenu) << error.toStdString();
    test::SharedPaletteFakes fakes;
    fakes.mainMenu = &rigMenu->menu();
    test::SharedPaletteFakes::Scope scope(std::move(fakes));
    const std::optional<CLVPanelServices> before = registeredSharedPaletteServices();
    ASSERT_TRUE(before && before->mainMenu);
    ASSERT_EQ(before->mainMenu(), &rigMenu->menu());

    std::optional<CLVPanelServices> during;
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        during = registeredSharedPaletteServices();
        ASSERT_TRUE(during && during->mainMenu && during->libraryAcceptsPropertyDrag);
        EXPECT_NE(during->mainMenu(), &rigMenu->menu()) << "the program's own menu while it lives";
    }
    const std::optional<CLVPanelServices> after = registeredSharedPaletteServices();
    ASSERT_TRUE(after && after->mainMenu);
    EXPECT_EQ(after->mainMenu(), &rigMenu->menu());
    EXPECT_EQ(during->mainMenu(), &rigMenu->menu());
    EXPECT_FALSE(during->libraryAcceptsPropertyDrag());
}

TEST(WholeProgram, everyProgramsDocumentServicesStartFromTheSharedOnes)
{
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    ConverterProgram converter;
    for (const DocumentServices *services : {&program.services().documents, &converter.documentServices()}) {
        EXPECT_TRUE(services->imageTiling.imageFromTileGroup && services->imageTiling.nextImageTileGroup);
        EXPECT_TRUE(services->joinDrawers.arrows);
    }
    // The window program fills every member but the documented null ones: the arrow
    // decorations (the path graphics' own line ends) and the join annotations (none lays out yet).
    const DocumentServices &documents = program.services().documents;
    EXPECT_NE(documents.application, nullptr);
    EXPECT_NE(dynamic_cast<const AppDocumentLoadHost *>(documents.loads), nullptr);
    EXPECT_TRUE(documents.openDocuments);
    ASSERT_TRUE(documents.foreignReads);
    EXPECT_EQ(documents.foreignReads().fontMapSet, program.delegate().fontMapSet()) << "the delegate's own, locked set";
    EXPECT_NE(documents.foreignReads().namedArrowShapes, nullptr);
    EXPECT_FALSE(converter.documentServices().foreignReads) << "ASCII and no font maps";
    EXPECT_NE(dynamic_cast<const PrinterAccessQt *>(documents.printers), nullptr);
    EXPECT_NE(documents.printRunner, nullptr);
    EXPECT_TRUE(documents.groupDrawing.highlightersOn && documents.groupDrawing.separateShadowFromBezier);
    EXPECT_TRUE(documents.textStyleLoaders.loadWithAttributes && documents.textStyleLoaders.loadWithAttributedString);
    EXPECT_NE(documents.shapeSettings, nullptr);
    EXPECT_NE(documents.stellateSides, nullptr);
    EXPECT_NE(documents.groupEditOfDocument, nullptr);
    EXPECT_TRUE(documents.positionTexts);
    EXPECT_NE(dynamic_cast<const FontMapWindowSync *>(documents.fontMapSync), nullptr);
    EXPECT_TRUE(documents.txtBubbleDefaults);
    EXPECT_NE(documents.graphicInspector, nullptr);
    EXPECT_NE(documents.blendPalette, nullptr);
    EXPECT_EQ(converter.documentServices().graphicInspector, nullptr);
    EXPECT_EQ(documents.arrows, nullptr);
    EXPECT_TRUE(documents.joinDrawers.annotations);
    EXPECT_TRUE(converter.documentServices().joinDrawers.annotations);
    // The system clock and the QTimer typing watch: left empty by every program.
    EXPECT_FALSE(documents.clock);
    EXPECT_FALSE(documents.typingWatches);
    EXPECT_EQ(converter.documentServices().printers, nullptr);
    EXPECT_EQ(converter.documentServices().fontMapSync, nullptr);
    EXPECT_FALSE(converter.documentServices().txtBubbleDefaults);
    EXPECT_FALSE(DocumentServices::none().imageTiling.imageFromTileGroup);
    EXPECT_FALSE(DocumentServices::none().joinDrawers.arrows);
    EXPECT_EQ(DocumentServices::none().groupEditOfDocument, nullptr);
}

// A struct of services as its header declares it: the struct, its header, and the structs held
// in it by member ("groupDrawing" of DocumentServices is a GroupDrawingFunctions).
struct ServicesStruct {
    QString name;
    QString header;
    std::map<std::string, std::pair<QString, QString>> held;
};

const ServicesStruct &documentServicesStruct()
{
    static const ServicesStruct declared{
        QStringLiteral("DocumentServices"),
        QStringLiteral("model/hosts/DocumentServices.h"),
        {{"groupDrawing", {QStringLiteral("GroupDrawingFunctions"), QStringLiteral("model/hosts/GroupDrawingHosts.h")}},
         {"imageTiling", {QStringLiteral("ImageTilingFunctions"), QStringLiteral("model/hosts/GroupMemberRoles.h")}},
         {"joinDrawers", {QStringLiteral("JoinDecorationDrawers"), QStringLiteral("model/hosts/DocumentServices.h")}},
         {"textStyleLoaders", {QStringLiteral("TextStyleLoaders"), QStringLiteral("model/hosts/TextStyleLoading.h")}},
         {"tags", {QStringLiteral("GraphicTagSource"), QStringLiteral("model/graphic/GraphicTag.h")}}},
    };
    return declared;
}

const ServicesStruct &formatServicesStruct()
{
    static const ServicesStruct declared{QStringLiteral("FormatServices"), QStringLiteral("formats/FormatServices.h"), {}};
    return declared;
}

const ServicesStruct &canvasServicesStruct()
{
    static const ServicesStruct declared{QStringLiteral("CanvasServices"),
                                         QStringLiteral("canvas/context/CanvasServices.h"),
                                         {{"text", {QStringLiteral("TextServices"), QStringLiteral("text/TextServices.h")}}}};
    return declared;
}

const ServicesStruct &windowServicesStruct()
{
    static const ServicesStruct declared{QStringLiteral("WindowServices"),
                                         QStringLiteral("ui/WindowServices.h"),
                                         {{"palettes", {QStringLiteral("CLVPanelServices"), QStringLiteral("ui/PaletteServices.h")}}}};
    return declared;
}

// The programs, as a member's comment names them where it says who fills the member.
enum class Program { Window, Print, Converter, Thumbnailer };

const char *programName(Program program)
{
    switch (program) {
    case Program::Window:
        return "window program";
    case Program::Print:
        return "print program";
    case Program::Converter:
        return "converter";
    case Program::Thumbnailer:
        return "thumbnailer";
    }
    return "";
}

// The clauses of a comment that say who fills a member: "Filled by the window and print
// programs", "Set by the converter", "Filled in every program", "Filled by no program yet".
QStringList fillClauses(const QString &comment)
{
    static const QRegularExpression clause(QStringLiteral(R"(\b(?:Filled|Set) (?:by|in) ([^.;]*))"));
    QStringList clauses;
    for (auto match = clause.globalMatch(comment); match.hasNext();)
        clauses.append(match.next().captured(1));
    return clauses;
}

// Whether a member's comment says that the program fills it.
bool saysFilledBy(const QString &comment, Program program)
{
    static const std::map<Program, QRegularExpression> named{
        {Program::Window, QRegularExpression(QStringLiteral(R"(\bwindow\b)"))},
        {Program::Print, QRegularExpression(QStringLiteral(R"(\bprint\b)"))},
        {Program::Converter, QRegularExpression(QStringLiteral(R"(\bconverter\b)"))},
        {Program::Thumbnailer, QRegularExpression(QStringLiteral(R"(\bthumbnailer\b)"))},
    };
    const QStringList clauses = fillClauses(comment);
    return std::any_of(clauses.begin(), clauses.end(), [&](const QString &clause) {
        return clause.contains(QStringLiteral("every program")) || named.at(program).match(clause).hasMatch();
    });
}

// Whether a member's comment says what holds while it is null.
bool saysWhatNullMeans(const QString &comment)
{
    static const QRegularExpression nullMeaning(QStringLiteral(R"(\b(?:null|empty|none|expired|false|left)\b)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    return nullMeaning.match(comment).hasMatch();
}

// Each member of the struct and of the structs it holds, as "member" or "held.member". A held
// struct's member whose own comment says nobody fills it is filled as the member holding it says.
std::map<std::string, DeclaredMember> declaredSlots(const ServicesStruct &declared)
{
    std::map<std::string, DeclaredMember> slots;
    for (const auto &[member, outer] : declaredMembers(declared.header, declared.name)) {
        const auto held = declared.held.find(member);
        if (held == declared.held.end()) {
            slots[member] = outer;
            continue;
        }
        for (auto [inner, innerDeclared] : declaredMembers(held->second.second, held->second.first)) {
            if (fillClauses(innerDeclared.comment).isEmpty())
                innerDeclared.comment += u' ' + outer.comment;
            slots[member + "." + inner] = innerDeclared;
        }
    }
    return slots;
}

// One program's struct of services, member by member against the header: a member whose comment
// says the program fills it is filled; any other is a documented null one, left null, whose
// comment says what holds while it is. The slots are exactly the header's members. Answers the
// documented null members.
std::set<std::string> expectFilledButTheDocumentedNullOnes(Program program, const ServicesStruct &declared,
                                                           const std::vector<ServiceSlot> &slots)
{
    SCOPED_TRACE(std::string(programName(program)) + ", " + declared.name.toStdString());
    const std::map<std::string, DeclaredMember> members = declaredSlots(declared);
    std::set<std::string> named;
    std::set<std::string> nullOnes;
    for (const ServiceSlot &slot : slots) {
        SCOPED_TRACE(slot.name);
        EXPECT_TRUE(named.insert(slot.name).second) << "a slot named twice";
        const auto member = members.find(slot.name);
        if (member == members.end()) {
            ADD_FAILURE() << "a slot of no member of the header";
            continue;
        }
        const QString &comment = member->second.comment;
        if (saysFilledBy(comment, program)) {
            EXPECT_TRUE(slot.filled) << "its comment says the " << programName(program) << " fills it";
            continue;
        }
        nullOnes.insert(slot.name);
        EXPECT_FALSE(slot.filled) << "filled: say so in its comment (\"Filled by the " << programName(program) << "\")";
        EXPECT_TRUE(saysWhatNullMeans(comment)) << "a null member whose comment says neither who fills it nor what holds while it is null";
    }
    for (const auto &[member, declaredMember] : members)
        EXPECT_TRUE(named.count(member)) << member << " has no slot (ProgramAccount.cpp)";
    return nullOnes;
}

// The types a struct's members are declared with, among the named ones.
std::set<std::string> typesOfMembers(const ServicesStruct &declared, const std::set<std::string> &names)
{
    static const QRegularExpression typeName(QStringLiteral(R"(\b[A-Z]\w*\b)"));
    std::set<std::string> types;
    const std::map<std::string, DeclaredMember> members = declaredSlots(declared);
    for (const std::string &name : names) {
        const auto member = members.find(name);
        if (member == members.end())
            continue;
        for (auto match = typeName.globalMatch(member->second.declaration); match.hasNext();)
            types.insert(match.next().captured(0).toStdString());
    }
    return types;
}

// The services a program leaves null that its structs document as still to come, by the types
// of their members (themes, library and user tool palettes, the touch bar).
std::set<std::string> nullMemberTypes(const WindowProgramServices &services)
{
    std::set<std::string> types;
    const auto add = [&types](const ServicesStruct &declared, const std::vector<ServiceSlot> &slots) {
        std::set<std::string> nullOnes;
        for (const ServiceSlot &slot : slots) {
            if (!slot.filled)
                nullOnes.insert(slot.name);
        }
        const std::set<std::string> named = typesOfMembers(declared, nullOnes);
        types.insert(named.begin(), named.end());
    };
    add(documentServicesStruct(), documentServiceSlots(services.documents));
    add(formatServicesStruct(), formatServiceSlots(services.formats));
    add(canvasServicesStruct(), canvasServiceSlots(services.canvas));
    add(windowServicesStruct(), windowServiceSlots(services.windows));
    return types;
}

// Each program's structs, member by member as their headers say: the window program fills every
// member of its four that the comments say it fills, and leaves null only the documented ones;
// the print program, the converter and the thumbnailer fill the shared ones and their own.
TEST(WholeProgram, everyProgramFillsEveryServiceButItsDocumentedNullOnes)
{
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        const WindowProgramServices &services = program.services();
        expectFilledButTheDocumentedNullOnes(Program::Window, documentServicesStruct(), documentServiceSlots(services.documents));
        expectFilledButTheDocumentedNullOnes(Program::Window, formatServicesStruct(), formatServiceSlots(services.formats));
        expectFilledButTheDocumentedNullOnes(Program::Window, canvasServicesStruct(), canvasServiceSlots(services.canvas));
        expectFilledButTheDocumentedNullOnes(Program::Window, windowServicesStruct(), windowServiceSlots(services.windows));
    }
    {
        PrintProgram program(QStringList{QStringLiteral("velloran"), QStringLiteral("--print"),
                                         test::sourceResourcesPath(QStringLiteral("../tests/app/data/radial-gradients.vlodoc"))});
        expectFilledButTheDocumentedNullOnes(Program::Print, documentServicesStruct(), documentServiceSlots(program.documentServices()));
    }
    ConverterProgram converter;
    expectFilledButTheDocumentedNullOnes(Program::Converter, documentServicesStruct(), documentServiceSlots(converter.documentServices()));
    expectFilledButTheDocumentedNullOnes(Program::Converter, formatServicesStruct(), formatServiceSlots(converter.formatServices()));
    // The thumbnailer's drawings are handed the shared services alone.
    expectFilledButTheDocumentedNullOnes(Program::Thumbnailer, documentServicesStruct(), documentServiceSlots(commonDocumentServices()));
    // The services of no program fill nothing.
    for (const ServiceSlot &slot : documentServiceSlots(DocumentServices::none()))
        EXPECT_FALSE(slot.filled) << slot.name;
    for (const ServiceSlot &slot : formatServiceSlots(FormatServices::none()))
        EXPECT_FALSE(slot.filled) << slot.name;
}

// Whatever nothing of the sources answers yet is documented where it is declared: an interface no
// class implements and an object's hook nobody sets say so in their own comment, or are the type of
// a member of a struct of services that the window program leaves null beside its comment. A
// declaration that says it is still to come is answered by nothing yet.
TEST(WholeProgram, everyServiceStillToComeIsDocumentedWhereItIsDeclared)
{
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    const HookScan scan = scanHooks(sources());
    const GapAccount account = accountForGaps(scan, declaredStillToCome(sources()), nullMemberTypes(program.services()));
    EXPECT_TRUE(account.undocumented.empty())
        << "nothing answers these, and neither their declaration nor a null member says what the user lacks until they are built: "
        << testing::PrintToString(account.undocumented);
    EXPECT_TRUE(account.documentedButAnswered.empty())
        << "said to be still to come, but answered: take the \"" << stillToComeMark().toStdString()
        << "\" off their comment: " << testing::PrintToString(account.documentedButAnswered);

    // The converter fills its every service.
    ConverterProgram converter;
    std::set<std::string> slots;
    for (const ServiceSlot &slot : converterServiceSlots(converter.services())) {
        slots.insert(slot.name);
        EXPECT_TRUE(slot.filled) << slot.name;
    }
    EXPECT_EQ(slots, converterServiceMembers()) << "every member of the converter's services has its slot";
}

// A member's comment says which programs fill it; any other leaves it null, and the comment must
// say what holds then.
TEST(WholeProgram, aMembersCommentSaysWhichProgramsFillIt)
{
    const struct {
        const char *comment;
        std::set<Program> filledBy;
    } cases[] = {
        {"Filled by the window and print programs (PrinterAccessQt); the converter and the thumbnailer leave it null.",
         {Program::Window, Program::Print}},
        {"Filled in every program (commonDocumentServices). Null: drawn from blocks.",
         {Program::Window, Program::Print, Program::Converter, Program::Thumbnailer}},
        {"Filled by the window program and the converter (-G). Null: placed pages stay placed.", {Program::Window, Program::Converter}},
        {"Set by the converter. False: a drawing asks its window.", {Program::Converter}},
        {"Filled by no program yet (the library palettes are still to come). None: no library palette is listed.", {}},
        {"Left null by every program: null is the system font; tests pin one.", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comment);
        for (const Program program : {Program::Window, Program::Print, Program::Converter, Program::Thumbnailer})
            EXPECT_EQ(saysFilledBy(QString::fromUtf8(c.comment), program), c.filledBy.count(program) == 1) << programName(program);
        EXPECT_TRUE(saysWhatNullMeans(QString::fromUtf8(c.comment)));
    }
    EXPECT_FALSE(saysWhatNullMeans(QStringLiteral("The printers of the machine.")));
}

// Two window programs in one process hand their documents their own services: each drawing
// reaches its own program's importer of placed PDF pages, its own notice of a page that cannot be
// drawn and its own font map window; each program keeps its automation token in its own keychain.
TEST(WholeProgram, twoWindowProgramsSideBySideHandTheirDocumentsTheirOwnServices)
{
    const test::MemoryTokens firstTokens(QStringLiteral("first"));
    const test::MemoryTokens secondTokens(QStringLiteral("second"));
    WindowProgram first(QStringList{QStringLiteral("velloran")}, {}, firstTokens.keychain());
    WindowProgram second(QStringList{QStringLiteral("velloran")}, {}, secondTokens.keychain());
    EXPECT_EQ(first.delegate().apiSettings()->apiToken(), QStringLiteral("first"));
    EXPECT_EQ(second.delegate().apiSettings()->apiToken(), QStringLiteral("second"));
    const DocumentServices &one = first.services().documents;
    const DocumentServices &other = second.services().documents;
    ASSERT_NE(one.vectorContentImporter, nullptr);
    ASSERT_NE(other.vectorContentImporter, nullptr);
    EXPECT_NE(one.vectorContentImporter, other.vectorContentImporter);
    ASSERT_TRUE(one.blendPalette && other.blendPalette);
    EXPECT_NE(one.blendPalette, other.blendPalette);
    EXPECT_TRUE(one.pdfPageFailures && other.pdfPageFailures);
    CLVDocument drawing(one);
    CLVDocument otherDrawing(other);
    EXPECT_EQ(drawing.services().vectorContentImporter, one.vectorContentImporter);
    EXPECT_EQ(otherDrawing.services().vectorContentImporter, other.vectorContentImporter);
    ASSERT_NE(one.fontMapSync, nullptr);
    EXPECT_NE(one.fontMapSync, other.fontMapSync);
    EXPECT_EQ(otherDrawing.services().fontMapSync, other.fontMapSync);
    // Each program's stellate palette count, named arrow shapes and Repeat's conversion are its own.
    EXPECT_NE(one.stellateSides, other.stellateSides);
    EXPECT_NE(one.foreignReads().namedArrowShapes, other.foreignReads().namedArrowShapes);
    EXPECT_NE(first.services().canvas.lastConversion, second.services().canvas.lastConversion);
    // Each program's windows show and mark its own main menu, and its canvases change its own
    // style for new text.
    ASSERT_TRUE(first.services().windows.mainMenu && second.services().windows.mainMenu);
    ASSERT_NE(first.services().windows.mainMenu(), nullptr);
    EXPECT_NE(first.services().windows.mainMenu(), second.services().windows.mainMenu());
    EXPECT_NE(first.services().canvas.text.applicationTextStyle, second.services().canvas.text.applicationTextStyle);
}

// Two window programs side by side, each made with its own fakes: each program's drawing window,
// its canvas, its exports, its style for new text and its drawing reach that program's fakes and
// never the other's.
TEST(WholeProgram, twoWindowProgramsMadeWithDifferentFakesEachSeeTheirOwn)
{
    struct Fakes {
        explicit Fakes(const QString &name) : newText(name) {}
        test::FakeApplicationTextStyle newText;
        test::FakeCanvasServices canvas;
        test::FakeFormatServices formats;
        test::FakeWindowServices windows;
        test::FakeUserInterfaceTheme theme;
        RecordingToolbarPalette application;
        QStringList pageFailures;
        [[nodiscard]] WindowProgram::ServicesEdit edit()
        {
            return [this](WindowProgramServices &services) {
                services.windows.toolbarTargets = [this](const QString &name) -> SharedToolbarPalette * {
                    return name == QLatin1String(kAppDelegateTargetName) ? &application : nullptr;
                };
                CanvasServices fakeCanvas = canvas.services();
                fakeCanvas.text = services.canvas.text;
                fakeCanvas.text.applicationTextStyle = &newText.textStyle;
                fakeCanvas.theme = theme.handle();
                services.canvas = fakeCanvas;
                services.documents.theme = theme.handle();
                services.windows.theme = theme.handle();
                services.windows.palettes.applicationTextStyle = &newText.textStyle;
                services.formats = formats.services;
                services.windows.toolbarMenus = &windows.toolbarMenus;
                services.documents.pdfPageFailures = [this](const QString &message, const QString &) { pageFailures << message; };
            };
        }
    };
    Fakes oneFakes(QStringLiteral("OneProgramsNewText"));
    Fakes otherFakes(QStringLiteral("OtherProgramsNewText"));
    WindowProgram one(QStringList{QStringLiteral("velloran")}, oneFakes.edit());
    WindowProgram other(QStringList{QStringLiteral("velloran")}, otherFakes.edit());
    one.finishLaunching();
    other.finishLaunching();
    for (auto [program, fakes, otherOnes] : {std::tuple{&one, &oneFakes, &otherFakes}, std::tuple{&other, &otherFakes, &oneFakes}}) {
        SCOPED_TRACE(program == &one ? "the first program" : "the second program");
        CLVDocumentController *front = program->windows().frontController();
        ASSERT_NE(front, nullptr);
        const CanvasServices &canvas = front->canvasContext()->services();
        EXPECT_EQ(canvas.attributeDrops, &fakes->canvas.attributeDrops);
        EXPECT_EQ(canvas.gradientAdjuster, &fakes->canvas.gradientAdjuster);
        EXPECT_NE(canvas.text.palettes, nullptr) << "the program's own text services stay";
        const CLVDocumentWindow *window = documentWindowOf(*front);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->services().toolbarMenus, &fakes->windows.toolbarMenus);
        EXPECT_EQ(toolbarTargetNamed(QString::fromLatin1(kAppDelegateTargetName), &window->services()), &fakes->application);
        // The drawing's graphics, the canvas and the window's views draw with this program's theme.
        EXPECT_EQ(front->document()->services().theme.host(), &fakes->theme);
        EXPECT_EQ(canvas.theme.host(), &fakes->theme);
        EXPECT_EQ(widgetTheme(front->documentView()).host(), &fakes->theme);
        auto *writer = dynamic_cast<CLVExportController *>(front->document()->documentExportWriter());
        ASSERT_NE(writer, nullptr);
        const int beeps = fakes->formats.beeps;
        const int otherBeeps = otherOnes->formats.beeps;
        writer->formatServices().beep();
        EXPECT_EQ(fakes->formats.beeps, beeps + 1);
        EXPECT_EQ(otherOnes->formats.beeps, otherBeeps);
        const qsizetype failures = otherOnes->pageFailures.size();
        front->document()->services().pdfPageFailures(QStringLiteral("page"), QString());
        EXPECT_EQ(fakes->pageFailures.last(), QStringLiteral("page"));
        EXPECT_EQ(otherOnes->pageFailures.size(), failures);
        // Bold with nothing selected changes this program's style for new text alone.
        const bool bold = fakes->newText.textStyle.traits().bold;
        const bool otherBold = otherOnes->newText.textStyle.traits().bold;
        front->documentView()->selection().clearSelection();
        documentWindowOf(*front)->canvasCommands()->performAction(QStringLiteral("boldText:"), nullptr);
        EXPECT_NE(fakes->newText.textStyle.traits().bold, bold);
        EXPECT_EQ(otherOnes->newText.textStyle.traits().bold, otherBold);
        documentWindowOf(*front)->canvasCommands()->returnToArrowTool();
    }
}

// What a user sets in one run holds at the next launch, through the program's own objects: a key
// given to File > Save in the Menu Keys window, and Bold chosen with nothing selected, which the
// next run's new text takes.
TEST(WholeProgram, aMenuKeyAndTheStyleForNewTextSetInOneRunHoldAtTheNextLaunch)
{
    const auto forget = [] {
        UserDefaults::standard().removeValue(QString::fromLatin1(kMenuKeysDefaultsKey));
        ApplicationTextStyle(UserDefaults::standard()).removeStored();
    };
    forget();
    constexpr int kSaveTag = 8204000;
    const auto launched = [](WindowProgram &program) {
        program.finishLaunching();
        // The launch clean-up captures the factory keys and lays the user's over them.
        return program.menuKeys() && QTest::qWaitFor([&program] { return program.menuKeys()->master() != nullptr; }, 10000);
    };
    const auto saveItem = [](WindowProgram &program) -> QAction * {
        MainMenuItems *menu = program.services().windows.mainMenu ? program.services().windows.mainMenu() : nullptr;
        return menu ? menu->itemWithTag(kSaveTag) : nullptr;
    };
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        ASSERT_TRUE(launched(program));
        ASSERT_NE(saveItem(program), nullptr);
        EXPECT_EQ(saveItem(program)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        ASSERT_TRUE(ResponderChain::shared().sendAction(QStringLiteral("menuKeysAction:"), nullptr));
        CLVMenuKeysPanel &panel = CLVMenuKeysPanel::sharedCLVMenuKeysPanel();
        struct Closed {
            ~Closed() { panel.close(); }
            CLVMenuKeysPanel &panel;
        } closed{panel};
        ASSERT_TRUE(panel.isVisible());
        ASSERT_TRUE(panel.selectRecordWithPath({QStringLiteral("File"), QStringLiteral("Save")}));
        panel.changeMenuKeysAction();
        ASSERT_NE(panel.changeSheet(), nullptr);
        panel.changeSheet()->keyEquivalentField()->selectAll();
        QTest::keyClicks(panel.changeSheet()->keyEquivalentField(), QStringLiteral("j"));
        QTest::mouseClick(panel.changeSheet()->changeButton(), Qt::LeftButton);
        EXPECT_EQ(saveItem(program)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));

        CLVDocumentController *front = program.windows().frontController();
        ASSERT_NE(front, nullptr);
        front->documentView()->selection().clearSelection();
        documentWindowOf(*front)->canvasCommands()->performAction(QStringLiteral("boldText:"), nullptr);
    }
    {
        WindowProgram next(QStringList{QStringLiteral("velloran")});
        ASSERT_TRUE(launched(next));
        ASSERT_NE(saveItem(next), nullptr);
        EXPECT_EQ(saveItem(next)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        CLVDocumentController *front = next.windows().frontController();
        ASSERT_NE(front, nullptr);
        const auto attributes = CLVTextArea::defaultTextAttributesForDocument(front->document());
        ASSERT_TRUE(attributes && attributes->font);
        EXPECT_TRUE(textFontTraits(*attributes->font) & kTextFontTraitBold) << "new text takes the stored bold";
        documentWindowOf(*front)->canvasCommands()->returnToArrowTool();
    }
    forget();
}

TEST(WholeProgram, theConverterWritesWhatItHasWritersFor)
{
    ConverterProgram converter;
    ASSERT_NE(converter.services().exportWriter, nullptr);
    EXPECT_EQ(converter.services().exportTypes, (std::vector<FileTypeCode>{FileTypeCode::PDF, FileTypeCode::TIFF,
                                                                           FileTypeCode::JPEG, FileTypeCode::PNG,
                                                                           FileTypeCode::GIF, FileTypeCode::BMP,
                                                                           FileTypeCode::CSV, FileTypeCode::DXF}));
    EXPECT_TRUE(converter.services().dxfDataFromDocDict);
}

// File > Export offers a form only when a file of it comes out: a drawing window's export of one
// rectangle writes a file of every offered form.
TEST(WholeProgram, theExportSheetOffersOnlyFormsThatAreWritten)
{
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    program.finishLaunching();
    CLVDocumentController *front = program.windows().frontController();
    ASSERT_NE(front, nullptr);
    CLVDocument &document = *front->document();
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({{40, 40}, {60, 30}});
    rectangle->invalidateBounds();
    document.addGraphic(rectangle);
    auto *writer = dynamic_cast<CLVExportController *>(document.documentExportWriter());
    ASSERT_NE(writer, nullptr);
    // The window exports with the program's own format services: its beep and its record.
    EXPECT_EQ(&writer->formatServices(), &program.services().formats);
    EXPECT_TRUE(writer->formatServices().beep && writer->formatServices().recordExportOptions);
    QTemporaryDir folder;
    for (const FileTypeCode type : exportSheetFileTypes()) {
        SCOPED_TRACE(displayNameForFileType(type).toStdString());
        writer->clvExport().setExportFileType(std::int32_t(type));
        const QString path = folder.filePath(QStringLiteral("export.") + extensionForFileType(type));
        CLVError error;
        EXPECT_TRUE(writeChosenExport(document, writer->clvExport(), path, writer->formatServices(), &error)) << error.description().toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    CLVDocumentWindow *window = documentWindowOf(*front);
    ASSERT_TRUE(window && window->canvasCommands());
    window->canvasCommands()->returnToArrowTool();
}

TEST(WholeProgram, theWindowProgramHasTheRealServicesAndTakesThemBackOut)
{
    // No printing system to reach, whatever the machine has (CTest sets the same).
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        const auto *printers = dynamic_cast<const PrinterAccessQt *>(program.services().documents.printers);
        ASSERT_NE(printers, nullptr);
        // The test runs without a printing system: the real access answers none, and the printer
        // list offers the electronic targets alone.
        EXPECT_TRUE(printers->printers().empty());
        EXPECT_TRUE(printers->defaultPrinterName().isEmpty());
        QStringList printerNames;
        QString defaultPrinter;
        collectPrinterAndPaperNames(*printers, {}, &printerNames, nullptr, &defaultPrinter, nullptr);
        EXPECT_EQ(printerNames, offeredTargetNames());
        EXPECT_TRUE(defaultPrinter.isEmpty());
        EXPECT_NE(dynamic_cast<AppClipboard *>(program.delegate().clipboardHost()), nullptr);
        EXPECT_NE(dynamic_cast<AppDocumentLoadHost *>(program.services().documents.loads), nullptr);
        EXPECT_FALSE(registeredPalettes().empty());
        EXPECT_NE(registeredPalette(QStringLiteral("CLVStellatePanel")), nullptr);
        // Items aimed at the application reach the program's own target, not its stand-in.
        SharedToolbarPalette *application =
            toolbarTargetNamed(QString::fromLatin1(kAppDelegateTargetName), &program.services().windows);
        EXPECT_NE(application, sharedToolbarPalette(QString::fromLatin1(kAppDelegateTargetName)));
        EXPECT_EQ(dynamic_cast<RecordingToolbarPalette *>(application), nullptr);
        // Shapes are drawn as the delegate's stored creation mode says, whenever it changes.
        for (const CircleAndSquareCreate mode : {CircleAndSquareCreate::CenterOutCreate, CircleAndSquareCreate::BoxCreate}) {
            program.delegate().fields().circleAndSquareCreate = std::int32_t(mode);
            EXPECT_EQ(shapeCircleAndSquareCreate(program.services().documents), std::int32_t(mode));
        }

        // Launching opens one untitled drawing in its window, whose canvas has every service.
        program.finishLaunching();
        ASSERT_NE(program.windows().frontController(), nullptr);
        const CanvasServices &canvas = program.windows().frontController()->canvasContext()->services();
        EXPECT_NE(dynamic_cast<CanvasAttributeDropsQt *>(canvas.attributeDrops), nullptr);
        EXPECT_NE(dynamic_cast<TransferPalettes *>(canvas.transferProperties), nullptr);
        EXPECT_NE(dynamic_cast<ArrangeToolActions *>(canvas.arrangeTools), nullptr);
        EXPECT_NE(dynamic_cast<CanvasPdfPlacement *>(canvas.pdfPlacement), nullptr);
        EXPECT_NE(dynamic_cast<GradientOnScreenAdjuster *>(canvas.gradientAdjuster), nullptr);
        EXPECT_NE(canvas.blendGroups, nullptr);
        EXPECT_NE(canvas.lastConversion, nullptr);
        // A library item the placing tools create keeps only what its active rules have in scope.
        ASSERT_NE(canvas.libraryPlacement, nullptr);
        for (const bool active : {true, false}) {
            CLVRectangle item;
            item.bezCreateWithRect({{0, 0}, {40, 20}});
            CLVMutableShadow shadow;
            shadow.setShadowOn(true);
            item.setGraphicShadow(std::make_shared<const CLVShadow>(shadow.propertyListRepresentation()));
            CLVTransfer rules = CLVTransfer::defaultGraphicTransfer();
            rules.setUseInstructionsTransfer(active);
            item.setCLVTransfer(std::make_shared<CLVTransfer>(rules));
            LibPlacement::setCreatingLibGraphic(*canvas.libraryPlacement, item.propertyListRepresentation());
            const std::shared_ptr<CLVGraphic> placed =
                LibPlacement::makePlacementOfClass(CLVLibCreateUniformGraphic::staticGraphicClass(), *canvas.libraryPlacement);
            const auto *group = CLVGroup::asGroup(placed.get());
            ASSERT_TRUE(group && group->groupArray().size() == 1);
            EXPECT_EQ(group->groupArray().front()->shadowIsOn(), !active) << "the shadow is out of scope";
        }
        EXPECT_TRUE(canvas.pointerOverDropPalette);
        ASSERT_TRUE(canvas.menuHeldOff);
        program.delegate().fields().launchHoldOff = true;
        EXPECT_TRUE(canvas.menusHeldOff()) << "the delegate's hold-off of the launch";
        program.delegate().fields().launchHoldOff = false;
        EXPECT_FALSE(canvas.menusHeldOff());
        // The canvas carries the program's text services: the text palettes, the commands'
        // alerts, the spelling checker, and new text as the delegate's settings for new text say.
        EXPECT_NE(dynamic_cast<TextPalettes *>(canvas.text.palettes), nullptr);
        EXPECT_NE(dynamic_cast<TextAttributeAlertsQt *>(canvas.text.alerts), nullptr);
        EXPECT_NE(dynamic_cast<HunspellSpellChecker *>(canvas.text.spellChecker), nullptr);
        ASSERT_TRUE(canvas.text.newTextAreaSettings);
        AppDelegateFields &fields = program.delegate().fields();
        const bool flowAround = fields.flowAround;
        const bool allowTextLink = fields.allowTextLink;
        for (const bool on : {true, false}) {
            fields.flowAround = on;
            fields.allowTextLink = !on;
            EXPECT_EQ(canvas.text.newTextAreaSettings().flowAround, on);
            EXPECT_EQ(canvas.text.newTextAreaSettings().allowTextLink, !on);
        }
        fields.flowAround = flowAround;
        fields.allowTextLink = allowTextLink;
        // Its window got the main menu's bar, pops the canvas's context menu up, and shows its
        // toolbar's menus and pick palettes in their own loops.
        EXPECT_TRUE(program.services().windows.windowMade);
        EXPECT_TRUE(program.services().windows.canvasMenuPresenters);
        const CLVDocumentWindow *front = documentWindowOf(*program.windows().frontController());
        ASSERT_NE(front, nullptr);
        EXPECT_NE(dynamic_cast<ModalToolbarMenuPresenter *>(front->services().toolbarMenus), nullptr);
        EXPECT_NE(dynamic_cast<PopupPickPaletteRunner *>(front->services().pickPalettes), nullptr);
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
}

// The shared palettes are made with the program's palette services, which the window program
// registers the palette list with: its tracker of the drawing windows, and the palettes' own
// beep (the tests' fakes, registered first here, beep through the test).
TEST(WholeProgram, theSharedPalettesAreMadeWithTheProgramsPaletteServices)
{
    registerExistingPalettes(test::SharedPaletteFakes::services());
    ASSERT_TRUE(sharedPaletteServices().beep);
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        EXPECT_EQ(sharedPaletteServices().mainWindows, &MainWindowTracker::shared());
        EXPECT_FALSE(sharedPaletteServices().beep);
    }
    registerExistingPalettes(test::SharedPaletteFakes::services());
}

} // namespace
} // namespace velloran
