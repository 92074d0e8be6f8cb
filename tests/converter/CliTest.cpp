// Black-box checks of the converter: the built program run on fresh copies of the fixtures in
// data/, each run with a home and XDG folders of its own and a pinned locale. CTest's "cli" test
// names the program in VELLORAN_PROGRAM; without it these checks are skipped.
#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/TiffMemoryStream.h"
#include "foundation/Angles.h"
#include "foundation/CLVUnits.h"
#include "foundation/Gzip.h"
#include "foundation/JsonReader.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDump.h"
#include "model/archive/FileTypes.h"
#include "model/document/FileTypeWriting.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/layer/CLVLayer.h"
#include "platform/PropertyList.h"
#include "support/DXFWriterFixtures.h"
#include "support/HandWrittenPdf.h"
#include "support/HostilePdfs.h"
#include "support/ImageProbes.h"
#include "support/PdfProbe.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <optional>

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <tiffio.h>

using namespace velloran;

namespace {

struct CliResult {
    int status = -1;
    QByteArray out;
    QString err;
    [[nodiscard]] bool logged(const QString &line) const { return err.contains(line); }
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = qEnvironmentVariable("VELLORAN_PROGRAM");
        if (program_.isEmpty())
            GTEST_SKIP() << "run through ctest -R cli, which names the built program";
        ASSERT_TRUE(root_.isValid());
        work_ = root_.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(work_));
        // cp -a keeps the symbolic link of d/ as a link.
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), test::testDataPath() + QStringLiteral("/."), work_}), 0);
        for (const char *folder : {"home", "config", "data", "runtime"})
            ASSERT_TRUE(QDir().mkpath(root_.filePath(QString::fromLatin1(folder))));
        QFile::setPermissions(root_.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root_.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root_.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The converter runs offscreen whatever the environment names, and needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        for (auto it = extraEnvironment_.cbegin(); it != extraEnvironment_.cend(); ++it)
            environment.insert(it.key(), it.value());
        return environment;
    }

    CliResult runProgram(const QString &program, const QStringList &arguments, const QByteArray &input = {}) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(work_);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        CliResult result;
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    CliResult run(const QStringList &arguments, const QByteArray &input = {}) const
    {
        return runProgram(program_, arguments, input);
    }

    // One run of the program, its output let go, with the largest it grew to (in KiB) as the
    // kernel counted it for that process alone; the exit status is -1 when it did not exit.
    std::pair<int, long> runMeasuringPeak(const QStringList &arguments) const
    {
        // Everything the child needs is made before the fork: after it, only exec's calls.
        std::vector<QByteArray> texts{program_.toLocal8Bit()};
        for (const QString &argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<QByteArray> variables;
        for (const QString &variable : environment().toStringList())
            variables.push_back(variable.toLocal8Bit());
        std::vector<char *> envp;
        for (QByteArray &variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const QByteArray folder = work_.toLocal8Bit();
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            if (null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 || ::chdir(folder.constData()) != 0)
                ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
            return {-1, 0};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
    }

    QString path(const QString &relative) const { return QDir(work_).filePath(relative); }
    // Converts the drawing (its name without ".vlodoc") to SVG and PNG and answers the SVG.
    QByteArray convertedSvgAndPng(const QString &name) const;
    // xmllint accepts the SVG and rsvg-convert draws it with ink where our PNG export has it;
    // skips when a tool is missing.
    void expectSvgInkOfPng(const QString &name) const;
    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }
    QByteArray bytes(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    PlistValue plist(const QString &relative, PlistFormat *format = nullptr) const
    {
        return plistFromData(bytes(relative), format);
    }
    void writeFile(const QString &relative, const QByteArray &data) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QString dumpOf(const QString &relative, FileTypeCode type) const
    {
        CLVError error;
        const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
            path(relative), typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
        return document ? documentDump(*document) : QStringLiteral("unreadable: ") + error.description();
    }

    QString program_;
    QHash<QString, QString> extraEnvironment_;
    QTemporaryDir root_;
    QString work_;
};

const QString kNoFilesLine = QStringLiteral("No files to process. Exit, nothing done.");
const QString kModeLine = QStringLiteral("Command Line Procesing, no graphic user interface.");

TEST_F(Cli, TheModeOptionAloneSaysThereIsNothingToDo)
{
    for (const char *option : {"-C", "-c", "-Cfoo"}) {
        SCOPED_TRACE(option);
        const CliResult result = run({QString::fromLatin1(option)});
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.logged(kModeLine + QStringLiteral("\n\n") + kNoFilesLine + QStringLiteral("\n\n"))) << result.err.toStdString();
    }
    // -v without the converter is still the version.
    const CliResult version = run({QStringLiteral("-v")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("Velloran "));
}

// A saved dictionary without what differs from one save to the next: the stamps of the writing
// run, the time of the save and the name the file was written under.
PlistDictionary withoutStamps(PlistDictionary dictionary)
{
    for (const char *key : {kDocumentVersionKey, kVelloranVersionKey, kBuildVersionKey, kCurrentOSVersionKey})
        dictionary.remove(QString::fromLatin1(key));
    // A drawing that was stored without its creation and change stamps takes the time it was
    // read, so two reads a second apart differ there.
    for (const char *key : {"CLVSaveTimeStamp", "CLVCreateTimeStamp", "CLVChangeTimeStamp"})
        dictionary.remove(QString::fromLatin1(key));
    PlistDictionary window = dictionary.value(u"CLVWindowState").toDictionary();
    window.remove(QStringLiteral("DocumentFileName"));
    dictionary.insert(QStringLiteral("CLVWindowState"), window);
    return dictionary;
}

// What a save of the drawing opened from the file writes, without the facts of one save.
PlistDictionary savedDictionaryWithoutStamps(const QString &path, FileTypeCode type)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    if (!document)
        return {};
    return withoutStamps(document->documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML));
}

TEST_F(Cli, NativeXmlToBinaryWritesAnXmlPropertyListQuietly)
{
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("d/one.vlodoc")});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    PlistFormat format = PlistFormat::Binary;
    const PlistValue written = plist(QStringLiteral("d/one.vlodata"), &format);
    EXPECT_EQ(format, PlistFormat::Xml);
    EXPECT_EQ(withoutStamps(written.toDictionary()), savedDictionaryWithoutStamps(path(QStringLiteral("d/one.vlodoc")), FileTypeCode::NativeXML));
}

// Between the native forms a conversion writes what a save of the opened drawing writes, not a
// copy of the input: keys no reader takes are gone and the stamps are this program's.
TEST_F(Cli, NativeToNativeWritesWhatASaveWrites)
{
    PlistDictionary stale = plist(QStringLiteral("a.vlodoc")).toDictionary();
    stale.insert(QStringLiteral("NoReaderTakesThisKey"), PlistValue::string(QStringLiteral("stale")));
    stale.insert(QString::fromLatin1(kBuildVersionKey), PlistValue::string(QStringLiteral("0.0.0-stale")));
    writeFile(QStringLiteral("stale.vlodoc"), plistToData(stale, PlistFormat::Xml));
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("stale.vlodoc")}).status, 0);
    const PlistDictionary written = plist(QStringLiteral("stale.vlodata")).toDictionary();
    EXPECT_FALSE(written.contains(u"NoReaderTakesThisKey"));
    EXPECT_NE(written.value(QString::fromLatin1(kBuildVersionKey)).toString(), QStringLiteral("0.0.0-stale"));
    EXPECT_EQ(withoutStamps(written), savedDictionaryWithoutStamps(path(QStringLiteral("stale.vlodoc")), FileTypeCode::NativeXML));
    // The JSON form converts the same way.
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("stale.vlodoc")}).status, 0);
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("stale.vlojson")}).status, 0);
    EXPECT_FALSE(plist(QStringLiteral("stale.vlodoc")).toDictionary().contains(u"NoReaderTakesThisKey"));
}

TEST_F(Cli, BinaryToXmlBesideAnExistingFileReplacesItAsEveryOutputDoes)
{
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("a.vlodoc")}).status, 0);
    const QStringList converse = {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("a.vlodata")};
    EXPECT_EQ(run(converse).status, 0);
    EXPECT_EQ(run(converse).status, 0);
    EXPECT_FALSE(exists(QStringLiteral("a_001.vlodoc")));
    EXPECT_EQ(withoutStamps(plist(QStringLiteral("a.vlodoc")).toDictionary()),
              savedDictionaryWithoutStamps(path(QStringLiteral("a.vlodata")), FileTypeCode::NativeBinary));

    // A binary property list reads the same way.
    EXPECT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("b.vlodata")}).status, 0);
    EXPECT_EQ(withoutStamps(plist(QStringLiteral("b.vlodoc")).toDictionary()),
              savedDictionaryWithoutStamps(path(QStringLiteral("b.vlodata")), FileTypeCode::NativeBinary));
}

// Run again into one folder, every output type replaces what the last run wrote, and -v names
// each file written.
TEST_F(Cli, ARepeatedConversionReplacesItsOutputOfEveryType)
{
    for (const char *type : {"svg", "dxf", "png", "vlodata"}) {
        SCOPED_TRACE(type);
        const QString word = QString::fromLatin1(type);
        const QStringList arguments{QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), word,
                                    QStringLiteral("-o"), QStringLiteral("out"), QStringLiteral("a.vlodoc")};
        for (int round = 0; round < 2; ++round) {
            const CliResult result = run(arguments);
            EXPECT_EQ(result.status, 0) << result.err.toStdString();
            EXPECT_TRUE(result.logged(QStringLiteral("Output file written: out/a.") + word + QLatin1Char('\n')))
                << result.err.toStdString();
        }
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList({QStringLiteral("a*.") + word}, QDir::Files).size(), 1);
    }
}

// The one line a refused input gets.
QString refusal(const QString &input, const QString &reason)
{
    return input + QStringLiteral(": not converted, nothing written: ") + reason + QLatin1Char('\n');
}

TEST_F(Cli, VerboseReportInOrder)
{
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("early-missing.vlodoc"), QStringLiteral("-V"),
                                  QStringLiteral("-T"), QStringLiteral("VLODATA"), QStringLiteral("-x"),
                                  QStringLiteral("late-missing.vlodoc"), QStringLiteral("a.vlodoc"), QStringLiteral("b.vlodata")});
    // Missing inputs fail the run whether or not -v came before them; the others still convert.
    EXPECT_EQ(result.status, 1);
    const QStringList expected = {
        QStringLiteral("Unknown option ignored: -x"),
        refusal(QStringLiteral("early-missing.vlodoc"), QStringLiteral("File not found.")).chopped(1),
        refusal(QStringLiteral("late-missing.vlodoc"), QStringLiteral("File not found.")).chopped(1),
        refusal(QStringLiteral("b.vlodata"), QStringLiteral("Already of the output type.")).chopped(1),
        kModeLine,
        QStringLiteral("Output file type:  ") + displayNameForFileType(FileTypeCode::NativeBinary),
        QStringLiteral("Input file count: 1"),
        QStringLiteral("The following drawing files passed preliminary checks for processing:"),
        QStringLiteral("a.vlodoc"),
    };
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = result.err.indexOf(line + QLatin1Char('\n'), from);
        EXPECT_GE(at, from) << "missing or out of order: " << line.toStdString() << "\n" << result.err.toStdString();
        from = std::max(from, at);
    }
    EXPECT_TRUE(exists(QStringLiteral("a.vlodata")));
}

TEST_F(Cli, OutputFolderOption)
{
    // A new folder is made with the folders above it.
    EXPECT_EQ(run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("out/sub"), QStringLiteral("-t"),
                   QStringLiteral("vlodata"), QStringLiteral("a.vlodoc")}).status, 0);
    EXPECT_TRUE(exists(QStringLiteral("out/sub/a.vlodata")));
    // An existing plain file is refused before anything is written, rather than ignored.
    writeFile(QStringLiteral("plainfile"), "x");
    const CliResult onFile = run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("plainfile"), QStringLiteral("-t"),
                                  QStringLiteral("vlodata"), QStringLiteral("d/one.vlodoc")});
    EXPECT_EQ(onFile.status, 2);
    EXPECT_TRUE(onFile.logged(QStringLiteral("Error:  The output folder “plainfile” is a file, not a folder.\n"))) << onFile.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("d/one.vlodata")));
    EXPECT_EQ(bytes(QStringLiteral("plainfile")), "x");
    // A folder below a plain file cannot be made: the preliminary check fails.
    const CliResult failed = run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("plainfile/sub"),
                                  QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("b.vlodoc"),
                                  QStringLiteral("layered.vlodoc")});
    EXPECT_EQ(failed.status, 2);
    EXPECT_TRUE(failed.logged(QStringLiteral("Processing aborted due to preliminary check error.")));
    EXPECT_TRUE(failed.logged(QStringLiteral("Error:  "))) << failed.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("layered.vlodata")));
}

TEST_F(Cli, FolderWalk)
{
    const CliResult flat = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("d")});
    EXPECT_EQ(flat.status, 0) << flat.err.toStdString();
    EXPECT_TRUE(flat.logged(QStringLiteral("Input file count: 2\n")));
    EXPECT_TRUE(exists(QStringLiteral("d/one.vlojson")));
    EXPECT_TRUE(exists(QStringLiteral("d/two.vlojson")));
    EXPECT_FALSE(exists(QStringLiteral("d/sub/three.vlojson")));
    EXPECT_FALSE(flat.logged(QStringLiteral("notes.txt")));
    EXPECT_FALSE(flat.logged(QStringLiteral("noext")));

    // Recursive: the link back to d/ ends the walk, and each file is taken once.
    QFile::remove(path(QStringLiteral("d/one.vlojson")));
    QFile::remove(path(QStringLiteral("d/two.vlojson")));
    const CliResult deep = run({QStringLiteral("-C"), QStringLiteral("-r"), QStringLiteral("-v"), QStringLiteral("-t"),
                                QStringLiteral("vlodata"), QStringLiteral("d")});
    EXPECT_EQ(deep.status, 0) << deep.err.toStdString();
    EXPECT_TRUE(deep.logged(QStringLiteral("Input file count: 2\nThe following drawing files passed preliminary checks for processing:\nd/one.vlodoc\nd/sub/three.vlodoc\n")))
        << deep.err.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("d/sub/three.vlodata")));
}

