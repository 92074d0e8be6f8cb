// The native reader operation: what each kind of bad file gives, and the operation queue's
// waiting and cancelling.
#include "foundation/JsonWriter.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace velloran {
namespace {

// About the least that the drawing checks accept: a version stamp that counts as readable and a
// list with one layer. Tests that need a refusal start from this and change one thing.
PlistDictionary smallDrawing()
{
    PlistDictionary layer;
    layer.insert(QStringLiteral("LayerName"), PlistValue::string(QStringLiteral("Paper")));
    PlistArray layers;
    layers.append(layer);
    PlistDictionary drawing;
    drawing.insert(QStringLiteral("AAAA_CLVDocumentVersion"), PlistValue::string(QStringLiteral("11.1.0 : Flat")));
    drawing.insert(QStringLiteral("CLVLayersList"), layers);
    return drawing;
}

QByteArray jsonBytes(const PlistDictionary &dictionary)
{
    QByteArray bytes;
    // A failed write is recorded but does not stop the caller, since the ASSERT macros cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(jsonDataWithDictionary(dictionary, bytes));
    return bytes;
}

// Holds the results by value, because the operation they come from ends with readNative.
struct ReadResult {
    std::optional<PlistDictionary> dictionary;
    CLVError error;
    std::uint64_t size = 0;
};

ReadResult readNative(FileTypeCode code, std::optional<QByteArray> bytes)
{
    // No value gives a wrapper without contents, while an empty byte array gives a file of zero
    // bytes. The two are separate rows in the table of bad files.
    DocFileWrapper wrapper = bytes ? DocFileWrapper::withContents(*bytes) : DocFileWrapper();
    auto op = makeDocReaderOperation({code, wrapper, QString(), 0, 0});
    // The operation is in no queue, so this wait is what runs it. The results mean something only
    // afterwards.
    op->waitUntilFinished();
    return {op->docDict(), op->docDictionaryError(), op->docFileSize()};
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : name_(name) { setenv(name, value, 1); }
    // Removes the variable instead of putting an earlier value back, so two of these for the same
    // name must not be nested.
    ~ScopedEnv() { unsetenv(name_); }

private:
    const char *name_;
};

TEST(DocumentReadOperation, NativeFormsReadTheSameDrawing)
{
    const PlistDictionary drawing = smallDrawing();
    const struct {
        const char *name;
        FileTypeCode code;
        QByteArray bytes;
    } rows[] = {
        {"xml", FileTypeCode::NativeXML, plistToData(drawing, PlistFormat::Xml)},
        {"binary", FileTypeCode::NativeBinary, plistToData(drawing, PlistFormat::Binary)},
        {"binary code holding xml", FileTypeCode::NativeBinary, plistToData(drawing, PlistFormat::Xml)},
        {"json", FileTypeCode::NativeJSON, jsonBytes(drawing)},
        {"binary library", FileTypeCode::LibraryBinary, plistToData(drawing, PlistFormat::Binary)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The operation is made here and not through readNative because it must still be alive
        // when the bytes are checked for sharing. The request is a temporary, so after this line
        // only the operation could still hold the row's buffer.
        auto op = makeDocReaderOperation({row.code, DocFileWrapper::withContents(row.bytes), QString(), 0, 0});
        op->waitUntilFinished();
        EXPECT_TRUE(op->docDictionaryError().isNull()) << op->docDictionaryError().description().toStdString();
        ASSERT_TRUE(op->docDict());
        EXPECT_EQ(*op->docDict(), drawing);
        // The size is still known after the contents have been let go.
        EXPECT_EQ(op->docFileSize(), std::uint64_t(row.bytes.size()));
        // The finished operation keeps the drawing, not the file: the bytes would only add their
        // size to the open's peak while the drawing is built.
        EXPECT_TRUE(row.bytes.isDetached());
    }
}

TEST(DocumentReadOperation, BadFilesGiveTheirErrorAndNoDictionary)
{
    PlistDictionary oldDrawing = smallDrawing();
    oldDrawing.insert(QStringLiteral("AAAA_CLVDocumentVersion"), PlistValue::string(QStringLiteral("8.3.1")));
    PlistArray topArray;
    topArray.append(PlistValue::string(QStringLiteral("x")));
    // The whole text is good JSON; the truncated row takes its first half.
    const QByteArray json = jsonBytes(smallDrawing());

    const struct {
        const char *name;
        FileTypeCode code;
        std::optional<QByteArray> bytes;
        CLVErrorCode expected;
        // Null where only the code is compared and the wording is left open.
        const char *description;
    } rows[] = {
        {"no contents", FileTypeCode::NativeXML, std::nullopt, CLVErrorCode::FileRead, "File Read Error"},
        {"old version", FileTypeCode::NativeXML, plistToData(oldDrawing, PlistFormat::Xml),
         CLVErrorCode::NewVersionFormat, "New Version Format."},
        {"array at the top (xml)", FileTypeCode::NativeXML, plistToData(topArray, PlistFormat::Xml),
         CLVErrorCode::NewVersionFormat, "New Version Format."},
        {"array at the top (binary)", FileTypeCode::NativeBinary, plistToData(topArray, PlistFormat::Binary),
         CLVErrorCode::NewVersionFormat, "New Version Format."},
        {"string at the top", FileTypeCode::NativeXML,
         plistToData(PlistValue::string(QStringLiteral("drawing")), PlistFormat::Xml), CLVErrorCode::NewVersionFormat,
         "New Version Format."},
        {"two bytes of json", FileTypeCode::NativeJSON, QByteArray("{}"), CLVErrorCode::NewVersionFormat,
         "New Version Format."},
        {"truncated json", FileTypeCode::NativeJSON, json.left(json.size() / 2), CLVErrorCode::JSON, nullptr},
        {"json array", FileTypeCode::NativeJSON, QByteArray("[1, 2, 3]"), CLVErrorCode::JSON, nullptr},
        {"garbage as xml", FileTypeCode::NativeXML, QByteArray("not a property list"), CLVErrorCode::FileRead, nullptr},
        {"empty binary", FileTypeCode::NativeBinary, QByteArray(), CLVErrorCode::FileRead, nullptr},
    };
    // An empty JSON object is refused although a dictionary without a stamp passes
    // isReadableDocumentVersion, so that row covers a check other than the version. An array at
    // the top gives the version error as a property list but the JSON error as JSON.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ReadResult result = readNative(row.code, row.bytes);
        EXPECT_FALSE(result.dictionary);
        EXPECT_EQ(result.error.code(), row.expected);
        if (row.description) {
            EXPECT_EQ(result.error.description(), QString::fromLatin1(row.description));
        }
    }
}

TEST(DocumentReadOperation, ReadableDocumentVersions)
{
    // The rule is not a lowest number: "3.2" and "9.0.0 : Mobile Friendly" are readable while
    // "10.0" is not. An empty stamp is refused, although having no stamp at all is accepted.
    const struct {
        const char *version; // null: no stamp
        bool readable;
    } rows[] = {
        {nullptr, true},  {"11.1.0 : Flat", true}, {"9.0.0 : Mobile Friendly", true}, {"3.2", true},
        {"J1", true},     {"Velloran 2001 v0", true}, {"10.0", false},            {"8.3.1", false},
        {"", false},      {"1", false},             {"2.0", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version ? row.version : "(none)");
        PlistDictionary dictionary;
        if (row.version)
            dictionary.insert(QStringLiteral("AAAA_CLVDocumentVersion"), PlistValue::string(QString::fromUtf8(row.version)));
        EXPECT_EQ(isReadableDocumentVersion(dictionary), row.readable);
    }
}

TEST(DocumentReadOperation, MemoryLimitRefusesFilesAboveAThird)
{
    const std::uint64_t megabyte = 1048576;
    {
        // The variable counts megabytes of 1,048,576 bytes. The inner scope ends its life before
        // the limit without it is read below.
        ScopedEnv limit(kDocMemoryLimitVariable, "3");
        EXPECT_EQ(docMemoryLimitBytes(), 3 * megabyte);

        // A third of 3 MB is exactly one megabyte: that still reads, one byte more does not.
        QByteArray atLimit = plistToData(smallDrawing(), PlistFormat::Xml);
        // Spaces after the closing tag are still valid XML, so the file grows to exactly 1,048,576
        // bytes without changing what it holds.
        atLimit.append(QByteArray(qsizetype(megabyte) - atLimit.size(), ' '));
        const ReadResult fits = readNative(FileTypeCode::NativeXML, atLimit);
        EXPECT_TRUE(fits.dictionary);

        const ReadResult tooLarge = readNative(FileTypeCode::NativeXML, atLimit + ' ');
        EXPECT_FALSE(tooLarge.dictionary);
        EXPECT_EQ(tooLarge.error.code(), CLVErrorCode::DrawingTooLarge);
        // A refused file still reports its full size, here 1,048,577 bytes.
        EXPECT_EQ(tooLarge.size, megabyte + 1);
        EXPECT_TRUE(tooLarge.error.failureReason().contains(QStringLiteral("MB"))) << tooLarge.error.failureReason().toStdString();
    }
    // The variable is unset again at this point, so this is the limit used without it. Zero, a
    // negative number and plain text must all fall back to the same value. "-4" matters because an
    // unsigned conversion could turn it into a huge number.
    const std::uint64_t physical = docMemoryLimitBytes();
    for (const char *ignored : {"0", "-4", "lots"}) {
        SCOPED_TRACE(ignored);
        ScopedEnv limit(kDocMemoryLimitVariable, ignored);
        EXPECT_EQ(docMemoryLimitBytes(), physical);
    }
    // Megabytes that would overflow the byte count saturate instead of wrapping to a small limit.
    ScopedEnv huge(kDocMemoryLimitVariable, "99999999999999999999");
    // The text is about 1.0e20 and the largest 64-bit value about 1.8e19, so the overflow already
    // happens while the number is read, before it is multiplied by 1,048,576.
    EXPECT_EQ(docMemoryLimitBytes(), std::numeric_limits<std::uint64_t>::max());
}

TEST(DocumentReadOperation, LibraryReaderSkipsTheDrawingChecks)
{
    PlistDictionary library = smallDrawing();
    // A stamp outside the readable ones, which the library reader must pass through unchanged
    // along with the rest of the dictionary.
    library.insert(QStringLiteral("AAAA_CLVDocumentVersion"), PlistValue::string(QStringLiteral("8.0")));
    auto op = makeDocReaderOperation({FileTypeCode::LibraryJSON, DocFileWrapper::withContents(jsonBytes(library)), {}, 0, 0});
    op->waitUntilFinished();
    ASSERT_TRUE(op->docDict());
    EXPECT_EQ(*op->docDict(), library);
}

TEST(DocumentReadOperation, ForeignCodesNeedARegisteredReader)
{
    const DocReaderRequest request{FileTypeCode::PNG, DocFileWrapper::withContents("png"), {}, 7, 0};
    // Without a registered factory the answer is a null pointer and not an operation that fails
    // later, so callers have to test for it.
    EXPECT_EQ(makeDocReaderOperation(request), nullptr);
    EXPECT_EQ(makeDocReaderOperation({FileTypeCode::CSV, {}, {}, 0, 0}), nullptr);

    std::uint32_t taggedWith = 0;
    // The factory captures a local by reference, so it must not stay registered after this test.
    // It receives the request as given, and the tag 7 proves that.
    registerDocReaderFactory(FileTypeCode::PNG, [&](const DocReaderRequest &r) {
        taggedWith = r.nextGraphicTag;
        return std::make_shared<CLVLibOperation>(r.fileType, r.fileWrapper, r.fileURL, r.applicationPresentationOptions);
    });
    EXPECT_NE(makeDocReaderOperation(request), nullptr);
    EXPECT_EQ(taggedWith, 7u);
    // An empty factory takes the entry out again; the next line shows the code is back to having
    // no reader.
    registerDocReaderFactory(FileTypeCode::PNG, {});
    EXPECT_EQ(makeDocReaderOperation(request), nullptr);
}

TEST(DocumentReadOperation, FileSizeComesFromTheFileWhenNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing-with-a-long-name.vlodoc"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();
    // The wrapper is empty and the operation never runs, so the size can only come from the file
    // at the path. A folder at the path counts as 0 bytes.
    CLVDocDictOperation fromUrl(FileTypeCode::NativeXML, DocFileWrapper(), path, 0);
    EXPECT_EQ(fromUrl.docFileSize(), 1234u);
    CLVDocDictOperation fromFolder(FileTypeCode::NativeXML, DocFileWrapper(), dir.path(), 0);
    EXPECT_EQ(fromFolder.docFileSize(), 0u);

    // The second argument is the most bytes to read, and a file of exactly that size is still
    // read.
    const DocFileWrapper regular = DocFileWrapper::withPath(path, 1234);
    ASSERT_TRUE(regular.regularFileContents());
    EXPECT_EQ(regular.regularFileContents()->size(), 1234);
    EXPECT_EQ(regular.fileSize(), std::optional<std::uint64_t>(1234));
    const DocFileWrapper folder = DocFileWrapper::withPath(dir.path(), 1234);
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_FALSE(folder.regularFileContents());
    // A path with nothing there gives a wrapper that is neither a file nor a folder.
    const DocFileWrapper missing = DocFileWrapper::withPath(dir.filePath(QStringLiteral("none")), 1234);
    EXPECT_FALSE(missing.isRegularFile() || missing.isDirectory());
    // Nothing to read gives the file read error.
    CLVDocDictOperation reader(FileTypeCode::NativeXML, folder, dir.path(), 0);
    reader.waitUntilFinished();
    EXPECT_EQ(reader.docDictionaryError().code(), CLVErrorCode::FileRead);

    // One byte over the limit is not read, and reads as too large.
    const DocFileWrapper over = DocFileWrapper::withPath(path, 1233);
    EXPECT_FALSE(over.isRegularFile());
    EXPECT_TRUE(over.exceededLimit());
    CLVDocDictOperation overReader(FileTypeCode::NativeXML, over, path, 0);
    overReader.waitUntilFinished();
    // The operation keeps "over the limit" apart from "cannot be read": the folder above gave
    // FileRead, this gives DrawingTooLarge.
    EXPECT_EQ(overReader.docDictionaryError().code(), CLVErrorCode::DrawingTooLarge);
}

TEST(DocumentReadOperation, OnlyRegularFilesAreRead)
{
    // A device named through a link, and a FIFO with no writer: both refused at once (the FIFO
    // would block the open, /dev/zero would grow to the limit), with the reason.
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("zero.vlodoc"));
    // Going through a link means the check has to look at the target, not at the name or the link
    // itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString fifo = dir.filePath(QStringLiteral("fifo.vlodoc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto &[path, reason] : {std::pair{zero, QStringLiteral("It is a device, not a regular file.")},
                                       std::pair{fifo, QStringLiteral("It is a pipe (FIFO), not a regular file.")}}) {
        const DocFileWrapper wrapper = DocFileWrapper::withPath(path, 1u << 20);
        EXPECT_FALSE(wrapper.isRegularFile() || wrapper.isDirectory());
        EXPECT_EQ(wrapper.readFailure(), reason);
        CLVDocDictOperation reader(FileTypeCode::NativeXML, wrapper, path, 0);
        reader.waitUntilFinished();
        EXPECT_EQ(reader.docDictionaryError().code(), CLVErrorCode::FileRead);
        // The reason found by the wrapper is carried into the operation's error word for word, so
        // the two texts must match.
        EXPECT_EQ(reader.docDictionaryError().failureReason(), reason);
    }
}

