# The browser build's settings and dependencies, for `emcmake cmake` with
# -DTUNWEL_FREETYPE_PREFIX=<FreeType built by tools/site/freetype>. There is
# no fontconfig (the site carries its fonts, found in TUNWEL_FONT_FOLDER of
# the program's file system), no PNG encoding, no Boost, no sockets and no
# threads; nlohmann's JSON is header-only and taken from the machine alone.
set(TUNWEL_BROWSER ON)
set(TUNWEL_WEB OFF)
set(TUNWEL_FONT_FOLDER /fonts)

if(NOT TUNWEL_FREETYPE_PREFIX)
  message(FATAL_ERROR "the browser build needs -DTUNWEL_FREETYPE_PREFIX (tools/site/freetype)")
endif()
find_package(freetype CONFIG REQUIRED PATHS ${TUNWEL_FREETYPE_PREFIX} NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
add_library(Freetype::Freetype ALIAS freetype)

# Only nlohmann's own folder: the machine's other headers are not for WebAssembly.
find_path(nlohmann_dir nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${nlohmann_dir}/nlohmann ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${json_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_headers)
