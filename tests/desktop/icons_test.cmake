# Runs zog-icons on the built sprite set and checks that each size is an RGBA
# PNG of its size, in the icon theme's layout:
#   cmake -DICONS=... -DSPRITES=... -DPALETTE=... -DSPRITE=... -DOUT=... -P icons_test.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ICONS} --sprites ${SPRITES} --palette ${PALETTE} --sprite ${SPRITE}
    --output ${OUT} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zog-icons failed (${status}): ${errors}")
endif()
foreach(size 16 32 48 64 128 256)
    set(png ${OUT}/${size}x${size}/apps/zog.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "no ${png}")
    endif()
    # The header: width and height as 32-bit big-endian, 8 bits, colour type 6.
    file(READ ${png} header OFFSET 16 LIMIT 10 HEX)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${side}" 2 -1 side)
    string(LENGTH "${side}" digits)
    while(digits LESS 8)
        string(PREPEND side "0")
        math(EXPR digits "${digits} + 1")
    endwhile()
    if(NOT header STREQUAL "${side}${side}0806")
        message(FATAL_ERROR "${png}: header ${header}, not a ${size} x ${size} RGBA picture")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