TEST_F(Cli, AFolderNamedLikeTheProgramIsNotWalked)
{
    writeFile(QStringLiteral("velloran/x.vlodoc"), bytes(QStringLiteral("a.vlodoc")));
    // The program started under the bare name "velloran", as a shell finds it on the path.
    const CliResult result = runProgram(QStringLiteral("bash"), {QStringLiteral("-c"),
                                                                 QStringLiteral("exec -a velloran \"$0\" -C -t vlodata"), program_});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.logged(kNoFilesLine)) << result.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("velloran/x.vlodata")));
}

TEST_F(Cli, JpegAndTiffSpellingsPassThePreliminaryCheck)
{
    for (const char *name : {"p.jpg", "p.jpeg", "p.tif", "p.tiff", "w/q.jpg", "w/q.tif"})
        writeFile(QString::fromLatin1(name), "not really an image");
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("p.jpg"), QStringLiteral("p.jpeg"),
                                  QStringLiteral("p.tif"), QStringLiteral("p.tiff"), QStringLiteral("w")});
    EXPECT_TRUE(result.logged(QStringLiteral("Input file count: 6\n"))) << result.err.toStdString();
    for (const char *name : {"\np.jpg\n", "\np.jpeg\n", "\np.tif\n", "\np.tiff\n", "\nw/q.jpg\n", "\nw/q.tif\n"})
        EXPECT_TRUE(result.logged(QString::fromLatin1(name))) << name;
    // Pictures are read by the picture reader: bytes that hold none are refused, each with its line.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.logged(refusal(QStringLiteral("p.tif"),
                                      QStringLiteral("File Read Error (The data holds no picture the program reads.)"))))
        << result.err.toStdString();
    EXPECT_EQ(result.err.count(QStringLiteral(": not converted, nothing written: File Read Error ")), 6);
}

TEST_F(Cli, StandardInput)
{
    const QByteArray drawing = bytes(QStringLiteral("a.vlodoc"));
    const CliResult few = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-I"), QStringLiteral("vlodoc")},
                              drawing.left(9));
    EXPECT_EQ(few.status, 0);
    EXPECT_TRUE(few.out.isEmpty());
    EXPECT_TRUE(few.logged(QStringLiteral("Standard input too few bytes: 9"))) << few.err.toStdString();

    const CliResult converted = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc"),
                                     QStringLiteral("-t"), QStringLiteral("vlodata")}, drawing);
    EXPECT_EQ(converted.status, 0);
    PlistFormat format = PlistFormat::Binary;
    EXPECT_EQ(plistFromData(converted.out, &format), plistFromData(drawing));
    EXPECT_EQ(format, PlistFormat::Xml);
    EXPECT_TRUE(converted.err.isEmpty()) << converted.err.toStdString();

    // A byte of value 255 is data like any other: the whole input is read.
    QByteArray withFF = drawing;
    withFF.insert(100, char(0xFF));
    const CliResult ff = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-I"), QStringLiteral("vlodoc")}, withFF);
    EXPECT_TRUE(ff.logged(QStringLiteral("%1 bytes read from Stdin").arg(withFF.size()))) << ff.err.toStdString();

    // Standard input that is no drawing: a failed conversion.
    const CliResult cut = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc")}, drawing.left(60));
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(cut.out.isEmpty());

    const CliResult pdf = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc"), QStringLiteral("-t"),
                               QStringLiteral("pdf")}, drawing);
    EXPECT_EQ(pdf.status, 1);
    EXPECT_TRUE(pdf.out.isEmpty());
    EXPECT_TRUE(pdf.logged(refusal(QStringLiteral("standard input"), QStringLiteral("Standard input converts only to vlodoc, svg or dxf."))))
        << pdf.err.toStdString();
}

// A result that standard output cannot take is a failed run with its reason, never a success.
TEST_F(Cli, StandardOutputThatCannotTakeTheResultFailsTheRun)
{
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full";
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(work_);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(program_, {QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc")});
    ASSERT_TRUE(process.waitForStarted());
    process.write(bytes(QStringLiteral("a.vlodoc")));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains(refusal(QStringLiteral("standard input"),
                                     QStringLiteral("Standard output could not take the result (No space left on device)."))))
        << err.toStdString();
}

// A DXF file converts to every output type, through the one path that opens it as a window
// does: each output is written and holds the drawing.
TEST_F(Cli, EveryOutputTypeReadsDxf)
{
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 5; ++i)
        dxf += "0\nLINE\n8\nWALLS\n10\n" + QByteArray::number(i * 20) + "\n20\n0\n11\n" + QByteArray::number(i * 20 + 10) +
               "\n21\n80\n";
    dxf += "0\nENDSEC\n0\nEOF\n";
    writeFile(QStringLiteral("walls.dxf"), dxf);
    const struct {
        const char *type;
        const char *extension;
        QByteArray marker;
    } rows[] = {
        {"svg", "svg", "<line"},       {"vlodoc", "vlodoc", "CLVLine"}, {"vlodata", "vlodata", ""},
        {"vlojson", "vlojson", "CLVLine"}, {"pdf", "pdf", "%PDF-"},        {"png", "png", "\x89PNG"},
        {"jpeg", "jpeg", "\xff\xd8"},  {"tiff", "tiff", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(row.type),
                                      QStringLiteral("walls.dxf")});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QByteArray written = bytes(QStringLiteral("walls.") + QString::fromLatin1(row.extension));
        EXPECT_FALSE(written.isEmpty());
        EXPECT_TRUE(written.contains(row.marker)) << written.left(64).toStdString();
    }
}

// A DXF TEXT's box is fitted to its line in the font the drawing names; the SVG, written from
// the drawing as stored, holds every character of each line (its last one was wrapped out of the
// box when the stored font read back as another, wider one) and names the font it was fitted in.
// Two small texts: the drawing is enlarged for its picture, so that a wider font overflows.
TEST_F(Cli, SvgOfDxfTextHoldsEveryCharacter)
{
    writeFile(QStringLiteral("text.dxf"), "0\nSECTION\n2\nENTITIES\n"
                                          "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n10\n1\nHg\n"
                                          "0\nTEXT\n8\n0\n10\n0\n20\n30\n40\n10\n1\n4000\n"
                                          "0\nENDSEC\n0\nEOF\n");
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("svg"), QStringLiteral("text.dxf")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QString svg = QString::fromUtf8(bytes(QStringLiteral("text.svg")));
    QStringList spans;
    static const QRegularExpression span(QStringLiteral("<tspan[^>]*>([^<]*)</tspan>"));
    for (QRegularExpressionMatchIterator it = span.globalMatch(svg); it.hasNext();)
        spans << it.next().captured(1);
    spans.sort();
    EXPECT_EQ(spans, QStringList({QStringLiteral("4000"), QStringLiteral("Hg")})) << svg.toStdString();
}

// A DXF drawing too small to read where its units put it (a file without a header counts a unit
// as a point) opens enlarged at a drawing scale, so that its picture shows it rather than a few
// pixels; one of a readable size keeps its size.
TEST_F(Cli, ASpeckOfADxfDrawingIsEnlargedForItsPicture)
{
    const auto lineFile = [](double width, double height) {
        return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + QByteArray::number(width) + "\n21\n"
            + QByteArray::number(height) + "\n0\nCIRCLE\n8\n0\n10\n" + QByteArray::number(width / 2) + "\n20\n"
            + QByteArray::number(height / 2) + "\n40\n" + QByteArray::number(height / 4) + "\n0\nENDSEC\n0\nEOF\n";
    };
    const struct {
        const char *name;
        double width, height;
        int longerSideAtLeast, longerSideAtMost;
    } rows[] = {
        // 0.5 by 0.3 points: 1 by 1 pixels before.
        {"half a point", 0.5, 0.3, 300, 800},
        {"three points", 3, 2, 300, 800},
        {"a readable two inches", 144, 100, 144, 150},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(QStringLiteral("speck.dxf"), lineFile(row.width, row.height));
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("speck.dxf")});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QImage picture(path(QStringLiteral("speck.png")));
        ASSERT_FALSE(picture.isNull());
        const int longer = std::max(picture.width(), picture.height());
        EXPECT_GE(longer, row.longerSideAtLeast) << picture.width() << " x " << picture.height();
        EXPECT_LE(longer, row.longerSideAtMost) << picture.width() << " x " << picture.height();
        // Its proportions are the drawing's.
        EXPECT_NEAR(double(picture.width()) / picture.height(), row.width / row.height, 0.25);
        QFile::remove(path(QStringLiteral("speck.png")));
    }
}

// A PDF of several pages converted to SVG holds every page's picture, from the one copy of the
// file its pages share (an SVG of none of them, reported as written, before); a page that cannot
// be drawn leaves its frame and makes the run say the SVG is written in part and exit 1 (written
// as whole before).
TEST_F(Cli, SvgOfAPdfOfSeveralPagesHoldsEachPage)
{
    writeFile(QStringLiteral("hostile.pdf"),
              test::handWrittenPdf({"BT /F1 10 Tf 10 10 Td (a) Tj ET"}, 100, 100, "<< /Font << /F1 5 0 R >> >>",
                                   {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.1 0 0 0.1 0 0] "
                                    "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
                                    "/FirstChar 97 /LastChar 97 /Widths [10] /Resources << /Font << /F1 5 0 R >> >> >>",
                                    test::pdfStreamObject({}, "10 0 d0 BT /F1 1 Tf (a) Tj ET", false)}));
    const CliResult hostile = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("svg"), QStringLiteral("hostile.pdf")});
    EXPECT_EQ(hostile.status, 1) << hostile.err.toStdString();
    EXPECT_EQ(hostile.err.count(QStringLiteral("hostile.pdf: written in part: A PDF page cannot be drawn.")), 1)
        << hostile.err.toStdString();
    EXPECT_TRUE(bytes(QStringLiteral("hostile.svg")).contains("<image"));

    writeFile(QStringLiteral("pages.pdf"), test::handWrittenTwoPagePdf());
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("svg"), QStringLiteral("pages.pdf")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QString svg = QString::fromUtf8(bytes(QStringLiteral("pages.svg")));
    static const QRegularExpression embedded(QStringLiteral("xlink:href=\"data:image/png;base64,([^\"]+)\""));
    QList<QImage> pages;
    for (QRegularExpressionMatchIterator it = embedded.globalMatch(svg); it.hasNext();)
        pages << QImage::fromData(QByteArray::fromBase64(it.next().captured(1).remove(QLatin1Char('\n')).toLatin1()), "PNG");
    ASSERT_EQ(pages.size(), 2) << svg.left(2000).toStdString();
    // Page 1 a red rectangle on nothing, page 2 blue all over.
    ASSERT_EQ(pages[0].size(), QSize(200, 100));
    EXPECT_EQ(pages[0].pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(pages[0].pixelColor(150, 90).alpha(), 0);
    EXPECT_EQ(pages[1].pixelColor(100, 50), QColor(0, 0, 255));
}

// DXF of a native drawing, of SVG and of standard input: files a second reader audits clean,
// every step and layer logged with -v, SVG in millimetres from the page area.
TEST_F(Cli, DxfOfNativeSvgAndStandardInput)
{
    const CliResult native = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("dxf"),
                                  QStringLiteral("-U"), QStringLiteral("mm"), QStringLiteral("-Z"), QStringLiteral("D"),
                                  QStringLiteral("-F"), QStringLiteral("Y"), QStringLiteral("layered.vlodoc")});
    ASSERT_EQ(native.status, 0) << native.err.toStdString();
    for (const char *line : {"DXF output prepare to create data.", "DXF data generated ", "DXF output successful for file:  "})
        EXPECT_TRUE(native.logged(QString::fromLatin1(line))) << line << native.err.toStdString();
    EXPECT_TRUE(native.logged(QStringLiteral("Plus Up y-axis: No"))) << native.err.toStdString();
    const QByteArray nativeDxf = bytes(QStringLiteral("layered.dxf"));
    ASSERT_TRUE(nativeDxf.startsWith("0\nSECTION\n"));
    if (const std::optional<QJsonObject> audit = test::auditDXF(nativeDxf))
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty()) << QJsonDocument(*audit).toJson().toStdString();

    writeFile(QStringLiteral("lines.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                                     "<line x1=\"0\" y1=\"0\" x2=\"100\" y2=\"50\" stroke=\"black\"/>"
                                                     "<path d=\"M10 10 L50 10 L50 40\" stroke=\"black\" fill=\"none\"/></svg>"));
    const CliResult svg = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("dxf"),
                               QStringLiteral("lines.svg")});
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    EXPECT_TRUE(svg.logged(QStringLiteral("units: ") + CLVUnits::unitNameFromIndex(kUnitsMillimeters, true))) << svg.err.toStdString();
    const QByteArray svgDxf = bytes(QStringLiteral("lines.dxf"));
    if (const std::optional<QJsonObject> audit = test::auditDXF(svgDxf)) {
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty());
        EXPECT_EQ(audit->value("entities").toArray().size(), 2) << QJsonDocument(*audit).toJson().toStdString();
    }

    // A stored drawing's texts become MTEXT.
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("dxf"), QStringLiteral("text-export.vlodoc")}).status, 0);
    if (const std::optional<QJsonObject> audit = test::auditDXF(bytes(QStringLiteral("text-export.dxf")))) {
        EXPECT_TRUE(audit->value("errors").toArray().isEmpty());
        int texts = 0;
        for (const QJsonValue &entity : audit->value("entities").toArray())
            texts += entity.toObject().value("type").toString() == QLatin1String("MTEXT") ? 1 : 0;
        EXPECT_GE(texts, 1) << QJsonDocument(*audit).toJson().toStdString();
    }

    // Standard input gives the same file on standard output.
    const CliResult piped = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("svg"), QStringLiteral("-t"),
                                 QStringLiteral("dxf")}, bytes(QStringLiteral("lines.svg")));
    ASSERT_EQ(piped.status, 0) << piped.err.toStdString();
    EXPECT_EQ(test::pairsOf(piped.out).size(), test::pairsOf(svgDxf).size());
}

