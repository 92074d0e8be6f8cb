# ccache set up so that a fresh clone in another folder hits the same cache: paths under the
# source root are rewritten relative to it, and neither debug info nor __FILE__ carries absolute
# source paths.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(VELLORAN_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELLORAN_LAUNCHER})
  add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=. -fdebug-prefix-map=${CMAKE_BINARY_DIR}=build)
  # Unity batches include their sources by absolute path, and __FILE__ (in every GoogleTest
  # assertion) would carry the clone's folder into the preprocessed text; map it away too.
  add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}=.)
  # With precompiled headers GCC must leave a mark in the preprocessed text naming the header it
  # read, or ccache cannot tell which one a compile used (pch_defines and time_macros above are
  # the other half of that).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
