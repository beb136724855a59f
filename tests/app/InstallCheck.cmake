# Installs the build into a fresh prefix and runs the installed game headless from elsewhere: it
# must find its assets in the install tree and start cleanly.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "install failed: ${err}")
endif()
foreach(installed bin/tumbletap share/applications/tumbletap.desktop share/tumbletap/assets/Resources/LevelsConfig.json)
    if(NOT EXISTS ${prefix}/${installed})
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()
file(WRITE ${WORK_DIR}/quit.json "[{\"wait\": 0.5}, {\"quit\": true}]")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TUMBLETAP_ASSETS
        ${prefix}/bin/tumbletap --headless --no-analytics --data-dir ${WORK_DIR}/data --script ${WORK_DIR}/quit.json
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${status}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "scene 0")
    message(FATAL_ERROR "the installed game did not start:\n${out}\n${err}")
endif()
if(err MATCHES "no resource")
    message(FATAL_ERROR "the installed game misses assets:\n${err}")
endif()
