# The web front end: the game's wasm and its JS loader, which scripts/build-web.sh lays out
# with the page, its scripts and the assets as the static site (build/web/site).
# Included from the emscripten build (the `web` preset).
# The page's pieces here; what every front end shares (the dumps for the page's test mode, the
# draw packing, the input edges, the clock) comes from the front-end layer.
set(GH_WEB_SOURCES
  src/app/web/host_calls.cpp
  src/app/web/web_game.cpp
  src/app/web/web_ports.cpp
  src/app/web/web_share.cpp)
add_executable(ghosthunt-web ${GH_WEB_SOURCES})
target_include_directories(ghosthunt-web PRIVATE ${GH_LAYERS}/web)
target_link_libraries(ghosthunt-web PRIVATE ghfrontend)
target_compile_options(ghosthunt-web PRIVATE -Oz)
set_target_properties(ghosthunt-web PROPERTIES
  OUTPUT_NAME ghosthunt
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web-code)
# An ES module the page imports; no file system (the records are a localStorage item), no eval
# (the page's Content-Security-Policy allows none), memory that grows with a hostile records
# text. The page reads the drawing straight out of the heap and hands strings in through
# malloc.
target_link_options(ghosthunt-web PRIVATE
  -Oz
  -sMODULARIZE=1
  -sEXPORT_ES6=1
  -sEXPORT_NAME=createGhostHunt
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0
  -sDYNAMIC_EXECUTION=0
  -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8)
