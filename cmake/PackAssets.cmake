# cmake -DPACKAGER=file_packager -DSOURCE=stage -DDATA=page/tumbletap.data -DLOADER=loader.js -P PackAssets.cmake
# Packs the staged assets into the page's data package (mounted at /assets) and writes its loader,
# which the module is linked with (--pre-js). Run from the build folder: DATA is named as given.
# The package depends only on what is packed, so an unchanged tree built again keeps the page's
# version and the browser's copies: the files go in sorted by path (not in the folder's listing
# order), and the packager's random package id is replaced by a digest of the package.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)
set(preload "")
foreach(file ${files})
    list(APPEND preload "${SOURCE}/${file}@/assets/${file}")
endforeach()
set(draft ${LOADER}.draft)
execute_process(COMMAND ${PACKAGER} ${DATA} --from-emcc --export-name=Module --no-node --preload ${preload}
                        --js-output=${draft}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The file packager could not pack ${SOURCE}")
endif()
file(READ ${draft} loader)
file(REMOVE ${draft})
file(SHA256 ${DATA} digest)
string(REGEX REPLACE "\"package_uuid\": *\"[^\"]*\"" "\"package_uuid\": \"${digest}\"" stable "${loader}")
if(stable STREQUAL loader)
    message(FATAL_ERROR "The packager's loader has no package_uuid to replace")
endif()
# Written only when it changed, so an unchanged package does not relink the module.
set(old "")
if(EXISTS ${LOADER})
    file(READ ${LOADER} old)
endif()
if(NOT old STREQUAL stable)
    file(WRITE ${LOADER} "${stable}")
endif()
