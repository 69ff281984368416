# The game palette: data/palette.txt -> palette.bin (768 bytes).
set(ZOG_PALETTE_SOURCE ${CMAKE_SOURCE_DIR}/data/palette.txt)
if(EXISTS ${ZOG_PALETTE_SOURCE})
    add_custom_command(
        OUTPUT ${ZOG_CONTENT_DIR}/palette.bin
        COMMAND zog-palettec ${ZOG_PALETTE_SOURCE} ${ZOG_CONTENT_DIR}/palette.bin
        DEPENDS zog-palettec ${ZOG_PALETTE_SOURCE}
        COMMENT "Compiling the game palette"
        VERBATIM)
    list(APPEND ZOG_BLOBS game_palette=${ZOG_CONTENT_DIR}/palette.bin)
    list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/palette.bin)
endif()
