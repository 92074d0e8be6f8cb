# One static library per src/ folder. Each library exports a single include root holding only
# its own folder, so "#include "platform/CLVBezierPath.h"" works exactly where the library (or a
# library above it) is linked, and a layering mistake fails to compile.
function(velloran_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  endif()
  if(sources)
    add_library(velloran_${name} STATIC ${sources} ${headers})
    set(scope PUBLIC)
  else()
    # A folder that holds only headers so far.
    add_library(velloran_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(velloran_${name} ${scope} ${root})
  target_link_libraries(velloran_${name} ${scope} ${ARG_LINKS})
  target_compile_definitions(velloran_${name} ${scope} QT_NO_KEYWORDS)
  if(sources)
    velloran_precompiled_headers(velloran_${name} LIBRARY)
    velloran_unity_build(velloran_${name})
  endif()
  add_library(velloran::${name} ALIAS velloran_${name})
endfunction()

# A library of some rooms (subfolders) of one src/ folder, for a folder that holds more than one
# library: its include root links only those rooms, as "<folder>/<room>", so the sources include
# "model/path/CLVBezier.h" as ever, and a room that includes one of a library it does not link
# fails to compile, as between libraries. The owner of each room is recorded for the header checks.
function(velloran_room_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "ROOMS;LINKS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root}/${ARG_FOLDER})
  set(sources)
  set(headers)
  foreach(room IN LISTS ARG_ROOMS)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${room})
    file(GLOB_RECURSE room_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB_RECURSE room_headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND sources ${room_sources})
    list(APPEND headers ${room_headers})
    if(NOT EXISTS ${root}/${ARG_FOLDER}/${room})
      file(CREATE_LINK ${folder} ${root}/${ARG_FOLDER}/${room} SYMBOLIC)
    endif()
    set_property(GLOBAL PROPERTY VELLORAN_ROOM_OWNER_${ARG_FOLDER}/${room} ${name})
  endforeach()
  add_library(velloran_${name} STATIC ${sources} ${headers})
  target_include_directories(velloran_${name} PUBLIC ${root})
  target_link_libraries(velloran_${name} PUBLIC ${ARG_LINKS})
  target_compile_definitions(velloran_${name} PUBLIC QT_NO_KEYWORDS)
  velloran_precompiled_headers(velloran_${name} LIBRARY)
  velloran_unity_build(velloran_${name})
  add_library(velloran::${name} ALIAS velloran_${name})
endfunction()

# A target's files compiled in batches, each batch one translation unit: the headers a batch's
# files share are read once for all of them, which is most of what a file of ours costs. Sixteen
# files a batch cost a fifth less than eight; more would leave too few batches to keep every core
# busy on a large machine. GCC takes a file it reaches through an #include for a header, and
# warns about a private struct of a class that holds a type of the file's anonymous namespace; in
# a batch that is no fault.
set(VELLORAN_UNITY_BATCH_SIZE 16 CACHE STRING "Files of a unity batch")
function(velloran_unity_build target)
  if(NOT VELLORAN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELLORAN_UNITY_BATCH_SIZE})
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Test code is compiled lighter than the product it tests: -Og optimises without reordering what
# a debugger shows and -g1 keeps the line tables a failure's backtrace needs, which halves the
# tests' compile time and quarters their objects. The libraries under test keep the build type's
# flags, so the tests still check the optimised code that ships. Every test target and the shared
# precompiled header must agree on these (GCC refuses a header built with other options).
set(VELLORAN_TEST_OPTIMIZATION "-Og;-g1" CACHE STRING
    "Compile options of the test executables in optimised builds (empty: the build type's own)")
function(velloran_test_compile_options target)
  if(VELLORAN_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE
        "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${VELLORAN_TEST_OPTIMIZATION}>")
  endif()
endfunction()

# Qt Test without the two definitions it hands every user, QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR: they name the clone's folders, so every test that linked Qt Test missed
# the compiler cache in every other clone. Our tests find their data at run time instead.
function(velloran_qt_test_target)
  if(TARGET velloran_qt_test OR NOT TARGET Qt6::Test)
    return()
  endif()
  add_library(velloran_qt_test INTERFACE)
  target_link_libraries(velloran_qt_test INTERFACE $<LINK_ONLY:Qt6::Test>)
  target_include_directories(velloran_qt_test SYSTEM INTERFACE
      $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(velloran_qt_test INTERFACE QT_TESTLIB_LIB)
endfunction()

# The tests and benchmarks take the program's code from one shared library, linked once from the
# libraries' own objects (velloran_code), instead of each executable carrying a static copy of
# several hundred megabytes. They still link the static libraries they test, after it: those give
# the executable its include roots, so a test includes only what its library may, and since the
# shared library already defines every symbol, the linker takes no member of them. The installed
# program links the static libraries as before, so what ships is unchanged.
#
#   velloran_shared_code(TARGETS...)   once, after the libraries exist
#   velloran_link_shared_code(target)  on an executable, before its own libraries
function(velloran_shared_code)
  set(archives)
  foreach(library IN LISTS ARGN)
    list(APPEND archives $<TARGET_FILE:${library}>)
  endforeach()
  set(source ${CMAKE_BINARY_DIR}/velloran_code.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
       "// The program's code for the tests and benchmarks, linked whole: cmake/VelloranTargets.cmake.\n")
  add_library(velloran_code SHARED ${source})
  # Every member of every library, then the libraries once more as ordinary items, which adds
  # what they link (Qt, zlib, ...) and the build order; the second time the linker takes nothing.
  target_link_libraries(velloran_code PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${ARGN})
  set_target_properties(velloran_code PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

function(velloran_link_shared_code target)
  if(TARGET velloran_code)
    target_link_libraries(${target} PRIVATE velloran_code)
  endif()
endfunction()

# One GoogleTest executable per tests/ folder, registered with CTest. WIDGETS gives it the main()
# that makes a QApplication, for tests of widgets, windows, menus and dialogs. The main is
# compiled with the executable's own include roots, so that it registers the model's kinds
# exactly where the executable links them. STATIC links the static libraries alone, as the
# program does, for the tests of what the linker keeps.
function(velloran_test folder)
  cmake_parse_arguments(ARG "WIDGETS;STATIC" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(ARG_WIDGETS)
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/support/widgets/WidgetsTestMain.cpp)
    list(APPEND ARG_LINKS Qt6::Widgets)
  else()
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  endif()
  velloran_qt_test_target()
  list(TRANSFORM ARG_LINKS REPLACE "^Qt6::Test$" velloran_qt_test)
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE velloran_test_support)
  if(NOT ARG_STATIC)
    velloran_link_shared_code(test_${folder})
  endif()
  target_link_libraries(test_${folder} PRIVATE ${ARG_LINKS})
  velloran_test_compile_options(test_${folder})
  velloran_precompiled_headers(test_${folder} TEST)
  velloran_unity_build(test_${folder})
  # The fixture and resource folders are found at run time, never compiled in: a compile
  # command that names an absolute path misses the compiler cache in every other clone. CTest
  # names them; links beside the executable serve a test binary started by hand.
  set(data ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data)
  if(EXISTS ${data} AND NOT EXISTS ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}.data)
    file(CREATE_LINK ${data} ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}.data SYMBOLIC)
  endif()
  if(NOT EXISTS ${CMAKE_CURRENT_BINARY_DIR}/resources)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${CMAKE_CURRENT_BINARY_DIR}/resources SYMBOLIC)
  endif()
  add_test(NAME ${folder} COMMAND test_${folder})
  set_tests_properties(${folder} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELLORAN_RESOURCES=${CMAKE_SOURCE_DIR}/resources;VELLORAN_TEST_DATA=${data}"
      TIMEOUT 900)
endfunction()

# A target whose units are only checked, never run or linked: each is compiled with -fsyntax-only
# (no optimiser, no code, no debug info) through cmake/syntax-only.sh, which leaves an empty
# object for ninja. Parsing is then the whole cost.
function(velloran_syntax_only target)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "sh;${CMAKE_SOURCE_DIR}/cmake/syntax-only.sh;${VELLORAN_LAUNCHER}")
  target_compile_options(${target} PRIVATE -O0 -g0)
endfunction()
