# The browser build (Debian's emscripten): what differs from the native configuration.
#
# - nlohmann-json is seen through a folder of the build tree that holds only its headers (a link to
#   the system's): adding /usr/include itself would hide emscripten's own C library.
# - No tests, benchmarks, desktop window or libcurl: the browser has its own window and fetch.
# - The host tools the page needs are built for the build machine, with its own compiler, in a build
#   of their own (cmake/host-tools): the sound generator, whose clips the page plays, and the art
#   checker, which looks at every picture the page ships.

set(TUMBLETAP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TUMBLETAP_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(TUMBLETAP_BUILD_DESKTOP OFF CACHE BOOL "" FORCE)
set(TUMBLETAP_WITH_CURL OFF CACHE BOOL "" FORCE)

set(json_root ${CMAKE_BINARY_DIR}/web-include)
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json is missing (Debian's nlohmann-json3-dev); scripts/web.sh installs it")
endif()
file(MAKE_DIRECTORY ${json_root})
file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_root})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Exceptions are on in every file of the game (the JSON reader and the standard library use them),
# as WebAssembly's own exceptions: a call that may throw is a plain call, not a trip through a
# JavaScript wrapper, so the module is smaller (1.49 -> 1.22 MB) and its playouts faster. Every
# browser the game supports has them. emscripten needs the switch at compile and at link time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang's unused-private-field has no g++ counterpart, so the native builds, which every change is
# checked with, cannot keep the code clean of it; it is a tidiness finding, not a fault.
add_compile_options(-Wno-unused-private-field)

include(ExternalProject)
set(TUMBLETAP_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(TUMBLETAP_HOST_CXX "c++" CACHE STRING "The build machine's C++ compiler, for the host tools")
set(host_args -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${TUMBLETAP_HOST_CXX}
    -DTUMBLETAP_TOOLS_DIR=${PROJECT_SOURCE_DIR}/tools)
if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND host_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
ExternalProject_Add(tumbletap_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
    BINARY_DIR ${TUMBLETAP_HOST_TOOLS_DIR}
    CMAKE_ARGS ${host_args}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
