# Fails when man cannot format the page or warns about it:
#   cmake -DMAN=... -DPAGE=... -P man_page_test.cmake
execute_process(COMMAND ${MAN} --warnings -l ${PAGE} RESULT_VARIABLE status
    OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT page MATCHES "ZOG!\\.HI")
    message(FATAL_ERROR "man -l ${PAGE} (status ${status}):\n${warnings}")
endif()
