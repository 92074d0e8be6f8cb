# Every fuzz target as name:entry function (tests/fuzz/entries/FuzzEntries.h lists the same).
set(velloran_fuzz_targets
  json:fuzzJsonReader
  plist:fuzzPropertyList
  plist_stream:fuzzPropertyListStream
  typedstream:fuzzTypedstream
  svgpath:fuzzSvgPathData
  strings:fuzzStringsTable
  gzip:fuzzGzip
  base64:fuzzBase64
  datauri:fuzzDataURI
  fontmapset:fuzzFontMapSet
  document_json:fuzzDocumentJSON
  document_plist:fuzzDocumentPropertyList
  keyed_text:fuzzKeyedText
  typedstream_text:fuzzTypedstreamText
  svg:fuzzSvg
)
