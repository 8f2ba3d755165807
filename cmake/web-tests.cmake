# The web build's checks, run by `ctest --preset web` (scripts/web-core-tests.sh builds what
# they need first): every replay through the same check as the native build's, the core's maths
# digested to the same figures as the native build's, and the core's tests built for wasm.
enable_testing()
gh_add_replay_tests()
set(GH_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
  "The native build whose maths digest the web build's must equal")
add_test(NAME WebCore.maths_digest COMMAND ${CMAKE_COMMAND}
  "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DFIRST=$<TARGET_FILE:maths_digest>
  -DSECOND=${GH_NATIVE_BUILD}/test-tools/maths_digest
  -P ${CMAKE_SOURCE_DIR}/cmake/check_same_output.cmake)

# The core's unit and scenario tests built for wasm and run under Node: the same tests passing
# on both builds is the proof that the core behaves alike on both.
# Left out: the number shim's test (it compares with the standard library's floating-point
# from_chars/to_chars, which this libc++ lacks; maths_digest covers the shim instead), the
# records tests (crash and permission tests need processes and a POSIX file system) and the
# sound synthesiser's (a native tool).
if(NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  return()
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB_RECURSE GH_WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/scenario/*.cpp)
list(FILTER GH_WEB_TEST_SOURCES EXCLUDE REGEX "tests/unit/(records|sounds)/|number_text_test")
add_executable(ghosthunt-web-tests EXCLUDE_FROM_ALL ${GH_WEB_TEST_SOURCES})
target_include_directories(ghosthunt-web-tests PRIVATE tools tests)
target_link_libraries(ghosthunt-web-tests PRIVATE ghsim gtest gtest_main)
target_compile_definitions(ghosthunt-web-tests PRIVATE GTEST_HAS_PTHREAD=0
  GH_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GH_BINARY_DIR="${CMAKE_BINARY_DIR}")
# The tests catch the core's refusals (unknown kinds and rooms); the game itself never does.
target_compile_options(ghosthunt-web-tests PRIVATE -fexceptions)
target_link_options(ghosthunt-web-tests PRIVATE -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
add_test(NAME WebCore.unit_and_scenario COMMAND ghosthunt-web-tests)