TEST(DocumentReadOperation, CancelDropsTheResult)
{
    auto op = makeDocReaderOperation(
        {FileTypeCode::NativeJSON, DocFileWrapper::withContents(jsonBytes(smallDrawing())), QStringLiteral("/x/y.json"), 0, 0});
    op->waitUntilFinished();
    // Makes sure there was a result to drop; without this the check after cancel would also pass
    // for a read that had failed.
    ASSERT_TRUE(op->docDict());
    // Cancelling after the end clears both the dictionary and the file path.
    op->cancel();
    EXPECT_FALSE(op->docDict());
    EXPECT_TRUE(op->opFileURL().isEmpty());

    // Cancelled before it ran: it finishes without reading.
    auto early = makeDocReaderOperation({FileTypeCode::NativeXML, {}, {}, 0, 0});
    early->cancel();
    early->waitUntilFinished();
    EXPECT_TRUE(early->isFinished());
    // This request has no contents and would have given FileRead if it had run, so the null error
    // shows that nothing was read.
    EXPECT_TRUE(early->docDictionaryError().isNull());
}

// An operation that blocks until released, to see the queue's order and waits.
class GateOperation : public DocOperation {
public:
    // A null gate means no blocking, and a null order means nothing is recorded. When an order is
    // given its mutex must be given too. The operation owns none of these, so they have to outlive
    // it.
    explicit GateOperation(std::atomic<bool> *gate, std::vector<int> *order = nullptr, std::mutex *orderMutex = nullptr,
                           int id = 0)
        : gate_(gate), order_(order), orderMutex_(orderMutex), id_(id)
    {
    }

protected:
    void main() override
    {
        while (gate_ && !gate_->load())
            std::this_thread::yield();
        if (order_) {
            // Entries can come from a worker or from a thread that runs the operation while
            // waiting for it, hence the lock.
            std::lock_guard lock(*orderMutex_);
            order_->push_back(id_);
        }
    }

private:
    std::atomic<bool> *gate_;
    std::vector<int> *order_;
    std::mutex *orderMutex_;
    int id_;
};

