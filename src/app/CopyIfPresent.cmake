# Copies a file or a directory when it exists; says so when it does not (a font package missing, or
# sounds not generated yet), without failing the build.
if(IS_DIRECTORY "${SOURCE}")
    file(COPY "${SOURCE}/" DESTINATION "${DEST}")
elseif(EXISTS "${SOURCE}")
    configure_file("${SOURCE}" "${DEST}" COPYONLY)
else()
    message(STATUS "not staged, missing: ${SOURCE}")
endif()