TEST_F(Cli, ArgumentEncodingOption)
{
    for (const char *value : {"0x1234", "6"}) {
        SCOPED_TRACE(value);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-E"), QString::fromLatin1(value),
                                      QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("a.vlodoc")});
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.logged(QStringLiteral("File not found"))) << result.err.toStdString();
        EXPECT_TRUE(exists(QStringLiteral("a.vlodata")));
        QFile::remove(path(QStringLiteral("a.vlodata")));
    }
    // An argument that is not text in the encoding is skipped, with a line that says so.
    writeFile(QStringLiteral("café.vlodoc"), bytes(QStringLiteral("a.vlodoc")));
    const CliResult ascii = run({QStringLiteral("-C"), QStringLiteral("-E"), QStringLiteral("1"), QStringLiteral("-t"),
                                 QStringLiteral("vlodata"), QStringLiteral("café.vlodoc")});
    EXPECT_EQ(ascii.status, 0);
    EXPECT_TRUE(ascii.logged(QStringLiteral("Argument 6 skipped"))) << ascii.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("café.vlodata")));
    // A UTF-8 file name still opens under -E 5 (Latin 1): paths are opened by their own bytes.
    const CliResult latin = run({QStringLiteral("-C"), QStringLiteral("-E"), QStringLiteral("5"), QStringLiteral("-t"),
                                 QStringLiteral("vlodata"), QStringLiteral("café.vlodoc")});
    EXPECT_EQ(latin.status, 0);
    EXPECT_TRUE(exists(QStringLiteral("café.vlodata"))) << latin.err.toStdString();
}

TEST_F(Cli, AnUnknownTypeWordStopsTheRunBeforeAnythingIsWritten)
{
    for (const char *option : {"-t", "-I"}) {
        const CliResult bogus = run({QStringLiteral("-C"), QString::fromLatin1(option), QStringLiteral("bogus"), QStringLiteral("b.vlodata")});
        EXPECT_EQ(bogus.status, 2);
        EXPECT_TRUE(bogus.logged(QStringLiteral("type “bogus” after %1.").arg(QString::fromLatin1(option)))) << bogus.err.toStdString();
        EXPECT_FALSE(exists(QStringLiteral("b.vlodoc")));
    }
}

TEST_F(Cli, HelpListsEveryOptionOnALineOfItsOwn)
{
    const CliResult help = run({QStringLiteral("-C"), QStringLiteral("-h"), QStringLiteral("a.vlodoc")});
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(exists(QStringLiteral("a.vlodata")));
    const QString text = QString::fromUtf8(help.out);
    for (const char *option : {"-C", "-h, --help", "-t TYPE", "-o FOLDER", "-r", "-v", "-I TYPE", "-L NAME", "-l NAME",
                               "-U UNITS", "-Z", "-F", "-p", "-E ENCODING"})
        EXPECT_TRUE(text.contains(QStringLiteral("\n  %1 ").arg(QString::fromLatin1(option)))) << option;
    // With nothing to convert the run says so and lists the options too.
    const CliResult bare = run({QStringLiteral("-C")});
    EXPECT_EQ(bare.status, 0);
    EXPECT_TRUE(bare.logged(QStringLiteral("\n  -t TYPE "))) << bare.err.toStdString();
    // The window's help names the converter and opening drawings.
    const CliResult window = run({QStringLiteral("--help")});
    EXPECT_EQ(window.status, 0);
    EXPECT_TRUE(window.out.contains("\n  -C ")) << window.out.toStdString();
    EXPECT_TRUE(window.out.contains("\n  drawings... ")) << window.out.toStdString();
}

// Every input is converted or refused on its own, each refusal one line, and the run fails when
// any input did.
TEST_F(Cli, EachInputIsConvertedOrRefusedOnItsOwn)
{
    // JSON input converts like the other native forms.
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("j"), QStringLiteral("-t"), QStringLiteral("vlojson"),
                   QStringLiteral("layered.vlodoc")}).status, 0);
    const CliResult json = run({QStringLiteral("-C"), QStringLiteral("j/layered.vlojson")});
    EXPECT_EQ(json.status, 0) << json.err.toStdString();
    EXPECT_EQ(dumpOf(QStringLiteral("j/layered.vlodoc"), FileTypeCode::NativeXML), dumpOf(QStringLiteral("layered.vlodoc"), FileTypeCode::NativeXML));

    struct Case {
        const char *name;
        QStringList arguments;
        QString refusedLine;
        QStringList written;
    };
    const Case cases[] = {
        {"missing input", {QStringLiteral("a.vlodoc"), QStringLiteral("gone.vlodoc"), QStringLiteral("layered.vlodoc")},
         refusal(QStringLiteral("gone.vlodoc"), QStringLiteral("File not found.")),
         {QStringLiteral("a.vlodata"), QStringLiteral("layered.vlodata")}},
        {"damaged drawing between good ones",
         {QStringLiteral("a.vlodoc"), QStringLiteral("malformed.vlodoc"), QStringLiteral("layered.vlodoc")},
         refusal(QStringLiteral("malformed.vlodoc"),
                 QStringLiteral("File Read Error (Malformed XML property list at line 28: a malformed closing tag)")),
         {QStringLiteral("a.vlodata"), QStringLiteral("layered.vlodata")}},
        {"empty dictionary", {QStringLiteral("empty.vlodoc"), QStringLiteral("a.vlodoc")},
         refusal(QStringLiteral("empty.vlodoc"), QStringLiteral("Drawing Read File Type Error. (The drawing has no layer list.)")),
         {QStringLiteral("a.vlodata")}},
        {"unknown extension", {QStringLiteral("d/notes.txt"), QStringLiteral("a.vlodoc")},
         refusal(QStringLiteral("d/notes.txt"), QStringLiteral("Not a kind of drawing the converter reads (by its extension).")),
         {QStringLiteral("a.vlodata")}},
        {"DXF, whose writer the program has", {QStringLiteral("-t"), QStringLiteral("dxf"), QStringLiteral("a.vlodoc")}, {},
         {QStringLiteral("a.dxf")}},
        {"PDF, whose writer the program has", {QStringLiteral("-t"), QStringLiteral("pdf"), QStringLiteral("a.vlodoc")}, {},
         {QStringLiteral("a.pdf")}},
        // GIF went through no writer and reported success with nothing written; it is a live
        // export like PNG now.
        {"GIF, a live export", {QStringLiteral("-t"), QStringLiteral("gif"), QStringLiteral("a.vlodoc")}, {},
         {QStringLiteral("a.gif")}},
        {"PNG, a live export", {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("a.vlodoc")}, {},
         {QStringLiteral("a.png")}},
    };
    const QStringList before = QDir(work_).entryList(QDir::Files);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const CliResult result = run(QStringList{QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodata")} + row.arguments);
        QStringList added = QDir(work_).entryList(QDir::Files);
        for (const QString &name : before)
            added.removeAll(name);
        EXPECT_EQ(added, row.written) << result.err.toStdString();
        const bool refused = !row.refusedLine.isEmpty();
        EXPECT_EQ(result.status, refused ? 1 : 0);
        if (refused) {
            EXPECT_TRUE(result.logged(row.refusedLine)) << result.err.toStdString();
            EXPECT_EQ(result.err.count(QStringLiteral("not converted")), 1) << result.err.toStdString();
        } else {
            EXPECT_FALSE(result.logged(QStringLiteral("not converted"))) << result.err.toStdString();
        }
        for (const QString &name : added)
            QFile::remove(path(name));
    }
}

// A drawing holding a picture (grey with alpha: opaque 64 on the left, 200 at half alpha on the
// right) and a red rectangle, exported as TIFF in the layouts with alpha its own export settings
// name: the file declares what it holds, and the picture's pixels come back at full strength
// with their alpha.
TEST_F(Cli, TiffExportInCmykAndGreyWithAlphaDeclaresItsLayout)
{
    const QByteArray picture = QByteArrayLiteral(
        "iVBORw0KGgoAAAANSUhEUgAAACgAAAAUCAQAAABVT7cwAAAAIElEQVR4nGNw+E8cPNFAHGQYNXDUwFEDRw0cNXCkGggA9s/zHjlJKOMAAAAASUVORK5CYII=");
    struct Case {
        const char *space;
        std::uint16_t samples;
        std::uint16_t photometric;
        std::vector<int> opaque, half, red;
    };
    for (const Case &c : {Case{"CMYKA", 5, PHOTOMETRIC_SEPARATED, {0, 0, 0, 191, 255}, {0, 0, 0, 55, 128}, {0, 255, 255, 0, 255}},
                          Case{"GrayA", 2, PHOTOMETRIC_MINISBLACK, {63, 255}, {199, 128}, {76, 255}}}) {
        SCOPED_TRACE(c.space);
        const QByteArray drawing =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>CLVExportDoc</key><dict><key>TIFFColorSpace</key><string>" + QByteArray(c.space) +
            "</string><key>ExportContent</key><string>Full Drawing Area</string></dict>\n"
            "<key>CLVLayersList</key><array><dict><key>GraphicsList</key><array>\n"
            "<dict><key>Bounds</key><string>{{10, 10}, {40, 20}}</string><key>Class</key><string>CLVImage</string>"
            "<key>DataImage</key><data>" + picture + "</data><key>GraphicID</key><string>00000302</string>"
            "<key>XImagePoint</key><string>10</string><key>YImagePoint</key><string>10</string></dict>\n"
            "<dict><key>Bounds</key><string>{{100, 100}, {100, 50}}</string><key>Class</key><string>CLVRectangle</string>"
            "<key>GraphicID</key><string>00000301</string><key>GraphicStyle</key><dict><key>DrawsFill</key><string>YES</string>"
            "<key>DrawsLine</key><string>NO</string><key>FillRGB</key><dict><key>BluePlus</key><string>0</string>"
            "<key>ColorSpacePlus</key><string>CLVsRgbColorSpace</string><key>GreenPlus</key><string>0</string>"
            "<key>OpacityPlus</key><string>1</string><key>RedPlus</key><string>1</string></dict></dict></dict>\n"
            "</array><key>LayerName</key><string>One</string><key>LayerState</key><string>Active</string></dict></array>\n"
            "</dict>\n</plist>\n";
        writeFile(QStringLiteral("picture.vlodoc"), drawing);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("tiff"), QStringLiteral("picture.vlodoc")});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QByteArray tiffData = bytes(QStringLiteral("picture.tiff"));
        QFile::remove(path(QStringLiteral("picture.tiff")));
        TiffMemoryStream stream{tiffData, 0, false};
        TIFF *tiff = openTiffMemoryStream(stream, "export", "r", nullptr);
        ASSERT_TRUE(tiff);
        std::uint16_t samples = 0;
        std::uint16_t photometric = 0;
        std::uint16_t extraCount = 0;
        std::uint16_t *extra = nullptr;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(photometric, c.photometric);
        ASSERT_TRUE(TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra));
        ASSERT_EQ(extraCount, 1);
        EXPECT_EQ(extra[0], EXTRASAMPLE_UNASSALPHA);
        // The page's drawing area starts at the drawing's origin: (20, 20) and (40, 20) lie on
        // the picture's halves, (150, 120) on the rectangle.
        std::vector<std::vector<std::uint8_t>> rows;
        QByteArray row(TIFFScanlineSize(tiff), '\0');
        for (std::uint32_t y = 0; y <= 120; ++y) {
            ASSERT_GE(TIFFReadScanline(tiff, row.data(), y, 0), 0);
            rows.emplace_back(row.begin(), row.end());
        }
        TIFFClose(tiff);
        const auto pixel = [&](int x, int y) {
            return std::vector<int>(rows[y].begin() + x * samples, rows[y].begin() + (x + 1) * samples);
        };
        EXPECT_EQ(pixel(20, 20), c.opaque);
        EXPECT_EQ(pixel(40, 20), c.half);
        EXPECT_EQ(pixel(150, 120), c.red);
    }
}

