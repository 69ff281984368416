# The game palette: data/palette.txt -> palette.bin (768 bytes).
set(ZOG_PALETTE_SOURCE ${CMAKE_SOURCE_DIR}/data/palette.txt)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/palette.bin
    COMMAND zog-palettec ${ZOG_PALETTE_SOURCE} ${ZOG_CONTENT_DIR}/palette.bin
    DEPENDS zog-palettec ${ZOG_PALETTE_SOURCE}
    COMMENT "Compiling the game palette"
    VERBATIM)
list(APPEND ZOG_BLOBS game_palette=${ZOG_CONTENT_DIR}/palette.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/palette.bin)

# The water surface's three rows: data/water_surface.txt -> water_surface.bin (960 bytes).
set(ZOG_SURFACE_SOURCE ${CMAKE_SOURCE_DIR}/data/water_surface.txt)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/water_surface.bin
    COMMAND zog-palettec --surface ${ZOG_SURFACE_SOURCE} ${ZOG_CONTENT_DIR}/water_surface.bin
    DEPENDS zog-palettec ${ZOG_SURFACE_SOURCE}
    COMMENT "Compiling the water surface"
    VERBATIM)
list(APPEND ZOG_BLOBS water_surface=${ZOG_CONTENT_DIR}/water_surface.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/water_surface.bin)
