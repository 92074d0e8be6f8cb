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

# The program that answers conversions and thumbnails is position independent, and its vtables and
# tables of pointers need some 170,000 relative relocations at every start: as DT_RELR, packed
# (a bitmap of the places to move rather than a record of 24 bytes each), the loader reads a
# twentieth of the room for them. lld writes them with the version glibc asks of such a program
# from its 15th release and GNU ld from 2.38; where the chosen linker cannot, the program alone is
# linked by GNU ld (some seconds more for that one link). Without either, nothing changes.
#
#   velloran_pack_relative_relocations(target)
set(velloran_pack_relr "LINKER:-z,pack-relative-relocs")
# The checks link without the options above: the chosen linker is named to the first. A linker
# that does not know the option only warns, hence the fatal warnings.
set(velloran_chosen_linker)
if(VELLORAN_LINKER AND VELLORAN_LINKER_WORKS_${VELLORAN_LINKER})
  set(velloran_chosen_linker -fuse-ld=${VELLORAN_LINKER})
endif()
check_linker_flag(CXX "${velloran_chosen_linker};LINKER:-z,pack-relative-relocs,--fatal-warnings"
                  VELLORAN_LINKER_${VELLORAN_LINKER}_PACKS_RELR)
if(NOT VELLORAN_LINKER_${VELLORAN_LINKER}_PACKS_RELR)
  check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs,--fatal-warnings" VELLORAN_BFD_PACKS_RELR)
endif()
function(velloran_pack_relative_relocations target)
  if(VELLORAN_LINKER_${VELLORAN_LINKER}_PACKS_RELR)
    target_link_options(${target} PRIVATE ${velloran_pack_relr})
  elseif(VELLORAN_BFD_PACKS_RELR)
    target_link_options(${target} PRIVATE -fuse-ld=bfd ${velloran_pack_relr})
  endif()
endfunction()