TEST_F(Cli, PdfExportWritesTheDrawingsPages)
{
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("pdf"), QStringLiteral("a.vlodoc")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QByteArray pdf = bytes(QStringLiteral("a.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    const QByteArray text = test::pdfReadableText(pdf);
    EXPECT_TRUE(text.contains("/Type /Page") || text.contains("/Type/Page"));
}

// A PDF opened as a drawing places its page; the drawing's PDF shows that page where and as large
// as the PDF itself does.
TEST_F(Cli, PdfExportShowsAPlacedPdfPageAtItsSizeAndPlace)
{
    if (!test::pdfToolsAvailable())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (scripts/install-deps)";
    const QByteArray page = test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f"}, 200, 100);
    writeFile(QStringLiteral("placed.pdf"), page);
    CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("placed.pdf")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("pdf"), QStringLiteral("-o"), QStringLiteral("out"),
                  QStringLiteral("placed.vlojson")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QImage original = test::pdfPageImage(page, 1);
    const QImage exported = test::pdfPageImage(bytes(QStringLiteral("out/placed.pdf")), 1);
    ASSERT_EQ(exported.size(), original.size());
    EXPECT_EQ(test::inkBounds(exported), test::inkBounds(original));
    EXPECT_EQ(test::inkBounds(original), QRect(20, 60, 100, 30));
}

// A conversion of a PDF has its page worker started as a copy of itself before its own start: the
// pages convert as drawn, a page that ends the worker (a Type 3 glyph that shows itself) leaves
// its placeholder, and the next file's page is drawn by a worker started anew.
TEST_F(Cli, PdfPagesConvertThroughTheWorkerStartedAheadAndOneThatEndsItSpoilsNoOther)
{
    writeFile(QStringLiteral("hostile.pdf"),
              test::handWrittenPdf({"BT /F1 10 Tf 10 10 Td (a) Tj ET"}, 100, 100, "<< /Font << /F1 5 0 R >> >>",
                                   {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.1 0 0 0.1 0 0] "
                                    "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
                                    "/FirstChar 97 /LastChar 97 /Widths [10] /Resources << /Font << /F1 5 0 R >> >> >>",
                                    test::pdfStreamObject({}, "10 0 d0 BT /F1 1 Tf (a) Tj ET", false)}));
    writeFile(QStringLiteral("page.pdf"), test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f"}, 200, 100));
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"),
                                  QStringLiteral("out"), QStringLiteral("hostile.pdf"), QStringLiteral("page.pdf")});
    ASSERT_GE(result.status, 0) << "the converter crashed: " << result.err.toStdString();
    const QImage page = QImage(path(QStringLiteral("out/page.png"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(page.size(), QSize(200, 100)) << result.err.toStdString();
    // The rectangle lies 10 points above the page's foot: rows 60 to 89 from the top.
    EXPECT_EQ(page.pixelColor(50, 75), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(50, 30), QColor(Qt::white));
}

// A conversion of PDF files draws their pages in a child of the program and, where a hostile
// page ends that child (a crash, memory or time past the page's limits), runs again through the
// page worker: the run ends as the worker's alone would, with the placeholder, one notice, and
// the other file's page drawn to the same pixels as by the child. A page past the budget of
// drawing commands is refused by the child itself, as the worker refuses it.
// Its own suite: these runs grow to a page's memory allowance (see the cli_hostile_pages test).
class CliHostilePages : public Cli {};

TEST_F(CliHostilePages, EndTheFastRunAsTheWorkerEndsThem)
{
    const QByteArray imageResources = "<< /XObject << /Im1 5 0 R >> >>";
    const struct {
        const char *name;
        QByteArray pdf;
    } cases[] = {
        {"a Type 3 glyph that shows itself",
         test::handWrittenPdf({"BT /F1 10 Tf 10 10 Td (a) Tj ET"}, 100, 100, "<< /Font << /F1 5 0 R >> >>",
                              {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.1 0 0 0.1 0 0] "
                               "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
                               "/FirstChar 97 /LastChar 97 /Widths [10] /Resources << /Font << /F1 5 0 R >> >> >>",
                               test::pdfStreamObject({}, "10 0 d0 BT /F1 1 Tf (a) Tj ET", false)})},
        {"an image that claims 10^6 x 10^6",
         test::handWrittenPdf({"q 100 0 0 100 0 0 cm /Im1 Do Q"}, 100, 100, imageResources,
                              {test::pdfStreamObject("/Type /XObject /Subtype /Image /Width 1000000 /Height 1000000 "
                                                     "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                                     QByteArray(30, '\0'), false)})},
        {"a tiling pattern of step 10^-6", test::pdfOfFineTiling()},
        // Runs out of the memory a page may use where the worker would say so: run again.
        {"three million unbalanced saves", test::pdfOfUnbalancedSaves()},
        // Past the budget of drawing commands, which the child finds as the worker does.
        {"one path of 300,000 squares", test::pdfOfOnePathOfManySquares(300000)},
    };
    writeFile(QStringLiteral("page.pdf"), test::handWrittenPdf({"1 0 0 rg 20 10 100 30 re f"}, 200, 100));
    const QStringList arguments = {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o")};
    const CliResult alone = run(arguments + QStringList{QStringLiteral("alone"), QStringLiteral("page.pdf")});
    ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
    const QImage drawn = QImage(path(QStringLiteral("alone/page.png")));
    ASSERT_EQ(drawn.size(), QSize(200, 100));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("hostile.pdf"), c.pdf);
        const QString out = QStringLiteral("out-%1").arg(&c - cases);
        const CliResult result = run(arguments + QStringList{out, QStringLiteral("hostile.pdf"), QStringLiteral("page.pdf")});
        // Written with the placeholder, said in one line, and the run ends 1: the output lacks a page.
        EXPECT_EQ(result.status, 1) << result.err.toStdString();
        EXPECT_EQ(result.err.count(QStringLiteral("A PDF page cannot be drawn.")), 1) << result.err.toStdString();
        EXPECT_EQ(result.err.count(QStringLiteral("hostile.pdf: written in part: A PDF page cannot be drawn. Page 1: ")), 1)
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("page.pdf:"))) << result.err.toStdString();
        const QImage placeholder = QImage(path(out + QStringLiteral("/hostile.png"))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(placeholder.size(), QSize(100, 100));
        const QColor middle = placeholder.pixelColor(50, 50);
        EXPECT_TRUE(middle.red() == middle.blue() && middle.alpha() > 0) << "no placeholder: " << qPrintable(middle.name());
        EXPECT_EQ(QImage(path(out + QStringLiteral("/page.png"))), drawn);
    }
}

// -G of a PDF of three pages, each naming itself: each page's text and shapes lie on that page
// of the drawing, not on the first; so they do from a drawing of the PDF's placed pages cut to
// one page, which grows its pages again to hold them.
TEST_F(Cli, UngroupedPagesKeepTheirTextOnTheirOwnPages)
{
    QList<QByteArray> contents;
    for (int page = 1; page <= 3; ++page)
        contents << "BT /F1 12 Tf 20 50 Td (Page " + QByteArray::number(page) + ") Tj ET 0 0 1 rg 20 20 100 10 re f";
    writeFile(QStringLiteral("pages.pdf"),
              test::handWrittenPdf(contents, 200, 100, "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"));
    const auto pagesOf = [this](const QString &written) {
        CLVError error;
        const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
            path(written), typeNameForFileType(FileTypeCode::NativeJSON), &CLVDocument::readLayersWithDocumentReaders, &error);
        EXPECT_TRUE(document) << error.description().toStdString();
        QStringList texts;
        if (!document)
            return texts;
        texts << QStringLiteral("%1 down").arg(document->pagesSpec().pagesDown());
        // Read from the file itself: this program's text classes are not registered here.
        QFile file(path(written));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
        int groups = 0;
        for (const QJsonValue layer : stored.value(QStringLiteral("CLVLayersList")).toArray()) {
            for (const QJsonValue graphic : layer.toObject().value(QStringLiteral("GraphicsList")).toArray()) {
                EXPECT_EQ(graphic.toObject().value(QStringLiteral("Class")).toString(), QStringLiteral("CLVGroup"));
                ++groups;
                for (const QJsonValue value : graphic.toObject().value(QStringLiteral("GroupGraphics")).toArray()) {
                    const QJsonObject member = value.toObject();
                    const Rect bounds = rectFromString(member.value(QStringLiteral("Bounds")).toString());
                    const Index page = document->pageNumberOfPoint(bounds.center());
                    EXPECT_EQ(page, groups) << member.value(QStringLiteral("Class")).toString().toStdString() << " of page " << groups;
                    const QString text = member.value(QStringLiteral("AttributedText")).toObject().value(QStringLiteral("String")).toString();
                    if (!text.isEmpty())
                        texts << QStringLiteral("%1 on page %2").arg(text).arg(page);
                }
            }
        }
        return texts;
    };
    const QStringList wanted = {QStringLiteral("3 down"), QStringLiteral("Page 1 on page 1"), QStringLiteral("Page 2 on page 2"),
                                QStringLiteral("Page 3 on page 3")};

    CliResult result = run({QStringLiteral("-C"), QStringLiteral("-G"), QStringLiteral("-t"), QStringLiteral("vlojson"),
                            QStringLiteral("pages.pdf")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(pagesOf(QStringLiteral("pages.vlojson")), wanted);

    result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("-o"), QStringLiteral("placed"),
                  QStringLiteral("pages.pdf")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    QFile placed(path(QStringLiteral("placed/pages.vlojson")));
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    QJsonObject drawing = QJsonDocument::fromJson(placed.readAll()).object();
    placed.close();
    QJsonObject pagesSpec = drawing.value(QStringLiteral("CLVPagesSpec")).toObject();
    ASSERT_EQ(pagesSpec.value(QStringLiteral("PagesDown")).toString(), QStringLiteral("3"));
    pagesSpec.insert(QStringLiteral("PagesDown"), QStringLiteral("1"));
    drawing.insert(QStringLiteral("CLVPagesSpec"), pagesSpec);
    writeFile(QStringLiteral("cut/one-page.vlojson"), QJsonDocument(drawing).toJson());
    // As a stored drawing (JSON is not converted to JSON), then taken apart.
    result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("cut/one-page.vlojson")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    result = run({QStringLiteral("-C"), QStringLiteral("-G"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("-o"),
                  QStringLiteral("out"), QStringLiteral("cut/one-page.vlodoc")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_EQ(pagesOf(QStringLiteral("out/one-page.vlojson")), wanted);
}

TEST_F(Cli, APdfOfManyPagesIsWrittenOnceAndReadsBackAsItsPages)
{
    // 400 pages of one file: written page by page, the drawing would hold it 400 times.
    QList<QByteArray> contents;
    for (int page = 0; page < 400; ++page)
        contents << "1 0 0 rg 0 0 10 10 re f % page " + QByteArray::number(page) + ' ' + QByteArray(200, 'x');
    const QByteArray pdf = test::handWrittenPdf(contents, 100, 100);
    writeFile(QStringLiteral("pages.pdf"), pdf);
    for (const char *type : {"vlojson"}) {
        SCOPED_TRACE(type);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("pages.pdf")});
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        const QString written = QStringLiteral("pages.") + QString::fromLatin1(type);
        EXPECT_LT(bytes(written).size(), 4 * pdf.size());
        const QString dump = dumpOf(written, fileTypeForFileName(written));
        EXPECT_EQ(dump.count(QStringLiteral("CLVPDFImage")), 400) << dump.left(400).toStdString();
    }
}

TEST_F(Cli, LiveJsonExport)
{
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("vlojson"),
                                  QStringLiteral("a.vlodoc")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.logged(QStringLiteral("Live-document export: reading a.vlodoc")));
    EXPECT_TRUE(result.logged(QStringLiteral("Live-document export: wrote %1 bytes to a.vlojson")
                                  .arg(bytes(QStringLiteral("a.vlojson")).size())))
        << result.err.toStdString();
    EXPECT_EQ(dumpOf(QStringLiteral("a.vlojson"), FileTypeCode::NativeJSON), dumpOf(QStringLiteral("a.vlodoc"), FileTypeCode::NativeXML));
}

PlistDictionary jsonDictionary(const QByteArray &json)
{
    PlistDictionary dictionary;
    jsonDictionaryWithData(json, dictionary);
    return dictionary;
}

QString storedLayerState(const QByteArray &json, const QString &layerName)
{
    PlistDictionary dictionary;
    if (!jsonDictionaryWithData(json, dictionary))
        return QStringLiteral("unreadable");
    for (const PlistValue &layer : dictionary.value(u"CLVLayersList").toArray()) {
        if (layer.toDictionary().value(u"LayerName").toString() == layerName)
            return layer.toDictionary().value(u"LayerState").toString();
    }
    return QStringLiteral("no layer");
}

TEST_F(Cli, LiveExportWithLayerConfigurations)
{
    const CliResult missing = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("vlojson"),
                                   QStringLiteral("-L"), QStringLiteral("Nope"), QStringLiteral("layered.vlodoc")});
    EXPECT_EQ(missing.status, 0);
    EXPECT_TRUE(missing.logged(QStringLiteral("Layer configuration not found: Nope"))) << missing.err.toStdString();
    EXPECT_EQ(storedLayerState(bytes(QStringLiteral("layered.vlojson")), QStringLiteral("Notes")), QStringLiteral("On"));

    // An -L between two files names both.
    const CliResult applied = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-o"), QStringLiteral("out"),
                                   QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("layered.vlodoc"),
                                   QStringLiteral("-L"), QStringLiteral("Plan only"), QStringLiteral("d/one.vlodoc")});
    EXPECT_EQ(applied.status, 0);
    EXPECT_TRUE(applied.logged(QStringLiteral("Applied layer configuration: Plan only"))) << applied.err.toStdString();
    EXPECT_TRUE(applied.logged(QStringLiteral("Layer configuration not found: Plan only")));
    EXPECT_EQ(storedLayerState(bytes(QStringLiteral("out/layered.vlojson")), QStringLiteral("Notes")), QStringLiteral("Off"));
}

TEST_F(Cli, TwoInputsWithOneStemKeepBothOutputs)
{
    writeFile(QStringLiteral("other/one.vlodoc"), bytes(QStringLiteral("layered.vlodoc")));
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("out"), QStringLiteral("-t"),
                                  QStringLiteral("vlojson"), QStringLiteral("d/one.vlodoc"), QStringLiteral("other/one.vlodoc")});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("out/one.vlojson")));
    EXPECT_TRUE(exists(QStringLiteral("out/one_001.vlojson")));
    EXPECT_NE(bytes(QStringLiteral("out/one.vlojson")), bytes(QStringLiteral("out/one_001.vlojson")));
}

