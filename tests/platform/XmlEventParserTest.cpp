// The XML event parser over documents longer than the pieces it feeds expat: every event comes
// whole and in order across the piece edges, and a fault far into the file keeps its line.
#include "platform/HeapGrowth.h"
#include "platform/XmlEventParser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

// Collects element names with their attribute and the text runs, as one line of text each.
class XmlPiecesRecorder final : public XmlEventHandler {
public:
    bool startElement(std::string_view name, XmlAttributes &attributes) override
    {
        events.append("<").append(name);
        for (const XmlAttribute &attribute : attributes)
            events.append(" ").append(attribute.name).append("=").append(attribute.value);
        events.append("\n");
        return true;
    }
    bool endElement(std::string_view name) override
    {
        events.append("</").append(name).append("\n");
        return true;
    }
    bool characters(std::string_view text) override
    {
        events.append("text ").append(text).append("\n");
        return true;
    }
    bool comment(std::string_view) override { return true; }
    bool cdata(std::string_view text) override
    {
        events.append("cdata ").append(std::to_string(text.size())).append("\n");
        return true;
    }
    std::string events;
};

// About 2 MB: many pieces' worth of elements with long attributes and text, one CDATA block
// longer than a piece, each element on its own line.
std::string xmlPiecesDocument(std::string &expectedEvents)
{
    std::string document = "<doc>\n";
    expectedEvents = "<doc\ntext \n\n";
    const std::string cdata(700 * 1024, 'c');
    document += "<![CDATA[" + cdata + "]]>";
    expectedEvents += "cdata " + std::to_string(cdata.size()) + "\n";
    for (int k = 0; k < 20000; ++k) {
        const std::string value = "value-" + std::to_string(k) + std::string(k % 61, 'v');
        const std::string text = "text " + std::to_string(k) + std::string(k % 37, 't');
        document += "<e a=\"" + value + "\">" + text + "</e>\n";
        expectedEvents += "<e a=" + value + "\ntext " + text + "\n</e\ntext \n\n";
    }
    document += "</doc>";
    expectedEvents += "</doc\n";
    return document;
}

TEST(XmlEventParserTest, LongDocumentReadsWholeAcrossPieces)
{
    std::string expected;
    const std::string document = xmlPiecesDocument(expected);
    XmlPiecesRecorder recorder;
    XmlEventParser parser(recorder);
    ASSERT_TRUE(parser.parse(document));
    // Compared in full: a piece edge that cut an event would show as a split or lost line.
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(parser.lineNumber(), 20002);
}

TEST(XmlEventParserTest, FaultFarIntoLongDocumentKeepsItsLine)
{
    std::string expected;
    std::string document = xmlPiecesDocument(expected);
    // A bare ampersand on the line of the element 15000 (line 15002), well past the first piece.
    const std::size_t at = document.find("<e a=\"value-15000");
    ASSERT_NE(at, std::string::npos);
    document.insert(at, "& ");
    XmlPiecesRecorder recorder;
    XmlEventParser parser(recorder);
    EXPECT_FALSE(parser.parse(document));
    EXPECT_FALSE(parser.errorText().empty());
    EXPECT_EQ(parser.lineNumber(), 15002);
    EXPECT_FALSE(parser.stoppedByHandler());
}

// Whether the system gives large pages on request; else the advice has nothing to show.
bool heapLargePagesOnRequest()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(setting, line);
    return line.find("[never]") == std::string::npos && !line.empty();
}

// Whether one of the heap's areas, as the system lists them, carries the large-page advice ("hg").
// An area's first line starts with its address range; its other lines with a key ending in ':'.
bool heapHasLargePageAdvice()
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inHeap = false;
    while (std::getline(maps, line)) {
        const std::string first = line.substr(0, line.find(' '));
        if (!first.empty() && first.back() != ':')
            inHeap = line.find("[heap]") != std::string::npos;
        else if (inHeap && first == "VmFlags:" && (line + " ").find(" hg ") != std::string::npos)
            return true;
    }
    return false;
}

// Whether the area holding the address, as the system lists it, carries the large-page advice.
bool areaHasLargePageAdvice(std::uintptr_t address)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inArea = false;
    while (std::getline(maps, line)) {
        const std::string first = line.substr(0, line.find(' '));
        if (!first.empty() && first.back() != ':') {
            const std::size_t dash = first.find('-');
            const std::uintptr_t start = std::stoull(first.substr(0, dash), nullptr, 16);
            const std::uintptr_t end = std::stoull(first.substr(dash + 1), nullptr, 16);
            inArea = address >= start && address < end;
        } else if (inArea && first == "VmFlags:") {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

TEST(HeapGrowthTest, OnlyAHeapGrownFarGetsLargePageAdvice)
{
    if (!heapLargePagesOnRequest())
        GTEST_SKIP() << "the system gives no large pages";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps no heap of the C library";
#endif
    tuneHeapForLargeDrawings();
    // Many small blocks (never pages of their own) grow the heap: first to well short of where the
    // advice starts, as a small drawing does (the heap reaches further than its blocks by the step
    // it grows in), then well past it. What counts is where the heap ends, not how much of it is
    // used: memory that earlier tests of this process freed is taken first, so the blocks go on
    // until the end has moved (at most four times the distance in blocks).
    constexpr std::size_t kBlock = 2000;
    std::vector<std::unique_ptr<char[]>> blocks;
    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const auto growEndBy = [&blocks, &heapEnd](std::size_t bytes) {
        const std::uintptr_t target = heapEnd() + bytes;
        for (std::size_t k = 0; heapEnd() < target && k < 4 * bytes / kBlock; ++k)
            blocks.push_back(std::make_unique<char[]>(kBlock));
        adviseLargePagesForHeapGrowth();
    };
    // Another thread's blocks come from an arena of its own, which gets the advice with the heap's.
    const auto threadArenaAdvised = [] {
        bool advised = false;
        std::thread([&advised] {
            const auto block = std::make_unique<char[]>(kBlock);
            adviseLargePagesForHeapGrowth();
            advised = areaHasLargePageAdvice(reinterpret_cast<std::uintptr_t>(block.get()));
        }).join();
        return advised;
    };
    growEndBy(kHeapLargePagesFromBytes / 4);
    EXPECT_FALSE(heapHasLargePageAdvice());
    EXPECT_FALSE(threadArenaAdvised());
    growEndBy(kHeapLargePagesFromBytes);
    EXPECT_TRUE(heapHasLargePageAdvice());
    EXPECT_TRUE(threadArenaAdvised());
}

} // namespace
