# The web preset's toolchain: Debian's emscripten, whose tools run node scripts that need
# Debian's node modules. Every compile and link goes through `env NODE_PATH=...`, so a plain
# `cmake --build build/web` works as well as the preset (which sets it for configuring).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs CACHE STRING "" FORCE)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs CACHE STRING "" FORCE)