TEST_F(Cli, HostileInputs)
{
    // Bytes of another type under a drawing's extension, by both routes.
    EXPECT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodata"), QStringLiteral("wrongtype.vlodoc")}).status, 1);
    EXPECT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("wrongtype.vlodoc")}).status, 1);
    EXPECT_FALSE(exists(QStringLiteral("wrongtype.vlojson")));
    // An output that cannot be written: a folder stands where the file would go.
    ASSERT_TRUE(QDir(work_).mkdir(QStringLiteral("a.vlojson")));
    const CliResult blocked = run({QStringLiteral("-C"), QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("vlojson"),
                                   QStringLiteral("a.vlodoc")});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_TRUE(blocked.logged(QStringLiteral("Live-document export: could not write a.vlojson"))) << blocked.err.toStdString();
}

// What is not a regular file is refused at once by every route, and so is standard input beyond
// the size a drawing file may have.
TEST_F(Cli, DevicesPipesAndOversizedInputAreRefusedAtOnce)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.vlodoc"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.vlodoc"))).constData(), 0600), 0);
    for (const char *type : {"vlodoc", "vlodata", "vlojson"}) {
        SCOPED_TRACE(type);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("zero.vlodoc"),
                                      QStringLiteral("fifo.vlodoc"), QStringLiteral("layered.vlodoc")});
        EXPECT_EQ(result.status, 1);
        if (std::strcmp(type, "vlodoc") == 0) {
            EXPECT_TRUE(result.logged(refusal(QStringLiteral("zero.vlodoc"), QStringLiteral("Already of the output type."))));
        } else {
            EXPECT_TRUE(result.logged(refusal(QStringLiteral("zero.vlodoc"), QStringLiteral("File Read Error (It is a device, not a regular file.)"))))
                << result.err.toStdString();
            EXPECT_TRUE(result.logged(refusal(QStringLiteral("fifo.vlodoc"), QStringLiteral("File Read Error (It is a pipe (FIFO), not a regular file.)"))))
                << result.err.toStdString();
            EXPECT_TRUE(exists(QStringLiteral("layered.") + QString::fromLatin1(type)));
        }
    }
    // Through a JSON name too, to the XML output.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.vlojson"))));
    const CliResult json = run({QStringLiteral("-C"), QStringLiteral("zero.vlojson")});
    EXPECT_EQ(json.status, 1);
    EXPECT_TRUE(json.logged(QStringLiteral("It is a device, not a regular file."))) << json.err.toStdString();

    // Standard input over a third of the memory limit (here 3 MB) is refused, whatever follows.
    extraEnvironment_.insert(QString::fromLatin1(kDocMemoryLimitVariable), QStringLiteral("3"));
    const CliResult big = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc")}, QByteArray(1100 * 1024, ' '));
    EXPECT_EQ(big.status, 1);
    EXPECT_TRUE(big.out.isEmpty());
    EXPECT_TRUE(big.logged(QStringLiteral("standard input: not converted, nothing written: Drawing Too Large to Open"))) << big.err.toStdString();
    EXPECT_TRUE(big.logged(QStringLiteral("Standard input brings more than 1 MB,"))) << big.err.toStdString();
}

// Under an address-space limit standard input is bounded by that limit, not by the machine's
// memory: 120 MB of input into 300 MB of address space is refused with its reason (too much input
// for the limit, or memory the system would not give), never an abort on a failed allocation.
TEST_F(Cli, StandardInputUnderAnAddressSpaceLimitIsRefusedWithItsReason)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit";
#endif
    const CliResult limited = runProgram(QStringLiteral("sh"),
                                         {QStringLiteral("-c"),
                                          QStringLiteral("ulimit -v 300000 && head -c 120000000 /dev/zero | \"$0\" -C -I svg"),
                                          program_});
    EXPECT_EQ(limited.status, 1) << limited.err.toStdString();
    EXPECT_TRUE(limited.out.isEmpty());
    EXPECT_FALSE(limited.err.contains(QLatin1String("bad_alloc"))) << limited.err.toStdString();
    EXPECT_TRUE(limited.logged(QStringLiteral("standard input: not converted, nothing written: Drawing Too Large to Open (")))
        << limited.err.toStdString();
    EXPECT_TRUE(limited.logged(QStringLiteral("Standard input brings more than 102.4 MB"))
                || limited.logged(QStringLiteral("Reading it needs more memory than the system would give.")))
        << limited.err.toStdString();
}

// An output name that is a symbolic link: the link is replaced by the output, and the file it
// points at (here outside the working folder) is never written; a dangling link never makes a
// file appear where it points.
TEST_F(Cli, OutputsReplaceALinkAtTheirNameAndNeverItsTarget)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    const QString planted = elsewhere.filePath(QStringLiteral("planted"));
    const auto victimIntact = [&victim] {
        QFile file(victim);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "precious";
    };
    for (const char *type : {"vlodoc", "vlodata", "vlojson"}) {
        SCOPED_TRACE(type);
        const QString word = QString::fromLatin1(type);
        const QString inputExtension = word == u"vlodoc" ? QStringLiteral("vlodata") : QStringLiteral("vlodoc");
        QStringList arguments{QStringLiteral("-C"), QStringLiteral("-t"), word};
        for (const auto &[stem, pointsAt] : {std::pair{QStringLiteral("linked"), victim}, std::pair{QStringLiteral("dangling"), planted}}) {
            writeFile(stem + QLatin1Char('.') + inputExtension, bytes(QStringLiteral("layered.vlodoc")));
            ASSERT_TRUE(QFile::link(pointsAt, path(stem + QLatin1Char('.') + word)));
            arguments << stem + QLatin1Char('.') + inputExtension;
        }
        const CliResult result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_TRUE(victimIntact());
        EXPECT_FALSE(QFileInfo::exists(planted));
        // Every route replaces the link itself.
        for (const QString &stem : {QStringLiteral("linked"), QStringLiteral("dangling")}) {
            const QString written = path(stem + QLatin1Char('.') + word);
            EXPECT_TRUE(QFileInfo(written).isFile() && !QFileInfo(written).isSymLink()) << written.toStdString();
        }
        for (const QString &name : QDir(work_).entryList({QStringLiteral("linked*"), QStringLiteral("dangling*")}, QDir::Files | QDir::System))
            QFile::remove(path(name));
    }
    // The thumbnailer's output name alike.
    ASSERT_TRUE(QFile::link(victim, path(QStringLiteral("thumb.png"))));
    run({QStringLiteral("--thumbnail"), QStringLiteral("64"), QStringLiteral("a.vlodoc"), QStringLiteral("thumb.png")});
    EXPECT_TRUE(victimIntact());
}

// A drawing without its layer list (or with one that is not a list) is refused by every route
// with the window's error, never copied out.
TEST_F(Cli, ADrawingWithoutItsLayerListIsRefusedByEveryRoute)
{
    const QString noList = QStringLiteral("Drawing Read File Type Error. (The drawing has no layer list.)");
    struct Case {
        const char *name;
        QStringList arguments;
        QString input;
    };
    const Case cases[] = {
        {"to the binary form", {QStringLiteral("-t"), QStringLiteral("vlodata")}, QStringLiteral("nolayers.vlodoc")},
        {"to JSON", {QStringLiteral("-t"), QStringLiteral("vlojson")}, QStringLiteral("nolayers.vlodoc")},
        {"JSON to XML", {QStringLiteral("-t"), QStringLiteral("vlodoc")}, QStringLiteral("flatlayers.vlojson")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QStringList before = QDir(work_).entryList(QDir::Files);
        const CliResult result = run(QStringList{QStringLiteral("-C")} + row.arguments + QStringList{row.input});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.logged(refusal(row.input, noList))) << result.err.toStdString();
        EXPECT_EQ(QDir(work_).entryList(QDir::Files), before);
    }
    const CliResult piped = run({QStringLiteral("-C"), QStringLiteral("-I"), QStringLiteral("vlodoc")}, bytes(QStringLiteral("nolayers.vlodoc")));
    EXPECT_EQ(piped.status, 1);
    EXPECT_TRUE(piped.out.isEmpty());
    EXPECT_TRUE(piped.logged(refusal(QStringLiteral("standard input"), noList))) << piped.err.toStdString();
    const CliResult thumbnail = run({QStringLiteral("--thumbnail"), QStringLiteral("64"), QStringLiteral("nolayers.vlodoc"), QStringLiteral("t.png")});
    EXPECT_EQ(thumbnail.status, 2);
    EXPECT_FALSE(exists(QStringLiteral("t.png")));
}

// Texts with control characters come out as XML every reader takes, and read back as they were.
TEST_F(Cli, AnXmlOutputWithControlCharactersReadsBack)
{
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("controls.vlojson")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const PlistDictionary read = plist(QStringLiteral("controls.vlodoc")).toDictionary();
    EXPECT_EQ(read.value(u"CLVLayersList").toArray().at(0).toDictionary().value(u"LayerName").toString(),
              QStringLiteral("Plan\x01\x1f\r\x0b end"));
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path(QStringLiteral("controls.vlodoc"))});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    // And the window's reader opens it.
    EXPECT_FALSE(dumpOf(QStringLiteral("controls.vlodoc"), FileTypeCode::NativeXML).startsWith(QStringLiteral("unreadable")));
}

// A small file that asks for gigabytes of geometry, or of decoded pattern tiles, is refused by
// every route, quickly and within little memory, and the run goes on.
TEST_F(Cli, AnExpandingDrawingIsRefusedQuicklyWithinItsBudget)
{
    const QString reason = QStringLiteral("Drawing Too Large to Open (Its graphics ask for more geometry than a drawing of its size may build");
    struct Case {
        const char *type;
        const char *input;
    };
    // Each target from another form (a form to itself is no conversion): the XML copy of the
    // expanding drawing is made here; the tiles come as a binary property list, which stores
    // their one PNG once, and as JSON whose tiles are large by their headers alone.
    const Case cases[] = {
        {"vlodoc", "expanding.vlojson"}, {"vlodata", "expanding.vlojson"}, {"vlojson", "expanding.vlodoc"},
        {"vlodoc", "tiles.vlodata"},     {"vlojson", "tiles.vlodata"},     {"vlodata", "tiles.vlojson"},
    };
    for (const Case &row : cases) {
        const QString input = QString::fromLatin1(row.input);
        SCOPED_TRACE(input.toStdString() + " to " + row.type);
        if (input.endsWith(QLatin1String(".vlodoc")) && !exists(input))
            writeFile(input, plistToData(PlistValue(jsonDictionary(bytes(QStringLiteral("expanding.vlojson")))), PlistFormat::Xml));
        const QString stem = input.section(QLatin1Char('.'), 0, 0);
        const QStringList before = QDir(work_).entryList({stem + QLatin1Char('*')}, QDir::Files);
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(row.type), input, QStringLiteral("layered.vlodoc")});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.logged(input + QStringLiteral(": not converted, nothing written: ") + reason)) << result.err.toStdString();
        EXPECT_EQ(QDir(work_).entryList({stem + QLatin1Char('*')}, QDir::Files), before);
        // The other file of the run converts.
        if (std::strcmp(row.type, "vlodoc") != 0)
            EXPECT_TRUE(exists(QStringLiteral("layered.") + QString::fromLatin1(row.type)));
    }
    // The largest any run of this test's programs grew to.
    struct rusage usage {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's shadow and quarantine make every program far larger.
    EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "kilobytes";
#endif
}

// What a DXF file of LINEs costs a line at its peak (the line graphic, its path and its places in
// the drawing's lists), written as a picture or in the native form, measured between two sizes so
// that the program's start-up does not count: under 0.82 KiB a LINE. It was 0.86 while the drawing's fit to its pages and its analysis
// held two more lists of every graphic, and a line's path kept two boxes that it finds at once.
// Run apart (ctest's cli_peak_memory), so that the other tests' measure of their largest run holds
// only theirs.
class CliPeakMemory : public Cli {};

TEST_F(CliPeakMemory, DxfLinesGrowWithinTheirShareOfALine)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow and quarantine make every program far larger";
#endif
    const auto writeLines = [this](const QString &name, int count) {
        QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
        dxf.reserve(qsizetype(count) * 48);
        for (int i = 0; i < count; ++i) {
            const QByteArray x = QByteArray::number(i % 1000);
            const QByteArray y = QByteArray::number(i / 1000);
            dxf += "0\nLINE\n8\n0\n10\n" + x + "\n20\n" + y + "\n11\n" + QByteArray::number(i % 1000 + 5) + "\n21\n"
                   + QByteArray::number(i / 1000 + 3) + "\n";
        }
        dxf += "0\nENDSEC\n0\nEOF\n";
        writeFile(name, dxf);
    };
    constexpr int kFewer = 100000;
    constexpr int kMore = 500000;
    writeLines(QStringLiteral("fewer.dxf"), kFewer);
    writeLines(QStringLiteral("more.dxf"), kMore);
    // A picture, and the native form, whose writer makes each graphic's entry as it writes it
    // (its tree of every graphic took as much again: 1.2 KiB a line).
    for (const char *type : {"png", "vlodoc"}) {
        SCOPED_TRACE(type);
        const QString word = QString::fromLatin1(type);
        const auto [fewerStatus, fewerPeak] = runMeasuringPeak({QStringLiteral("-C"), QStringLiteral("-t"), word, QStringLiteral("fewer.dxf")});
        const auto [moreStatus, morePeak] = runMeasuringPeak({QStringLiteral("-C"), QStringLiteral("-t"), word, QStringLiteral("more.dxf")});
        ASSERT_EQ(fewerStatus, 0);
        ASSERT_EQ(moreStatus, 0);
        EXPECT_TRUE(exists(QStringLiteral("more.") + word));
        const double kibibytesPerLine = double(morePeak - fewerPeak) / double(kMore - kFewer);
        EXPECT_LT(kibibytesPerLine, 0.64) << fewerPeak << " KiB for " << kFewer << " lines, " << morePeak << " KiB for " << kMore;
        // The native copies are large; they go before the next run.
        QFile::remove(path(QStringLiteral("fewer.") + word));
        QFile::remove(path(QStringLiteral("more.") + word));
    }
}

