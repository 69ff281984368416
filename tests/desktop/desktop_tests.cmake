# The launcher and the AppStream metadata as the desktop's own validators see
# them, where those are installed (`scripts/install-deps.sh desktop`); the man
# page as man reads it; and the icons that zog-icons draws from the built set.
find_program(ZOG_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(ZOG_APPSTREAMCLI appstreamcli)
find_program(ZOG_MAN man)
add_test(NAME Desktop.LauncherValidates
    COMMAND ${ZOG_DESKTOP_FILE_VALIDATE} ${ZOG_DESKTOP_SOURCE}/zog.desktop)
add_test(NAME Desktop.MetadataValidates COMMAND ${ZOG_APPSTREAMCLI} validate --no-net
    ${ZOG_DESKTOP_SOURCE}/io.github.zog.metainfo.xml)
add_test(NAME Desktop.ManPageReadsWithoutWarnings COMMAND ${CMAKE_COMMAND} -DMAN=${ZOG_MAN}
    -DPAGE=${ZOG_DESKTOP_SOURCE}/zog.6 -P ${CMAKE_SOURCE_DIR}/tests/desktop/man_page_test.cmake)
set_tests_properties(Desktop.LauncherValidates Desktop.MetadataValidates
    Desktop.ManPageReadsWithoutWarnings PROPERTIES LABELS unit)
# A validator that is not installed leaves its test disabled, not failed.
foreach(check LauncherValidates:DESKTOP_FILE_VALIDATE MetadataValidates:APPSTREAMCLI
        ManPageReadsWithoutWarnings:MAN)
    string(REPLACE ":" ";" check ${check})
    list(GET check 0 test)
    list(GET check 1 program)
    if(NOT ZOG_${program})
        set_tests_properties(Desktop.${test} PROPERTIES DISABLED TRUE)
    endif()
endforeach()
add_test(NAME Desktop.IconsAtEverySize COMMAND ${CMAKE_COMMAND} -DICONS=$<TARGET_FILE:zog-icons>
    -DSPRITES=${ZOG_CONTENT_DIR}/sprites.bin -DPALETTE=${ZOG_CONTENT_DIR}/palette.bin
    -DSPRITE=${ZOG_ICON_SPRITE} -DOUT=${CMAKE_BINARY_DIR}/icons-test
    -P ${CMAKE_SOURCE_DIR}/tests/desktop/icons_test.cmake)
set_tests_properties(Desktop.IconsAtEverySize PROPERTIES LABELS unit)