TEST(DocumentReadOperation, QueueRunsHigherPrioritiesFirstAndWaitsWithoutWorkers)
{
    DocOperationQueue queue;
    // With a single worker the operations finish one after another, so the recorded order can be
    // compared exactly.
    queue.setMaxConcurrentOperationCount(1);
    std::atomic<bool> gate{false};
    auto blocker = std::make_shared<GateOperation>(&gate);
    queue.addOperation(blocker);
    // The blocker must hold the worker before the others are added. Otherwise the worker could
    // take the VeryHigh operation first and the gate would hold nothing back.
    while (!blocker->isExecuting())
        std::this_thread::yield();

    std::vector<int> order;
    std::mutex orderMutex;
    std::vector<std::shared_ptr<DocOperation>> ops;
    // The position is also the id that gets recorded: 0 is Normal, 1 is VeryHigh and 2 is High.
    const QueuePriority priorities[] = {QueuePriority::Normal, QueuePriority::VeryHigh, QueuePriority::High};
    for (int i = 0; i < 3; ++i) {
        auto op = std::make_shared<GateOperation>(nullptr, &order, &orderMutex, i);
        op->setQueuePriority(priorities[i]);
        ops.push_back(op);
    }
    queue.addOperations(ops);

    // The only worker is busy: waiting for the normal one runs it on this thread at once.
    ops[0]->waitUntilFinished();
    EXPECT_TRUE(ops[0]->isFinished());
    // Opened only after the wait above has returned. If that wait relied on the worker, the test
    // would hang there.
    gate = true;
    // Everything must be done before the test ends: the gate, the order and its mutex were
    // declared after the queue and are destroyed before it. It also lets the order be read below
    // without the lock.
    queue.waitUntilAllOperationsAreFinished();
    // 0 comes first in spite of the lowest priority because the waiting thread ran it. The freed
    // worker then takes VeryHigh (1) before High (2).
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto &op : ops)
        EXPECT_TRUE(op->isFinished());
}

} // namespace
} // namespace velloran