TEST_F(Cli, UnwritableOutputFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    ASSERT_TRUE(QDir(work_).mkdir(QStringLiteral("locked")));
    QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("locked"), QStringLiteral("-t"),
                                  QStringLiteral("vlodata"), QStringLiteral("a.vlodoc")});
    QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(exists(QStringLiteral("locked/a.vlodata")));
}

// --- routes whose subsystems have not landed: written now, turned on by the issues that land them

const QByteArray kA4Svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\">\n"
                          "<rect x=\"10\" y=\"10\" width=\"190\" height=\"277\" fill=\"none\" stroke=\"black\"/>\n"
                          "</svg>\n";

TEST_F(Cli, SvgInput)
{
    writeFile(QStringLiteral("a4.svg"), kA4Svg);
    const CliResult converted = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("a4.svg")});
    EXPECT_EQ(converted.status, 0) << converted.err.toStdString();
    // A drawing of the root's size: one page of 210 x 297 mm without margins.
    const PlistDictionary document = plist(QStringLiteral("a4.vlodoc")).toDictionary();
    EXPECT_EQ(document.value(QStringLiteral("CLVLayersList")).toArray().count(), 1);
    const PlistDictionary printInfo = document.value(QStringLiteral("CLVPrintInfo")).toDictionary();
    EXPECT_NEAR(printInfo.value(QStringLiteral("PaperSizeWidth")).toReal(), 595.27566, 1e-6);
    EXPECT_NEAR(printInfo.value(QStringLiteral("PaperSizeHeight")).toReal(), 841.889862, 1e-6);
    EXPECT_FALSE(dumpOf(QStringLiteral("a4.vlodoc"), FileTypeCode::NativeXML).startsWith(QStringLiteral("unreadable")));

    // Hostile files are refused at once with the reader's message and line, and write nothing.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n <!ENTITY lol \"lol\">\n";
    for (int level = 1; level < 10; ++level)
        laughs += QStringLiteral(" <!ENTITY lol%1 \"%2\">\n").arg(level).arg(QStringLiteral("&lol%1;").arg(level == 1 ? QString() : QString::number(level - 1)).repeated(10)).toUtf8();
    laughs += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><style>&lol9;</style></svg>\n";
    writeFile(QStringLiteral("laughs.svg"), laughs);
    QByteArray blank(40 * 1024 * 1024, ' ');
    writeFile(QStringLiteral("bomb.svgz"), gzipData("<svg xmlns=\"http://www.w3.org/2000/svg\">" + blank + "</svg>"));
    blank.clear();
    extraEnvironment_.insert(QStringLiteral("CLV_DOC_MEMORY_LIMIT_MB"), QStringLiteral("30"));
    for (const char *input : {"laughs.svg", "bomb.svgz"}) {
        SCOPED_TRACE(input);
        const CliResult refused = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QString::fromLatin1(input)});
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(QString::fromLatin1(input) + QStringLiteral(": not converted, nothing written: "))) << refused.err.toStdString();
        EXPECT_FALSE(exists(QString::fromLatin1(input).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".vlodoc")));
    }
    const CliResult laughed = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("laughs.svg")});
    EXPECT_TRUE(laughed.err.contains(QStringLiteral("SVG Parse Error."))) << laughed.err.toStdString();
    EXPECT_TRUE(laughed.err.contains(QStringLiteral("(at line number: 3)"))) << laughed.err.toStdString();
}

// The class and geometric bounds of every graphic of a drawing, layer by layer.
struct ClassAndBounds {
    QString className;
    Rect bounds;
};

const QByteArray kShapesSvg = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">
  <defs><linearGradient id="fade"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient></defs>
  <rect x="10" y="10" width="60" height="40" fill="red"/>
  <rect x="100" y="10" width="40" height="40" rx="8" fill="url(#fade)"/>
  <circle cx="200" cy="40" r="25" fill="blue" stroke="black" stroke-width="2"/>
  <ellipse cx="300" cy="40" rx="40" ry="20"/>
  <line x1="10" y1="100" x2="150" y2="160" stroke="green" stroke-width="3"/>
  <polygon points="200,100 260,100 230,150" fill="orange"/>
  <path d="M300 100 C320 80 360 80 380 100 S360 160 300 160 Z" fill="purple"/>
  <rect x="20" y="200" width="80" height="40" transform="rotate(20 60 220)"/>
</svg>
)svg";

// The converter looks the SVG's fonts up in the font map set the settings name ("Default"): a
// row mapping Symbol with its character map recodes the text, and the set is read only then.
TEST_F(Cli, SvgTextInAMappedSymbolFontIsRecoded)
{
    const QString fontMaps = root_.filePath(QStringLiteral("data/velloran/FontMaps"));
    ASSERT_TRUE(QDir().mkpath(fontMaps));
    QFile set(fontMaps + QStringLiteral("/Default.plist"));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>FontMapSets</key><array><dict><key>DirectionFontMap</key><string>Import</string>"
              "<key>FileTypeFontMap</key><string>svg</string><key>FontMapRecords</key><array><dict>"
              "<key>OSXNameFontMap</key><string>Lucida Grande</string><key>MappedNameFontMap</key><string>Symbol</string>"
              "<key>CharacterMapName</key><string>Symbol</string></dict></array></dict></array>"
              "<key>DirectionFontMapSet</key><string>Import</string></dict></plist>\n");
    set.close();
    writeFile(QStringLiteral("symbol.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\">"
                                            "<text x=\"10\" y=\"40\" font-family=\"Symbol\" font-size=\"24\">abg</text></svg>");
    const CliResult converted = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("symbol.svg")});
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();
    QFile written(path(QStringLiteral("symbol.vlojson")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    PlistDictionary drawing;
    ASSERT_TRUE(jsonDictionaryWithData(written.readAll(), drawing));
    const PlistDictionary text = drawing.value(QStringLiteral("CLVLayersList")).toArray().at(0).toDictionary()
                                     .value(QStringLiteral("GraphicsList")).toArray().at(0).toDictionary()
                                     .value(QStringLiteral("AttributedText")).toDictionary();
    EXPECT_EQ(text.value(QStringLiteral("String")).toString(), QString::fromUtf8("\u03B1\u03B2\u03B3"));
    // The character maps file was made from the built-in maps on the way.
    EXPECT_TRUE(QFile::exists(root_.filePath(QStringLiteral("data/velloran/CharacterMaps.plist"))));
}

TEST_F(Cli, SvgRoundTripKeepsClassesAndBounds)
{
    writeFile(QStringLiteral("source.svg"), kShapesSvg);
    ASSERT_EQ(run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("source.svg")}).status, 0);
    QFile::rename(path(QStringLiteral("source.vlodoc")), path(QStringLiteral("shapes.vlodoc")));
    const CliResult exported = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("svg"), QStringLiteral("shapes.vlodoc")});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    const CliResult imported = run({QStringLiteral("-C"), QStringLiteral("-o"), QStringLiteral("back"), QStringLiteral("-t"),
                                    QStringLiteral("vlodoc"), QStringLiteral("shapes.svg")});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();

    const auto contents = [&](const QString &relative) {
        std::vector<ClassAndBounds> graphics;
        CLVError error;
        const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
            path(relative), typeNameForFileType(FileTypeCode::NativeXML), &CLVDocument::readLayersWithDocumentReaders, &error);
        EXPECT_TRUE(document) << relative.toStdString();
        if (!document)
            return graphics;
        for (const auto &layer : document->layers()) {
            for (const auto &graphic : layer->graphics())
                graphics.push_back({graphic->graphicClass().className(), graphic->hiddenBounds()});
        }
        return graphics;
    };
    const std::vector<ClassAndBounds> before = contents(QStringLiteral("shapes.vlodoc"));
    const std::vector<ClassAndBounds> after = contents(QStringLiteral("back/shapes.vlodoc"));
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(after.size(), before.size());
    // The SVG holds the drawing's export area (the graphics' bounds), so the graphics come back
    // moved together by its corner.
    const double dx = after[0].bounds.minX() - before[0].bounds.minX();
    const double dy = after[0].bounds.minY() - before[0].bounds.minY();
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].className.toStdString());
        EXPECT_EQ(after[i].className, before[i].className);
        EXPECT_NEAR(after[i].bounds.minX(), before[i].bounds.minX() + dx, 0.01);
        EXPECT_NEAR(after[i].bounds.minY(), before[i].bounds.minY() + dy, 0.01);
        EXPECT_NEAR(after[i].bounds.width(), before[i].bounds.width(), 0.01);
        EXPECT_NEAR(after[i].bounds.height(), before[i].bounds.height(), 0.01);
    }

    // Compressed SVG converts as well.
    writeFile(QStringLiteral("packed.svgz"), gzipData(kShapesSvg));
    const CliResult packed = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("packed.svgz")});
    EXPECT_EQ(packed.status, 0) << packed.err.toStdString();
    EXPECT_EQ(contents(QStringLiteral("packed.vlodoc")).size(), 8u);
}

// Markers and pictures of an SVG file survive both native forms: the line keeps its custom heads
// and the picture its pixels through a JSON drawing and an XML drawing made from it.
TEST_F(Cli, SvgMarkersAndImagesKeepThroughTheNativeForms)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    writeFile(QStringLiteral("pic/sub/yellow.png"), png);
    writeFile(QStringLiteral("pic/drawing.svg"), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">
  <defs><marker id="tip" markerWidth="6" markerHeight="6" viewBox="0 0 3 3"><path d="M0,0 L3,1.5 L0,3 z" fill="red"/></marker></defs>
  <line x1="10" y1="10" x2="200" y2="10" stroke="black" marker-start="url(#tip)" marker-end="url(#tip)"/>
  <image x="50" y="50" width="20" height="10" href="sub/yellow.png"/>
</svg>
)svg");
    const CliResult json = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("pic/drawing.svg")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const CliResult xml = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("pic/drawing.vlojson")});
    ASSERT_EQ(xml.status, 0) << xml.err.toStdString();

    CLVError error;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path(QStringLiteral("pic/drawing.vlodoc")), typeNameForFileType(FileTypeCode::NativeXML),
        &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(document) << error.description().toStdString();
    const CLVBezier *line = nullptr;
    const CLVImage *image = nullptr;
    for (const auto &layer : document->layers()) {
        for (const auto &graphic : layer->graphics()) {
            if (!line)
                line = dynamic_cast<const CLVBezier *>(graphic.get());
            if (!image)
                image = dynamic_cast<const CLVImage *>(graphic.get());
        }
    }
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->arrow());
    ASSERT_TRUE(line->arrow()->startArrowShape());
    EXPECT_TRUE(line->arrow()->startArrowShape()->onArrowShape());
    EXPECT_EQ(line->arrow()->startArrowShape()->arrowShapeName(), QStringLiteral("tip"));
    ASSERT_TRUE(line->arrow()->endArrowShape());
    EXPECT_EQ(line->arrow()->endArrowShape()->arrowShapePath().elementCount(),
              line->arrow()->startArrowShape()->arrowShapePath().elementCount());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sourceImageSize(), (Size{20, 10}));
    EXPECT_EQ(image->image().pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_EQ(image->xlinkReference(), QStringLiteral("sub/yellow.png"));

    // Written as SVG again, the picture goes out as its own PNG bytes, embedded by default.
    const CliResult svg = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("svg"), QStringLiteral("-o"),
                               path(QStringLiteral("again")), QStringLiteral("pic/drawing.vlodoc")});
    ASSERT_EQ(svg.status, 0) << svg.err.toStdString();
    QFile written(path(QStringLiteral("again/drawing.svg")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    const qsizetype imageAt = text.indexOf("<image");
    ASSERT_GE(imageAt, 0) << text.toStdString();
    const bool embedded = text.indexOf("data:image/png;base64,iVBORw0KGgo", imageAt) > 0;
    const bool linked = text.indexOf(".png\"", imageAt) > 0;
    EXPECT_TRUE(embedded || linked) << text.mid(imageAt, 200).toStdString();
}

// A picture the SVG's maker cut into four abutting tiles opens as one picture, stored whole;
// three pictures side by side stay three.
TEST_F(Cli, SvgPictureTilesOpenAsOnePicture)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QByteArray four = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n";
    QByteArray three = four;
    for (int k = 0; k < 4; ++k) {
        QImage tile(20, 20, QImage::Format_RGB32);
        tile.fill(colours[k]);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(tile.save(&buffer, "PNG"));
        const QByteArray element = QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"20\" height=\"20\" href=\"data:image/png;base64,")
                                       .arg(10 + k % 2 * 20)
                                       .arg(10 + k / 2 * 20)
                                       .toUtf8()
                                 + png.toBase64() + "\"/>\n";
        four += element;
        if (k < 3)
            three += element;
    }
    writeFile(QStringLiteral("tiles/four.svg"), four + "</svg>\n");
    writeFile(QStringLiteral("tiles/three.svg"), three + "</svg>\n");
    const CliResult converted = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"),
                                     QStringLiteral("tiles/four.svg"), QStringLiteral("tiles/three.svg")});
    ASSERT_EQ(converted.status, 0) << converted.err.toStdString();

    const auto imagesOf = [this](const char *name) {
        CLVError error;
        const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
            path(QString::fromLatin1(name)), typeNameForFileType(FileTypeCode::NativeXML),
            &CLVDocument::readLayersWithDocumentReaders, &error);
        std::vector<std::shared_ptr<CLVImage>> images;
        for (const auto &layer : document ? document->layers() : std::vector<std::shared_ptr<CLVLayer>>{})
            for (const auto &graphic : layer->graphics())
                if (auto image = std::dynamic_pointer_cast<CLVImage>(graphic))
                    images.push_back(image);
        return images;
    };
    const auto joined = imagesOf("tiles/four.vlodoc");
    ASSERT_EQ(joined.size(), 1u);
    const QImage picture = joined.front()->image();
    ASSERT_EQ(picture.size(), QSize(40, 40));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(picture.pixelColor(10 + k % 2 * 20, 10 + k / 2 * 20), colours[k]) << "tile " << k;
    EXPECT_EQ(joined.front()->hiddenBounds().origin, (Point{10, 10}));
    EXPECT_EQ(imagesOf("tiles/three.vlodoc").size(), 3u);
}

