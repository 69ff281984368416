cmake_minimum_required(VERSION 3.20)
# Fails when a picture of the README's "How to play" is not the one the game
# draws now (a level, a sprite or the game changed since `make sheets`):
#   cmake -DZOG=... -DHOWTO=... -DSOURCE_DIR=... -DWORK=... -P howto_pictures_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(shot "flight;--warp;1" "team;--warp;80;--players;2")
    list(POP_FRONT shot name)
    execute_process(COMMAND ${ZOG} --headless --home ${WORK} ${shot}
        --script ${SOURCE_DIR}/data/howto/${name}.script
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "zog for ${name}: ${status} ${out}")
    endif()
    execute_process(COMMAND ${HOWTO} ${WORK}/${name}-named.png ${WORK}/${name}.png
        ${WORK}/${name}.json RESULT_VARIABLE status ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "zog-howto for ${name}: ${status} ${out}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}-named.png
        ${SOURCE_DIR}/docs/howto/${name}.png RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "docs/howto/${name}.png is not the picture the game draws now: "
            "run `make sheets` and commit docs/howto/")
    endif()
endforeach()
