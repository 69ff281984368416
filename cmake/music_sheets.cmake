# `make sheets`: every music and effect block rendered by zog-listen as a player hears it
# (the output stage at the default volume) to sheets/music/NAME.wav, its loudness in
# NAME.txt (all of them in loudness.txt) and sox's spectrogram beside it as NAME.png. The
# songs play one loop and two seconds of the next, the jingles at the game's 225; the wing
# beat loops three times.
set(ZOG_MUSIC_SHEETS_DIR ${ZOG_SHEETS_DIR}/music)
set(ZOG_MUSIC_RENDERS
    "menu_music|67"
    "finale_music|106"
    "level_music|110"
    "game_over_jingle|1.5|--effect 1 --volume 225"
    "level_intro_jingle|1.5|--effect 1 --volume 225"
    "effect_bird_call|1|--effect 1"
    "effect_bird_wings|1.5|--effect 0"
    "effect_dino_breath|2|--effect 1"
    "effect_bonus|1|--effect 1"
    "effect_stone_drop|0.6|--effect 1")
find_program(ZOG_SOX sox)
# They are measured with zog-loudness, which comes with the tests and the benchmarks.
if(NOT (ZOG_TESTS OR ZOG_BENCH))
    return()
endif()
set(ZOG_MUSIC_SHEET_FILES "")
foreach(entry ${ZOG_MUSIC_RENDERS})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 seconds)
    list(LENGTH fields n)
    set(mode "")
    if(n GREATER 2)
        list(GET fields 2 mode)
        separate_arguments(mode)
    endif()
    set(block ${ZOG_CONTENT_DIR}/music/${name}.adlx)
    set(wav ${ZOG_MUSIC_SHEETS_DIR}/${name}.wav)
    set(txt ${ZOG_MUSIC_SHEETS_DIR}/${name}.txt)
    set(outputs ${wav} ${txt})
    if(ZOG_SOX)
        list(APPEND outputs ${ZOG_MUSIC_SHEETS_DIR}/${name}.png)
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOG_MUSIC_SHEETS_DIR}
        COMMAND zog-listen --heard ${mode} ${block} ${seconds} ${wav}
        COMMAND ${CMAKE_COMMAND} -DLOUDNESS=$<TARGET_FILE:zog-loudness> -DSOX=${ZOG_SOX}
            -DNAME=${name} -DWAV=${wav} -DTXT=${txt} -DPNG=${ZOG_MUSIC_SHEETS_DIR}/${name}.png
            -P ${PROJECT_SOURCE_DIR}/cmake/music_sheet.cmake
        DEPENDS zog-listen zog-loudness ${block} ${PROJECT_SOURCE_DIR}/cmake/music_sheet.cmake
        COMMENT "Rendering the music ${name}"
        VERBATIM)
    list(APPEND ZOG_MUSIC_SHEET_FILES ${outputs})
    list(APPEND ZOG_MUSIC_LOUDNESS ${txt})
endforeach()
# Every block's loudness on one page.
add_custom_command(
    OUTPUT ${ZOG_MUSIC_SHEETS_DIR}/loudness.txt
    COMMAND ${CMAKE_COMMAND} -E cat ${ZOG_MUSIC_LOUDNESS} > ${ZOG_MUSIC_SHEETS_DIR}/loudness.txt
    DEPENDS ${ZOG_MUSIC_LOUDNESS}
    COMMENT "Collecting the music's loudness")
list(APPEND ZOG_MUSIC_SHEET_FILES ${ZOG_MUSIC_SHEETS_DIR}/loudness.txt)
add_custom_target(music-sheets DEPENDS ${ZOG_MUSIC_SHEET_FILES})
add_dependencies(sheets music-sheets)
