# Runs one fuzz target for a fixed number of runs from its seeds, in a work folder emptied first, so
# each ctest run costs the same and nothing is written into the seed corpus of the repository.
#   cmake -DFUZZER=... -DRUNS=... -DSEEDS=... -DDICT=... -DWORK=... -P RunFuzzer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
execute_process(
    COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=65536 -rss_limit_mb=2048 -timeout=20 -dict=${DICT}
        -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${status}); the input is in ${WORK}/artifacts")
endif()
