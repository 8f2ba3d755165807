# The SDL2 desktop front end, built when SDL2 and its companions are installed, with the
# build-time asset pipeline: sprite SVGs rasterised at their own size and at twice it, the
# synthesised sounds, and the fonts, all laid out in <build>/assets beside the program.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  # The game links no more than SDL and libpng: every library linked is loaded and bound at
  # each start. SDL's font library (with FreeType, HarfBuzz and GLib) is loaded by the game
  # itself while its window opens (src/app/sdl/font_library.cpp): only its header is used here.
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2 libpng)
  pkg_check_modules(GH_TTF SDL2_ttf)
  # The tests and benchmarks also read and write pictures through SDL_image.
  pkg_check_modules(GH_SDL_IMAGE IMPORTED_TARGET SDL2_image)
endif()
if(NOT SDL2_FOUND OR NOT GH_TTF_FOUND)
  message(STATUS "SDL2, SDL2_ttf or libpng not found: the desktop front end is not built")
  return()
endif()

# --- assets -------------------------------------------------------------------------------
set(GH_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
set(GH_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder holding the game's fonts")
find_program(GH_RSVG_CONVERT rsvg-convert)
# Pictures are made this many times their size in the play area (sprites/), so they stay sharp
# up to a window that shows the play area that much larger, and at their own size
# (sprites-1x/), which a window at most 480 x 800 uses as it is. The game makes each picture
# once at the window's own scale from the nearest of them that is large enough. 2 covers a
# high-density laptop; 3 suits a tall window on a 4K screen but takes longer to load.
set(GH_SPRITE_ZOOM 2 CACHE STRING "Rasterising zoom of the sprites")
set(GH_ASSET_FILES)

file(GLOB GH_SPRITE_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
# The desktop's own pictures (assets/sprites/desktop: tips worded for the mouse) take the place
# of the phone's pictures of the same names; the game draws them by the same names.
file(GLOB GH_DESKTOP_SPRITE_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/desktop/*.svg)
if(GH_RSVG_CONVERT)
  file(MAKE_DIRECTORY ${GH_ASSETS_OUT}/sprites ${GH_ASSETS_OUT}/sprites-1x)
  foreach(svg ${GH_SPRITE_SVGS})
    get_filename_component(name ${svg} NAME_WE)
    if(EXISTS ${CMAKE_SOURCE_DIR}/assets/sprites/desktop/${name}.svg)
      set(svg ${CMAKE_SOURCE_DIR}/assets/sprites/desktop/${name}.svg)
    endif()
    set(png ${GH_ASSETS_OUT}/sprites/${name}.png)
    set(png1x ${GH_ASSETS_OUT}/sprites-1x/${name}.png)
    add_custom_command(OUTPUT ${png} ${png1x}
      COMMAND ${GH_RSVG_CONVERT} -z ${GH_SPRITE_ZOOM} -o ${png} ${svg}
      COMMAND ${GH_RSVG_CONVERT} -z 1 -o ${png1x} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising sprite ${name}"
      VERBATIM)
    list(APPEND GH_ASSET_FILES ${png} ${png1x})
  endforeach()
else()
  message(WARNING "rsvg-convert (librsvg2-bin) not found: sprites will show as placeholders")
endif()

file(STRINGS ${GH_MANIFEST} GH_SOUND_LINES REGEX "^sound[ \t]")
set(GH_SOUND_FILES)
foreach(line ${GH_SOUND_LINES})
  string(REGEX REPLACE "^sound[ \t]+([^ \t]+).*" "\\1" name "${line}")
  list(APPEND GH_SOUND_FILES ${GH_ASSETS_OUT}/sounds/${name}.wav)
endforeach()
if(GH_SOUND_FILES)
  add_custom_command(OUTPUT ${GH_SOUND_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GH_ASSETS_OUT}/sounds
    COMMAND gensound ${GH_ASSETS_OUT}/sounds
    DEPENDS gensound
    COMMENT "Synthesising the game's sounds"
    VERBATIM)
  list(APPEND GH_ASSET_FILES ${GH_SOUND_FILES})
endif()

file(STRINGS ${GH_MANIFEST} GH_FONT_LINES REGEX "^font[ \t]")
set(GH_FONT_FILES)
foreach(line ${GH_FONT_LINES})
  string(REGEX REPLACE "^font[ \t]+[^ \t]+[ \t]+([^ \t]+).*" "\\1" file "${line}")
  list(FIND GH_FONT_FILES ${file} seen)
  if(NOT seen EQUAL -1)
    continue()
  endif()
  list(APPEND GH_FONT_FILES ${file})
  if(EXISTS ${GH_FONT_DIR}/${file})
    add_custom_command(OUTPUT ${GH_ASSETS_OUT}/fonts/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GH_ASSETS_OUT}/fonts
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GH_FONT_DIR}/${file}
              ${GH_ASSETS_OUT}/fonts/${file}
      DEPENDS ${GH_FONT_DIR}/${file}
      VERBATIM)
    list(APPEND GH_ASSET_FILES ${GH_ASSETS_OUT}/fonts/${file})
  else()
    message(WARNING "font ${file} not found in ${GH_FONT_DIR} (Debian: fonts-dejavu-core)")
  endif()
endforeach()

add_custom_target(ghosthunt-assets ALL DEPENDS ${GH_ASSET_FILES})

# --- the front end --------------------------------------------------------------------------
file(GLOB GH_SDL_SOURCES CONFIGURE_DEPENDS src/app/sdl/*.cpp)
list(REMOVE_ITEM GH_SDL_SOURCES ${CMAKE_SOURCE_DIR}/src/app/sdl/main.cpp)
if(NOT GH_SDL_SOURCES)
  return()
endif()
add_library(ghdesktop STATIC ${GH_SDL_SOURCES})
target_include_directories(ghdesktop PUBLIC ${GH_LAYERS}/desktop)
# The front-end layer and SDL. The headless player is linked for the screenshot mode alone (a
# script played without a window, then its last frame painted): only that file sees its headers.
target_link_libraries(ghdesktop PUBLIC ghfrontend PkgConfig::SDL2 ${CMAKE_DL_LIBS}
                      PRIVATE $<LINK_ONLY:ghsim>)
target_include_directories(ghdesktop SYSTEM PUBLIC ${GH_TTF_INCLUDE_DIRS})
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/sdl/font_library.cpp PROPERTIES
  COMPILE_DEFINITIONS GH_TTF_LIBRARY="${GH_TTF_LIBDIR}/libSDL2_ttf-2.0.so.0")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/sdl/screenshot_mode.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${GH_LAYERS}/sim)

add_executable(ghosthunt src/app/sdl/main.cpp)
target_link_libraries(ghosthunt PRIVATE ghdesktop)
set_target_properties(ghosthunt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(ghosthunt ghosthunt-assets)

# --- its tests --------------------------------------------------------------------------------
find_package(GTest QUIET)
file(GLOB GH_DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS tests/desktop/*.cpp)
if(GTest_FOUND AND GH_DESKTOP_TEST_SOURCES)
  include(GoogleTest)
  enable_testing()
  add_executable(ghosthunt-desktop-tests ${GH_DESKTOP_TEST_SOURCES})
  target_include_directories(ghosthunt-desktop-tests PRIVATE tests)
  # The tests play recorded hunts in the headless player beside the desktop's.
  target_link_libraries(ghosthunt-desktop-tests PRIVATE ghdesktop ghsim PkgConfig::GH_SDL_IMAGE
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(ghosthunt-desktop-tests PRIVATE
    GH_ASSETS_OUT="${GH_ASSETS_OUT}" GH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(ghosthunt-desktop-tests ghosthunt-assets)
  gtest_discover_tests(ghosthunt-desktop-tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()
# The game started as a player starts it, in a real window on a virtual display (Xvfb). Not
# under the sanitizers: the system's GL and X libraries keep allocations at exit that the leak
# checker would report as the game's.
if(NOT GH_SANITIZE)
  add_test(NAME Desktop.command_line
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/command_line_test.sh $<TARGET_FILE:ghosthunt>)
  set_tests_properties(Desktop.command_line PROPERTIES TIMEOUT 120)
  # A session played in that window and its replay in the simulator make the same sound calls.
  add_test(NAME Desktop.sound_calls
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/sound_calls_test.sh $<TARGET_FILE:ghosthunt>
            $<TARGET_FILE:ghosthunt-sim>)
  set_tests_properties(Desktop.sound_calls PROPERTIES TIMEOUT 120)
endif()

# --- its benchmarks -----------------------------------------------------------------------------
find_package(benchmark QUIET)
if(benchmark_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/bench/desktop/render_bench.cpp)
  add_executable(ghosthunt-desktop-bench bench/desktop/render_bench.cpp)
  target_link_libraries(ghosthunt-desktop-bench PRIVATE ghdesktop ghsim PkgConfig::GH_SDL_IMAGE
                        benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(ghosthunt-desktop-bench PRIVATE GH_ASSETS_OUT="${GH_ASSETS_OUT}")
  add_dependencies(ghosthunt-desktop-bench ghosthunt-assets)
endif()
# The figures bench/run prints: whole-hunt frame costs and render calls, start-up and memory in
# a window, and the whole-hunt screens that show the renderer's picture unchanged.
foreach(figures frame-figures session-figures hunt-screens)
  string(REPLACE "-" "_" source ${figures})
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/bench/desktop/${source}.cpp)
    continue()
  endif()
  add_executable(ghosthunt-${figures} bench/desktop/${source}.cpp bench/desktop/render_calls.cpp)
  target_link_libraries(ghosthunt-${figures} PRIVATE ghdesktop ghsim PkgConfig::GH_SDL_IMAGE
                        ${CMAKE_DL_LIBS})
  target_compile_definitions(ghosthunt-${figures} PRIVATE GH_ASSETS_OUT="${GH_ASSETS_OUT}")
  add_dependencies(ghosthunt-${figures} ghosthunt-assets)
endforeach()
# The floors those figures stand beside: a minimal program in a window the game's size, and
# the watch on the X screen that times start-up to the first pixels shown.
add_executable(ghosthunt-floor-window bench/desktop/floor_window.cpp src/app/sdl/loop_clock.cpp)
target_include_directories(ghosthunt-floor-window PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ghosthunt-floor-window PRIVATE PkgConfig::SDL2)
pkg_check_modules(GH_X11 IMPORTED_TARGET x11)
if(GH_X11_FOUND)
  add_executable(ghosthunt-first-pixels bench/desktop/first_pixels.cpp)
  target_link_libraries(ghosthunt-first-pixels PRIVATE PkgConfig::GH_X11)
endif()