TEST_F(Cli, BadSvgFilesAreRefusedQuicklyWithTheirLine)
{
    QByteArray exponential = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<defs>\n"
                             "<g id=\"l0\"><rect width=\"1\" height=\"1\"/></g>\n";
    for (int level = 1; level <= 6; ++level) {
        exponential += QStringLiteral("<g id=\"l%1\">").arg(level).toUtf8();
        for (int i = 0; i < 10; ++i)
            exponential += QStringLiteral("<use xlink:href=\"#l%1\" x=\"%2\"/>").arg(level - 1).arg(i).toUtf8();
        exponential += "</g>\n";
    }
    exponential += "</defs>\n<use xlink:href=\"#l6\"/>\n</svg>\n";
    writeFile(QStringLiteral("exponential.svg"), exponential);
    writeFile(QStringLiteral("truncated.svg"), kShapesSvg.left(kShapesSvg.size() / 2));
    writeFile(QStringLiteral("entity.svg"), "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY e \"x\">\n]>\n"
                                            "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/></svg>\n");
    const struct {
        const char *name;
        const char *message;
    } cases[] = {{"exponential.svg", "far more elements and graphics"}, {"truncated.svg", "SVG Parse Error."}, {"entity.svg", "SVG Parse Error."}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const CliResult refused = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QString::fromLatin1(row.name)});
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(QString::fromLatin1(row.message))) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("line number"))) << refused.err.toStdString();
        EXPECT_FALSE(exists(QString::fromLatin1(row.name).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".vlodoc")));
    }
}

TEST_F(Cli, IntaglioPackages)
{
    // A flat file named as a package is refused.
    writeFile(QStringLiteral("flat.intaglio"), kA4Svg);
    const CliResult flat = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("flat.intaglio")});
    EXPECT_EQ(flat.status, 1);
    EXPECT_FALSE(exists(QStringLiteral("flat.vlodoc")));
    // A package of two SVG files writes nothing and is no error.
    writeFile(QStringLiteral("two.intaglio/a.svg"), kA4Svg);
    writeFile(QStringLiteral("two.intaglio/b.svg"), kA4Svg);
    const CliResult two = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("two.intaglio")});
    EXPECT_EQ(two.status, 0) << two.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("two.vlodoc")));
    // A package of one converts.
    writeFile(QStringLiteral("one.intaglio/drawing.svg"), kA4Svg);
    const CliResult one = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlodoc"), QStringLiteral("one.intaglio")});
    EXPECT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("one.vlodoc")));
}

QImage onWhite(const QImage &picture)
{
    QImage white(picture.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, picture);
    painter.end();
    return white;
}

std::optional<QString> toolOutput(const QString &tool, const QStringList &arguments);

TEST_F(Cli, SvgAndDxfOutput)
{
    // The SVG half: the export fixture as SVG, read by xmllint and drawn by rsvg-convert like our
    // own PNG of it, over the same area. DXF output comes with the DXF writer.
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("../../formats/data/export.vlodoc")), path(QStringLiteral("e.vlodoc"))));
    for (const char *type : {"svg", "png"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("e.vlodoc")});
        ASSERT_EQ(result.status, 0) << type << ": " << result.err.toStdString();
    }
    const QByteArray svg = bytes(QStringLiteral("e.svg"));
    EXPECT_TRUE(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Created with Velloran"));
    if (!toolOutput(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path(QStringLiteral("e.svg"))}))
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
    if (!toolOutput(QStringLiteral("rsvg-convert"),
                    {QStringLiteral("-o"), path(QStringLiteral("drawn.png")), path(QStringLiteral("e.svg"))}))
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    const QImage drawn = onWhite(QImage(path(QStringLiteral("drawn.png"))));
    const QImage ours = onWhite(QImage(path(QStringLiteral("e.png"))));
    // One drawing, one area: both hold the graphics' bounds (the factory "Just Graphics"), each
    // rounded to whole pixels by its own writer.
    EXPECT_LE(std::abs(drawn.width() - ours.width()), 1);
    EXPECT_LE(std::abs(drawn.height() - ours.height()), 1);
    EXPECT_LT(ours.width(), 612);
    int differing = 0;
    for (int y = 0; y < std::min(ours.height(), drawn.height()); ++y) {
        for (int x = 0; x < std::min(ours.width(), drawn.width()); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const int delta = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            differing += delta > 96;
        }
    }
    // Antialiased edges, the blur of the shadow and the hatch's dashes differ a little.
    EXPECT_LT(differing, ours.width() * ours.height() / 50) << differing << " of " << ours.width() * ours.height();

    // A drawing that keeps "Full Drawing Area" for its window has the whole page in both forms.
    QByteArray full = bytes(QStringLiteral("e.vlodoc"));
    full.replace(full.indexOf("<dict>"), 6,
                 "<dict>\n\t<key>CLVExportDoc</key>\n\t<dict><key>ExportContent</key><string>Full Drawing Area</string></dict>");
    QFile page(path(QStringLiteral("p.vlodoc")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(full);
    page.close();
    for (const char *type : {"svg", "png"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("p.vlodoc")});
        ASSERT_EQ(result.status, 0) << type << ": " << result.err.toStdString();
    }
    EXPECT_TRUE(bytes(QStringLiteral("p.svg")).contains("viewBox=\"0, 0, 612, 792\""));
    EXPECT_EQ(QImage(path(QStringLiteral("p.png"))).size(), QSize(612, 792));
}

// What a tool of the system says of a file; none (the test skips) when the tool is missing.
std::optional<QString> toolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted())
        return std::nullopt;
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(Cli, PdfOutput)
{
    // The export fixture: a letter page, two layers (one hidden), shapes with a shadow and a hatch.
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("../../formats/data/export.vlodoc")), path(QStringLiteral("e.vlodoc"))));
    const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("pdf"), QStringLiteral("e.vlodoc")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(bytes(QStringLiteral("e.pdf")).startsWith("%PDF-"));
    const std::optional<QString> info = toolOutput(QStringLiteral("pdfinfo"), {path(QStringLiteral("e.pdf"))});
    if (!info)
        GTEST_SKIP() << "pdfinfo (Debian poppler-utils) is not installed";
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info->toStdString();
    // "Just Graphics": the page is the graphics' bounds, not the paper.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(*info);
    ASSERT_TRUE(size.hasMatch()) << info->toStdString();
    EXPECT_GT(size.captured(1).toDouble(), 300);
    EXPECT_LT(size.captured(1).toDouble(), 612);
    // Drawn: the page is not blank.
    ASSERT_TRUE(toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"),
                                                        QStringLiteral("-singlefile"), path(QStringLiteral("e.pdf")),
                                                        path(QStringLiteral("page"))}));
    QImage page(path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            coloured += page.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(coloured, page.width() * page.height() / 10);
}

TEST_F(Cli, BitmapOutput)
{
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("../../formats/data/export.vlodoc")), path(QStringLiteral("e.vlodoc"))));
    for (const char *type : {"png", "jpeg", "tiff", "gif"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("e.vlodoc")});
        EXPECT_EQ(result.status, 0) << type << ": " << result.err.toStdString();
    }
    EXPECT_TRUE(bytes(QStringLiteral("e.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(bytes(QStringLiteral("e.jpeg")).startsWith("\xFF\xD8"));
    EXPECT_TRUE(bytes(QStringLiteral("e.gif")).startsWith("GIF89a"));
    const std::optional<QString> identify = toolOutput(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %[channels] %z %x %k\\n"),
                                     path(QStringLiteral("e.png")), path(QStringLiteral("e.jpeg")), path(QStringLiteral("e.gif"))});
    if (!identify)
        GTEST_SKIP() << "identify (Debian imagemagick) is not installed";
    const QStringList lines = identify->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << identify->toStdString();
    // PNG with alpha (premultiplied last, the factory choice), JPEG without, GIF indexed; one
    // point is one pixel at 72 dots per inch.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PNG "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("srgba"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" 8 "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("JPEG "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" srgb "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("GIF "))) << lines[2].toStdString();
    const QStringList png = lines[0].split(QLatin1Char(' '));
    EXPECT_GT(png.value(1).toInt(), 300);
    EXPECT_GT(png.value(2).toInt(), 250);
    // PNG keeps its resolution per metre, which identify reports per centimetre.
    const double resolution = png.value(5).toDouble();
    EXPECT_NEAR(resolution < 40 ? resolution * 2.54 : resolution, 72, 0.5);
    const std::optional<QString> tiff = toolOutput(QStringLiteral("tiffinfo"), {path(QStringLiteral("e.tiff"))});
    if (!tiff)
        GTEST_SKIP() << "tiffinfo (Debian libtiff-tools) is not installed";
    EXPECT_TRUE(tiff->contains(QStringLiteral("Samples/Pixel: 4"))) << tiff->toStdString();
    EXPECT_TRUE(tiff->contains(QStringLiteral("unassoc-alpha"))) << tiff->toStdString();
    EXPECT_TRUE(tiff->contains(QStringLiteral("Resolution: 72, 72 pixels/inch"))) << tiff->toStdString();
    EXPECT_TRUE(tiff->contains(QStringLiteral("ICC Profile: <present>"))) << tiff->toStdString();
}

TEST_F(Cli, ConversionsAndThumbnailsWriteNoSettings)
{
    // A run started by a script while a window is open must not write over what the window
    // saved; nor does a run make a settings file where there was none. The stored graphic tag
    // is what an SVG conversion used to write back, the quick keys what start-up used to.
    const QString settingsPath = root_.filePath(QStringLiteral("config/velloran/Velloran.plist"));
    writeFile(QStringLiteral("r.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                       "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"red\"/>"
                                       "<text x=\"10\" y=\"50\" font-size=\"20\">Hi</text></svg>");
    const QList<QStringList> runs = {
        {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("r.svg")},
        {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("dxf"), QStringLiteral("r.svg")},
        {QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("pdf"), QStringLiteral("a.vlodoc")},
        {QStringLiteral("--thumbnail"), QStringLiteral("64"), QStringLiteral("a.vlodoc"), QStringLiteral("t.png")},
    };
    const QByteArray stored = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                              "<key>PanelStates.Calvorn</key><dict><key>NextGraphicID</key><string>4096</string></dict>"
                              "</dict></plist>\n";
    for (const QStringList &arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QFile::remove(settingsPath);
        EXPECT_EQ(run(arguments).status, 0);
        EXPECT_FALSE(QFileInfo::exists(settingsPath));

        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath).absolutePath()));
        QFile settings(settingsPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(stored);
        settings.close();
        // An hour back, so that a rewrite of the same bytes shows in the time.
        const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
        ASSERT_TRUE(settings.open(QIODevice::ReadWrite));
        ASSERT_TRUE(settings.setFileTime(past, QFileDevice::FileModificationTime));
        settings.close();
        const QDateTime written = QFileInfo(settingsPath).lastModified();
        EXPECT_EQ(run(arguments).status, 0);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_EQ(settings.readAll(), stored);
        EXPECT_EQ(QFileInfo(settingsPath).lastModified(), written);
    }
}

TEST_F(Cli, StoredExportOptionsGovernTheConversion)
{
    // The user's stored choices: TIFF in CMYK, SVG at 90 pixels per inch (0.8 points a pixel).
    ASSERT_TRUE(QDir().mkpath(root_.filePath(QStringLiteral("config/velloran"))));
    QFile settings(root_.filePath(QStringLiteral("config/velloran/Velloran.plist")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>ApplicationStates.Calvorn</key><dict><key>SVGPixelSize</key><string>90 Pixels Per Inch</string>"
                   "<key>ExportParameters.Calvorn</key><dict><key>TIFFColorSpace</key><string>CMYK</string></dict>"
                   "</dict></dict></plist>\n");
    settings.close();
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("../../formats/data/export.vlodoc")), path(QStringLiteral("e.vlodoc"))));
    for (const char *type : {"tiff", "svg"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("e.vlodoc")});
        EXPECT_EQ(result.status, 0) << type << ": " << result.err.toStdString();
    }
    // The graphics' bounds at 0.8 points a pixel: the view box in points, the width in pixels.
    const QString written = QString::fromUtf8(bytes(QStringLiteral("e.svg")));
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("viewBox=\"[-\\d.]+, [-\\d.]+, ([\\d.]+), ([\\d.]+)\"")).match(written);
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("\\bwidth=\"([\\d.]+)\"")).match(written);
    ASSERT_TRUE(box.hasMatch() && width.hasMatch()) << written.left(800).toStdString();
    EXPECT_NEAR(width.captured(1).toDouble(), box.captured(1).toDouble() / 0.8, 0.01);
    const std::optional<QString> tiff = toolOutput(QStringLiteral("tiffinfo"), {path(QStringLiteral("e.tiff"))});
    if (!tiff)
        GTEST_SKIP() << "tiffinfo (Debian libtiff-tools) is not installed";
    EXPECT_TRUE(tiff->contains(QStringLiteral("separated"))) << tiff->toStdString();
    EXPECT_TRUE(tiff->contains(QStringLiteral("Samples/Pixel: 4"))) << tiff->toStdString();
    EXPECT_TRUE(tiff->contains(QStringLiteral("ICC Profile: <present>"))) << tiff->toStdString();
}

