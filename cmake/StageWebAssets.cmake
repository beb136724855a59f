# cmake -DSOURCE=assets -DSOUNDS=wav-folder -DDEST=stage -DLAME=lame -DICONS=page-folder -DRSVG=rsvg-convert
#       -DMUSIC=page/sounds/music.mp3 -P StageWebAssets.cmake
# The files packed into the browser build's /assets: the game's assets without the desktop's own
# (its launcher entry, the window icon), and the generated sounds as MP3, which every current
# browser decodes and which keeps the download small (the music alone is about 1.8 MB as WAV).
# The music goes to MUSIC, beside the page, not into the package: the page fetches it once the
# menu is up (WebGlue.js's lateSounds), so the first start does not wait for a quarter of the package.
# The page's icons are rendered from the game's icon art at the sizes phones ask for.
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry ${entries})
    if(NOT entry STREQUAL "desktop" AND NOT entry STREQUAL "icon")
        file(COPY ${SOURCE}/${entry} DESTINATION ${DEST})
    endif()
endforeach()

file(MAKE_DIRECTORY ${DEST}/sounds)
file(GLOB clips ${SOUNDS}/*.wav)
if(NOT clips)
    message(FATAL_ERROR "No sounds in ${SOUNDS}: the sound generator did not run")
endif()
foreach(clip ${clips})
    get_filename_component(name ${clip} NAME_WE)
    set(mp3 ${DEST}/sounds/${name}.mp3)
    if(name STREQUAL "music")
        get_filename_component(folder ${MUSIC} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        set(mp3 ${MUSIC})
    endif()
    # Mono, 44.1 kHz; the music and the longer clips at 64 kbit/s, which is plenty for synthesized sound.
    execute_process(COMMAND ${LAME} --silent -m m -b 64 ${clip} ${mp3}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lame could not encode ${clip}")
    endif()
endforeach()

file(MAKE_DIRECTORY ${ICONS})
# 32 px is the tab's icon, the only one a first visit asks for; the larger ones are for installing.
foreach(size 32 180 192 512)
    execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${ICONS}/icon-${size}.png ${SOURCE}/icon/tumbletap.svg
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rsvg-convert could not render the icon at ${size} px")
    endif()
endforeach()
# The maskable icon keeps the art inside the middle 80 %, on the icon's own background colour.
execute_process(COMMAND ${RSVG} -w 410 -h 410 --page-width 512 --page-height 512 --left 51 --top 51
                        --background-color "#1A5163" -o ${ICONS}/icon-maskable-512.png ${SOURCE}/icon/tumbletap.svg
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not render the maskable icon")
endif()
