# The web site's asset build (tools/web) is Python run by Debian's /usr/bin/python3, which has
# fontTools, brotli, numpy and PIL: its unit tests, and one whole build checked end to end.
if(EMSCRIPTEN OR NOT TARGET gensound)
  return()
endif()
set(GH_SYSTEM_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Debian's python3-* modules")
add_test(NAME WebAssets.unit
  COMMAND ${GH_SYSTEM_PYTHON} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/web_assets -p "test_[!b]*.py")
add_test(NAME WebAssets.build
  COMMAND ${GH_SYSTEM_PYTHON} -m unittest discover -s ${CMAKE_SOURCE_DIR}/tests/web_assets -p "test_build.py")
set_tests_properties(WebAssets.build PROPERTIES ENVIRONMENT "GH_GENSOUND=$<TARGET_FILE:gensound>")
