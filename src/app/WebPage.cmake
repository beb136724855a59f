# The browser build of the game (included by this folder's CMakeLists.txt under emscripten):
#   page/             what a web server serves: index.html, the service worker, the manifest and icons,
#                     the font, tumbletap.js/.wasm and tumbletap.data (the assets, packed at /assets
#                     by cmake/PackAssets.cmake), sounds/music.mp3 (fetched once the menu is up),
#                     and LevelsConfig.json, the levels the page downloads (a deployment may replace it)
#   bin/tumbletap-node.js   the headless game as a Node program, for comparing runs with the native one
set(page ${CMAKE_BINARY_DIR}/page)
set(web_assets ${CMAKE_BINARY_DIR}/web-assets)
set(web_stamp ${CMAKE_BINARY_DIR}/web-assets.stamp)
find_program(TUMBLETAP_LAME lame REQUIRED)
find_program(TUMBLETAP_RSVG rsvg-convert REQUIRED)

file(GLOB_RECURSE asset_files ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(
    OUTPUT ${web_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/assets
            -DSOUNDS=${TUMBLETAP_HOST_TOOLS_DIR}/generated-assets/sounds -DDEST=${web_assets}
            -DLAME=${TUMBLETAP_LAME} -DRSVG=${TUMBLETAP_RSVG} -DICONS=${page}/icons -DMUSIC=${page}/sounds/music.mp3
            -P ${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake
    COMMAND ${TUMBLETAP_HOST_TOOLS_DIR}/artcheck/tumbletap-artcheck ${web_assets}
            ${CMAKE_BINARY_DIR}/artcheck-contact-sheet.png
    COMMAND ${CMAKE_COMMAND} -E touch ${web_stamp}
    DEPENDS ${asset_files} ${PROJECT_SOURCE_DIR}/cmake/StageWebAssets.cmake tumbletap_host_tools
    COMMENT "Staging the page's assets (sounds as MP3, icons) and checking its pictures"
    VERBATIM)
# The data package and its loader, packed so that they depend only on the staged files.
set(web_package ${CMAKE_BINARY_DIR}/web-package.js)
find_program(TUMBLETAP_FILE_PACKAGER file_packager HINTS ${EMSCRIPTEN_ROOT_PATH}/tools REQUIRED)
add_custom_command(
    OUTPUT ${web_package} ${page}/tumbletap.data
    COMMAND ${CMAKE_COMMAND} -DPACKAGER=${TUMBLETAP_FILE_PACKAGER} -DSOURCE=${web_assets}
            -DDATA=page/tumbletap.data -DLOADER=${web_package} -P ${PROJECT_SOURCE_DIR}/cmake/PackAssets.cmake
    DEPENDS ${web_stamp} ${PROJECT_SOURCE_DIR}/cmake/PackAssets.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the page's assets"
    VERBATIM)
add_custom_target(tumbletap_web_assets DEPENDS ${web_stamp} ${web_package})

set(web_link_options
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

add_executable(tumbletap-web WebMain.cpp WebProbe.cpp)
target_link_libraries(tumbletap-web PRIVATE tumbletap_app tumbletap_web)
# FORCE_FILESYSTEM: the file system and what the package's loader calls, which --preload-file
# would have switched on.
target_link_options(tumbletap-web PRIVATE ${web_link_options} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    "SHELL:--pre-js ${web_package}" "SHELL:--post-js ${CMAKE_CURRENT_SOURCE_DIR}/web/probe.js")
set_target_properties(tumbletap-web PROPERTIES OUTPUT_NAME tumbletap SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${page} LINK_DEPENDS ${web_package})
add_dependencies(tumbletap-web tumbletap_web_assets)

# The page's own files, written after the module with the version of this build.
file(GLOB page_templates ${CMAKE_CURRENT_SOURCE_DIR}/web/*)
set(font /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
add_custom_command(TARGET tumbletap-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${page}/fonts/Comfortaa-Bold.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest ${page}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/Resources/LevelsConfig.json ${page}/
    COMMAND ${CMAKE_COMMAND} -DTEMPLATES=${CMAKE_CURRENT_SOURCE_DIR}/web -DPAGE=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/WritePage.cmake
    COMMENT "Writing the page and its offline copy's file list"
    VERBATIM)
set_property(TARGET tumbletap-web APPEND PROPERTY LINK_DEPENDS ${page_templates})

# The headless game under Node, on the machine's own files (NODERAWFS): the same sources as the
# native `tumbletap --headless`, so the two can be compared line by line.
add_executable(tumbletap-node Main.cpp)
target_link_libraries(tumbletap-node PRIVATE tumbletap_app tumbletap_headless)
target_link_options(tumbletap-node PRIVATE ${web_link_options} -sENVIRONMENT=node -sNODERAWFS=1)
set_target_properties(tumbletap-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
