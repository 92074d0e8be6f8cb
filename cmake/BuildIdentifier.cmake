# The about window's version and build identifier. The identifier is the checkout's commit, read
# when CMake configures; a source tree that is no git checkout (an unpacked release) has none,
# and the window then keeps its own text. Only one small generated file carries them, so a new
# commit recompiles that file alone and every other object still hits the compiler cache.
function(velloran_build_info target)
  set(VELLORAN_BUILD_IDENTIFIER "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE commit RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
      set(VELLORAN_BUILD_IDENTIFIER ${commit})
    endif()
  endif()
  set(VELLORAN_BUILD_VERSION ${PROJECT_VERSION})
  set(generated ${CMAKE_BINARY_DIR}/generated/BuildInfo.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildInfo.cpp.in ${generated} @ONLY)
  add_library(velloran_buildinfo STATIC ${generated})
  target_link_libraries(velloran_buildinfo PRIVATE Qt6::Core)
  target_link_libraries(${target} PUBLIC velloran_buildinfo)
endfunction()
