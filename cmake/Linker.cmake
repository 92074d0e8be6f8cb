# Links with LLVM's lld when it is installed: the test executables each carry a static copy of the
# libraries they test, and GNU ld spends several times as long writing them. Set VELLORAN_LINKER
# to "" for the compiler's default linker, or to another -fuse-ld= name (mold, gold).
include(CheckLinkerFlag)
find_program(VELLORAN_LLD ld.lld)
if(VELLORAN_LLD)
  set(velloran_default_linker lld)
else()
  set(velloran_default_linker "")
endif()
set(VELLORAN_LINKER ${velloran_default_linker} CACHE STRING "The linker, as -fuse-ld= names it")
if(VELLORAN_LINKER)
  check_linker_flag(CXX -fuse-ld=${VELLORAN_LINKER} VELLORAN_LINKER_WORKS_${VELLORAN_LINKER})
  if(VELLORAN_LINKER_WORKS_${VELLORAN_LINKER})
    add_link_options(-fuse-ld=${VELLORAN_LINKER})
  else()
    message(WARNING "-fuse-ld=${VELLORAN_LINKER} does not link here: using the default linker")
  endif()
endif()

# Static libraries as thin archives: each names its objects by their paths in the build folder
# instead of holding a second copy of them, which would double the libraries' share of the tree.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
