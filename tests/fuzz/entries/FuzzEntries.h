// The entry function of every fuzz target: bytes in, 0 out; a broken promise (a reader that
// accepts what its writer cannot write back, two routes that disagree) aborts, as a crash would.
// The libFuzzer executables call one each (FuzzMain.cpp); the replay runner (FuzzReplayMain.cpp)
// runs every stored seed and regression through one of them in an ordinary build. Both start
// with startFuzzTargets() and nothing else, so an entry that needs more fails in the replay too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>

namespace velloran::fuzz {

using FuzzEntry = int (*)(const std::uint8_t *data, std::size_t size);

struct FuzzTarget {
    // The target's name: its executable is fuzz_<name>, its seeds seeds/<name>/ and its
    // regressions regressions/<name>/.
    const char *name;
    FuzzEntry entry;
};

int fuzzJsonReader(const std::uint8_t *data, std::size_t size);
int fuzzPropertyList(const std::uint8_t *data, std::size_t size);
int fuzzPropertyListStream(const std::uint8_t *data, std::size_t size);
int fuzzTypedstream(const std::uint8_t *data, std::size_t size);
int fuzzSvgPathData(const std::uint8_t *data, std::size_t size);
int fuzzStringsTable(const std::uint8_t *data, std::size_t size);
int fuzzGzip(const std::uint8_t *data, std::size_t size);
int fuzzBase64(const std::uint8_t *data, std::size_t size);
int fuzzDataURI(const std::uint8_t *data, std::size_t size);
int fuzzFontMapSet(const std::uint8_t *data, std::size_t size);
int fuzzCharacterMaps(const std::uint8_t *data, std::size_t size);
int fuzzDocumentJSON(const std::uint8_t *data, std::size_t size);
int fuzzDocumentPropertyList(const std::uint8_t *data, std::size_t size);
int fuzzKeyedText(const std::uint8_t *data, std::size_t size);
int fuzzTypedstreamText(const std::uint8_t *data, std::size_t size);
int fuzzSvg(const std::uint8_t *data, std::size_t size);
int fuzzApiSpecs(const std::uint8_t *data, std::size_t size);
int fuzzApiRequests(const std::uint8_t *data, std::size_t size);
int fuzzSvgCss(const std::uint8_t *data, std::size_t size);
int fuzzImageDecode(const std::uint8_t *data, std::size_t size);
int fuzzImageData(const std::uint8_t *data, std::size_t size);
int fuzzColorList(const std::uint8_t *data, std::size_t size);
int fuzzArrowSpecs(const std::uint8_t *data, std::size_t size);
int fuzzBrushSpecs(const std::uint8_t *data, std::size_t size);
int fuzzDxf(const std::uint8_t *data, std::size_t size);
int fuzzDxfMText(const std::uint8_t *data, std::size_t size);
int fuzzImageGraphic(const std::uint8_t *data, std::size_t size);
int fuzzPdfImage(const std::uint8_t *data, std::size_t size);
int fuzzAlphaMask(const std::uint8_t *data, std::size_t size);
int fuzzPdfXObject(const std::uint8_t *data, std::size_t size);
int fuzzPdfFunction(const std::uint8_t *data, std::size_t size);
int fuzzPdfCMap(const std::uint8_t *data, std::size_t size);
int fuzzPdfPage(const std::uint8_t *data, std::size_t size);
// A PDF's page tree written again from its page objects when it leads to no page.
int fuzzPdfPageTree(const std::uint8_t *data, std::size_t size);
int fuzzLatexit(const std::uint8_t *data, std::size_t size);
int fuzzLayerPasteboard(const std::uint8_t *data, std::size_t size);
int fuzzTagTree(const std::uint8_t *data, std::size_t size);
int fuzzMatchTraits(const std::uint8_t *data, std::size_t size);
// The arrows palette's outline history file.
int fuzzArrowsHistory(const std::uint8_t *data, std::size_t size);
int fuzzNamedArrows(const std::uint8_t *data, std::size_t size);
int fuzzBezierPasteboard(const std::uint8_t *data, std::size_t size);
int fuzzLabelFormat(const std::uint8_t *data, std::size_t size);
// Rich text pasted or dropped from another program.
int fuzzRtf(const std::uint8_t *data, std::size_t size);
// The files of the readers that take a path, written into the process's own folder (FuzzFiles.h):
// library files, tool-set files, the stored themes, the settings store, the use-brush list and the
// saved brush path sets.
int fuzzLibraryFile(const std::uint8_t *data, std::size_t size);
int fuzzUserToolSet(const std::uint8_t *data, std::size_t size);
int fuzzUIThemes(const std::uint8_t *data, std::size_t size);
int fuzzUserDefaults(const std::uint8_t *data, std::size_t size);
int fuzzUseBrushes(const std::uint8_t *data, std::size_t size);
int fuzzBrushPathSets(const std::uint8_t *data, std::size_t size);

// What every entry may rely on, made once before the first input: the offscreen GUI application
// whose font database text is measured with, and which the main-thread work of the automation
// interface is queued to.
void startFuzzTargets();

// Every target, as FuzzTargets.cmake lists them.
[[nodiscard]] std::span<const FuzzTarget> fuzzTargets();

// The processor time this process has used, in milliseconds: the bound on how long an entry may
// take is on what it spends itself, which other processes of a busy machine do not stretch as they
// stretch the time on the wall.
[[nodiscard]] inline std::int64_t fuzzCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Prints what broke and the input, then aborts.
[[noreturn]] void fuzzFailure(const char *what, const char *data, std::size_t size);
// The same for an input held in a byte array (QByteArray, std::string).
template <class Bytes>
[[noreturn]] void fuzzFailure(const char *what, const Bytes &bytes)
{
    fuzzFailure(what, bytes.data(), std::size_t(bytes.size()));
}

} // namespace velloran::fuzz
