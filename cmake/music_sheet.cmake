# One music sheet's measures, after zog-listen rendered NAME as heard into WAV:
#   cmake -DLOUDNESS=... -DSOX=... -DNAME=... -DWAV=... -DTXT=... -DPNG=... -P music_sheet.cmake
# TXT gets the block's loudness (zog-loudness), and PNG sox's spectrogram titled with it.
execute_process(COMMAND ${LOUDNESS} ${WAV} OUTPUT_VARIABLE loudness
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zog-loudness ${WAV} failed")
endif()
file(WRITE ${TXT} "${NAME}: ${loudness}\n")
if(SOX)
    execute_process(COMMAND ${SOX} ${WAV} -n spectrogram -t "${NAME}, as heard: ${loudness}"
        -x 1600 -y 513 -o ${PNG} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "sox could not draw ${PNG}")
    endif()
endif()