// Pixels that are not near white, grown by a pixel, so that glyph rasterisation may differ a little.
QImage cliInkMask(const QImage &image)
{
    QImage mask(image.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128 && qGray(pixel) < 160) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (mask.rect().contains(x + dx, y + dy))
                            mask.setPixel(x + dx, y + dy, 255);
            }
        }
    }
    return mask;
}

// The share of the dark pixels of `image` that fall on the ink of `mask`.
double cliInkCovered(const QImage &image, const QImage &mask)
{
    int dark = 0, covered = 0;
    for (int y = 0; y < std::min(image.height(), mask.height()); ++y) {
        for (int x = 0; x < std::min(image.width(), mask.width()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) <= 128 || qGray(pixel) >= 100)
                continue;
            ++dark;
            covered += qGray(mask.pixel(x, y)) > 0;
        }
    }
    return dark == 0 ? 0 : double(covered) / dark;
}

QByteArray Cli::convertedSvgAndPng(const QString &name) const
{
    for (const char *type : {"svg", "png"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), name + QStringLiteral(".vlodoc")});
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
    }
    return bytes(name + QStringLiteral(".svg"));
}

void Cli::expectSvgInkOfPng(const QString &name) const
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path(name + QStringLiteral(".svg"))});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    const CliResult rendered = runProgram(QStringLiteral("rsvg-convert"),
                                          {path(name + QStringLiteral(".svg")), QStringLiteral("-o"), path(QStringLiteral("rsvg.png"))});
    if (rendered.status != 0)
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not available";
    // Both cover the graphics' bounds, each rounded to whole pixels by its own writer.
    const QImage ours(path(name + QStringLiteral(".png")));
    const QImage theirs(path(QStringLiteral("rsvg.png")));
    EXPECT_LE(std::abs(theirs.width() - ours.width()), 1);
    EXPECT_LE(std::abs(theirs.height() - ours.height()), 1);
    ASSERT_FALSE(ours.isNull());
    ASSERT_FALSE(theirs.isNull());
    EXPECT_GT(cliInkCovered(ours, cliInkMask(theirs)), 0.9);
    EXPECT_GT(cliInkCovered(theirs, cliInkMask(ours)), 0.9);
}

// Text areas in two fonts with a filled box and dotted tab leaders: the SVG is XML that
// rsvg-convert draws with ink where our own PNG export has it.
TEST_F(Cli, TextExportsAsSvgTextWithTheInkOfThePng)
{
    const QByteArray svg = convertedSvgAndPng(QStringLiteral("text-export"));
    EXPECT_TRUE(svg.contains("<tspan x=")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("font-family=\"DejaVu Serif\""));
    EXPECT_TRUE(svg.contains("_TextLineLeaders"));
    expectSvgInkOfPng(QStringLiteral("text-export"));
}

// Text areas in boxes: a box under a gradient SVG cannot say is written over the gradient's bands,
// a vector shadow copies the text with its leaders, and leaders and a line carry arrow heads;
// the SVG is XML that rsvg-convert draws with ink where our own PNG export has it.
TEST_F(Cli, TextBoxesExportAsSvgWithTheirBandsShadowsAndHeads)
{
    const QByteArray svg = convertedSvgAndPng(QStringLiteral("text-boxes"));
    EXPECT_TRUE(svg.contains("id=\"vectorGradient_00000011\"")) << svg.toStdString();
    EXPECT_LT(svg.indexOf("gradientVectors_00000011"), svg.indexOf("00000011_textRect"));
    EXPECT_TRUE(svg.contains("id=\"text_leader_shadow_00000012\""));
    EXPECT_TRUE(svg.contains("00000012_TL_0_end_arrow"));
    EXPECT_TRUE(svg.contains("00000013_start_arrow"));
    expectSvgInkOfPng(QStringLiteral("text-boxes"));
}

} // namespace

// Two overlapping squares filled with one gradient, each at opacity 0.4 over white: the PNG and
// PDF outputs show each square at 0.4 and the overlap as one square over the other, as an SVG
// renderer does, and the PDF holds an opaque square's fill as a shading rather than band paths.
TEST_F(Cli, OpacityReachesGradientFillsInPngAndPdf)
{
    writeFile(QStringLiteral("squares.svg"), R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
<defs><linearGradient id="red"><stop offset="0" stop-color="#d62728"/><stop offset="1" stop-color="#d62728"/></linearGradient></defs>
<rect width="120" height="120" fill="white"/>
<rect x="0" y="0" width="80" height="80" fill="url(#red)" opacity="0.4"/>
<rect x="40" y="40" width="80" height="80" fill="url(#red)" opacity="0.4"/>
<rect x="0" y="100" width="20" height="20" fill="url(#red)"/>
</svg>
)svg");
    for (const char *type : {"png", "pdf"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("squares.svg")});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
    }
    QImage png(path(QStringLiteral("squares.png")));
    ASSERT_FALSE(png.isNull());
    const QByteArray pdf = bytes(QStringLiteral("squares.pdf"));
    EXPECT_TRUE(test::pdfReadableText(pdf).contains("/ShadingType 2"));
    QImage page;
    if (test::pdfToolsAvailable())
        page = test::pdfPageImage(pdf, 1);
    const struct {
        QPoint at;
        QRgb expected;
    } samples[] = {
        {{20, 20}, qRgb(239, 169, 169)},
        {{100, 100}, qRgb(239, 169, 169)},
        {{60, 60}, qRgb(229, 117, 118)},
        {{100, 20}, qRgb(255, 255, 255)},
    };
    for (const QImage *image : {&png, &page}) {
        if (image->isNull())
            continue;
        ASSERT_EQ(image->size(), QSize(120, 120));
        for (const auto &sample : samples) {
            const QRgb seen = image->pixel(sample.at);
            SCOPED_TRACE(testing::Message() << (image == &png ? "png " : "pdf ") << sample.at.x() << "," << sample.at.y());
            EXPECT_NEAR(qRed(seen), qRed(sample.expected), 3);
            EXPECT_NEAR(qGreen(seen), qGreen(sample.expected), 3);
            EXPECT_NEAR(qBlue(seen), qBlue(sample.expected), 3);
        }
    }
}

TEST_F(Cli, DxfFilesConvertAsTheirPaperLayerOrAreRefusedNamingTheirLine)
{
    writeFile(QStringLiteral("plan.dxf"), QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n"
                                                     "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    const CliResult opened = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("plan.dxf")});
    EXPECT_EQ(opened.status, 0) << opened.err.toStdString();
    ASSERT_TRUE(exists(QStringLiteral("plan.vlojson")));
    const QString dump = dumpOf(QStringLiteral("plan.vlojson"), FileTypeCode::NativeJSON);
    EXPECT_TRUE(dump.contains(QStringLiteral("layers=1"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("layer 0 \"Paper\""))) << dump.toStdString();

    // Line 6, the third pair's value, is 4,094 bytes long: one line on standard error names it.
    writeFile(QStringLiteral("long.dxf"), QByteArray("0\nSECTION\n2\nHEADER\n9\n") + QByteArray(4094, 'x') + "\n0\nENDSEC\n0\nEOF\n");
    const QByteArray before = bytes(QStringLiteral("long.dxf"));
    const CliResult refused = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("vlojson"), QStringLiteral("long.dxf")});
    EXPECT_EQ(refused.status, 1);
    const QStringList lines = refused.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << refused.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("DXF Parse Error"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("line number 6 too long"))) << lines[0].toStdString();
    EXPECT_FALSE(exists(QStringLiteral("long.vlojson")));
    EXPECT_EQ(bytes(QStringLiteral("long.dxf")), before);
}

// A DXF file of a header and no entity is an empty drawing: it converts to an empty picture of
// its page, not to an error.
TEST_F(Cli, AnEmptyDxfDrawingConvertsToAnEmptyPage)
{
    writeFile(QStringLiteral("empty.dxf"), QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                                                      "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    for (const char *type : {"png", "pdf", "svg"}) {
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QString::fromLatin1(type), QStringLiteral("empty.dxf")});
        EXPECT_EQ(result.status, 0) << type << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << type << ": " << result.err.toStdString();
        EXPECT_TRUE(exists(QStringLiteral("empty.") + QString::fromLatin1(type))) << type;
    }
    const QImage page(path(QStringLiteral("empty.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), 100);
    EXPECT_GT(page.height(), 100);
    EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() / 2), QColor(Qt::white));
}

// A DXF file cut short (no "EOF", its last record cut off) converts with what was read: the
// output is written, one line on standard error names the file and where it ends, and the run
// ends with status 1, whatever the output type; the complete file converts quietly.
TEST_F(Cli, ACutShortDxfIsWrittenFromWhatWasReadAndSaysSo)
{
    const QByteArray whole("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n"
                           "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n20\n"
                           "0\nLINE\n8\n0\n10\n0\n20\n50\n11\n100\n21\n0\n0\nENDSEC\n0\nEOF\n");
    writeFile(QStringLiteral("whole.dxf"), whole);
    writeFile(QStringLiteral("cut.dxf"), whole.left(whole.indexOf("0\nLINE\n8\n0\n10\n0\n20\n50") + 20));
    for (const char *type : {"png", "vlojson", "vlodoc", "svg"}) {
        SCOPED_TRACE(type);
        const QString word = QString::fromLatin1(type);
        const CliResult complete = run({QStringLiteral("-C"), QStringLiteral("-t"), word, QStringLiteral("whole.dxf")});
        EXPECT_EQ(complete.status, 0) << complete.err.toStdString();
        EXPECT_TRUE(complete.err.isEmpty()) << complete.err.toStdString();
        const CliResult cut = run({QStringLiteral("-C"), QStringLiteral("-t"), word, QStringLiteral("cut.dxf")});
        EXPECT_EQ(cut.status, 1) << cut.err.toStdString();
        const QStringList lines = cut.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << cut.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("cut.dxf: written in part: "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("\u201Ccut.dxf\u201D ends at line 44"))) << lines[0].toStdString();
        EXPECT_TRUE(exists(QStringLiteral("cut.") + word));
    }
    // What was read is drawn: the first line and the circle.
    const QString dump = dumpOf(QStringLiteral("cut.vlojson"), FileTypeCode::NativeJSON);
    EXPECT_TRUE(dump.contains(QStringLiteral("CLVCircle"))) << dump.toStdString();
}

// A DXF output that its file refuses (a full disk; here a file-size limit) names the file's
// reason, not a failure to prepare the drawing.
TEST_F(Cli, ADxfOutputTheFileRefusesNamesTheFilesReason)
{
    ASSERT_TRUE(QFile::copy(test::testDataPath(QStringLiteral("../../formats/data/export.vlodoc")), path(QStringLiteral("e.vlodoc"))));
    const CliResult refused = runProgram(QStringLiteral("sh"),
                                         {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 8 && \"$0\" -C -t dxf e.vlodoc"),
                                          program_});
    EXPECT_EQ(refused.status, 1) << refused.err.toStdString();
    EXPECT_TRUE(refused.logged(QStringLiteral("e.vlodoc: not converted, nothing written: File Save Error (e.dxf: ")))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.logged(QStringLiteral("failed to prepare"))) << refused.err.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("e.dxf")));
}

// A turned rectangle whose shade runs from red on the left to blue on the right, flipped across
// and saved, converts to a PNG with the blue on the left: the fill turned with the shape.
TEST_F(Cli, AFlippedTurnedShapeTakesItsGradientAcrossIntoThePng)
{
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        auto document = std::make_shared<CLVDocument>();
        auto box = std::make_shared<CLVRotatedRect>();
        box->setCenterRotatedRect({150, 100});
        box->setWidthRotatedRect(200);
        box->setHeightRotatedRect(80);
        box->setAngleRotatedRect(radiansFromDegrees(20));
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        style.setDrawsLine(false);
        box->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
        auto shade = std::make_shared<CLVMutableGradientFill>();
        shade->setGradientFillType(GradientFillType::Shade);
        shade->setStartGradientColor(Color::srgb(1, 0, 0));
        shade->setEndGradientColor(Color::srgb(0, 0, 1));
        shade->setGradientAngle(0);
        box->setGradientFill(shade);
        box->bezCreate();
        document->layers().front()->insertGraphic(box, kNotFound);
        if (flipped)
            (void)box->flipWithFlipSpec(1);
        const QString name = flipped ? QStringLiteral("flipped") : QStringLiteral("plain");
        CLVError error;
        ASSERT_TRUE(document->writeSafelyToURL(path(name + QStringLiteral(".vlojson")), typeNameForFileType(FileTypeCode::NativeJSON), &error))
            << error.failureReason().toStdString();
        const CliResult result = run({QStringLiteral("-C"), QStringLiteral("-t"), QStringLiteral("png"), name + QStringLiteral(".vlojson")});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QImage png = QImage(path(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(png.isNull());
        // The shape's ink along the middle row, sampled a fifth in from either end.
        const int row = png.height() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < png.width(); ++x) {
            const QRgb seen = png.pixel(x, row);
            if (qAlpha(seen) > 200 && (qRed(seen) > 40 || qBlue(seen) > 40) && !(qRed(seen) > 200 && qBlue(seen) > 200)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        ASSERT_GT(last - first, 50) << png.width() << "x" << png.height();
        const QRgb left = png.pixel(first + (last - first) / 5, row);
        const QRgb right = png.pixel(last - (last - first) / 5, row);
        if (flipped) {
            EXPECT_GT(qBlue(left), qRed(left) + 60);
            EXPECT_GT(qRed(right), qBlue(right) + 60);
        } else {
            EXPECT_GT(qRed(left), qBlue(left) + 60);
            EXPECT_GT(qBlue(right), qRed(right) + 60);
        }
    }
}
