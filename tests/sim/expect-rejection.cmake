# Runs tumbletap-sim with ARGUMENTS ("|"-separated) in WORK and expects exit status 2 with ERROR in
# its standard error.
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${SIM} ${arguments} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "expected exit status 2, got ${status}\n${out}${err}")
endif()
string(FIND "${err}" "${ERROR}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${ERROR}\" in the error output, got:\n${err}")
endif()
