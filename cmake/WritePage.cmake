# cmake -DTEMPLATES=src/app/web -DPAGE=build/web/page -P WritePage.cmake
# Writes the page's own files next to the module: index.html and the service worker with the build's
# version (a hash of every file of the page) and the list of files the worker caches when it installs.
file(GLOB_RECURSE built RELATIVE ${PAGE} ${PAGE}/*)
# build.txt is written below from this digest: the page never asks for it.
list(REMOVE_ITEM built index.html sw.js build.txt)
list(SORT built)
set(digest "")
foreach(file ${built} )
    file(SHA256 ${PAGE}/${file} hash)
    string(APPEND digest "${file}:${hash}\n")
endforeach()
foreach(template index.html sw.js manifest.webmanifest)
    file(SHA256 ${TEMPLATES}/${template} hash)
    string(APPEND digest "${template}:${hash}\n")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 BUILD)

# Files the page asks for with ?v=BUILD are cached under that address. The icons and the level
# studio's files are left to the worker's first use of them: on a first visit they would only hold up
# the game's own files, and a player may never open the studio.
set(versioned tumbletap.js tumbletap.wasm tumbletap.data fonts/Comfortaa-Bold.ttf sounds/music.mp3)
set(entries "\"./\"")
foreach(file ${built})
    list(FIND versioned ${file} index)
    if(file MATCHES "^icons/" OR file MATCHES "^(tumbletap-)?studio")
        continue()
    elseif(index GREATER -1)
        string(APPEND entries ", \"${file}?v=${BUILD}\"")
    else()
        string(APPEND entries ", \"${file}\"")
    endif()
endforeach()
set(FILES "${entries}")
configure_file(${TEMPLATES}/index.html ${PAGE}/index.html @ONLY)
configure_file(${TEMPLATES}/sw.js ${PAGE}/sw.js @ONLY)
file(WRITE ${PAGE}/build.txt "${BUILD}\n")
