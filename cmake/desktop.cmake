# What an installed zog brings to a desktop: the launcher, the icons drawn from
# the craft, the man page, the AppStream metadata and its screenshot.
include(GNUInstallDirs)
set(ZOG_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/data/desktop)
set(ZOG_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
# The screenshot is taken in it, maybe before the icons are drawn there.
file(MAKE_DIRECTORY ${ZOG_DESKTOP_DIR})
# Player 1's craft, the first pedal frame: its rotor reads best as an icon.
set(ZOG_ICON_SPRITE 218)
# Where the screenshot goes; Debian keeps a game's data in share/games/.
set(ZOG_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zog CACHE STRING "zog's own data, under the prefix")

add_custom_command(
    OUTPUT ${ZOG_DESKTOP_DIR}/icons/256x256/apps/zog.png
    COMMAND zog-icons --sprites ${ZOG_CONTENT_DIR}/sprites.bin
        --palette ${ZOG_CONTENT_DIR}/palette.bin --sprite ${ZOG_ICON_SPRITE}
        --output ${ZOG_DESKTOP_DIR}/icons
    DEPENDS zog-icons ${ZOG_CONTENT_DIR}/sprites.bin ${ZOG_CONTENT_DIR}/palette.bin
    COMMENT "Drawing the icons"
    VERBATIM)
add_custom_command(
    OUTPUT ${ZOG_DESKTOP_DIR}/screenshot.png
    # The screenshot key's picture at 1280x960, the screen at 4:3 as a window shows it.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZOG_DESKTOP_DIR}/shot
    COMMAND zog --headless --warp 1 --shot-scale 4 --home ${ZOG_DESKTOP_DIR}/shot
        --script ${ZOG_DESKTOP_SOURCE}/screenshot.script
    COMMAND ${CMAKE_COMMAND} -E rename ${ZOG_DESKTOP_DIR}/shot/zog-0001.png
        ${ZOG_DESKTOP_DIR}/screenshot.png
    DEPENDS zog ${ZOG_DESKTOP_SOURCE}/screenshot.script
    WORKING_DIRECTORY ${ZOG_DESKTOP_DIR}
    COMMENT "Taking the screenshot"
    VERBATIM)
add_custom_target(desktop ALL DEPENDS ${ZOG_DESKTOP_DIR}/icons/256x256/apps/zog.png
    ${ZOG_DESKTOP_DIR}/screenshot.png)

install(TARGETS zog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZOG_DESKTOP_SOURCE}/zog.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ZOG_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ZOG_DESKTOP_SOURCE}/zog.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZOG_DESKTOP_SOURCE}/io.github.zog.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZOG_DESKTOP_DIR}/screenshot.png DESTINATION ${ZOG_INSTALL_DATADIR})
