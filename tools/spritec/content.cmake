# The sprite set: every data/sprites/*.sprites compiled into sprites.bin; and,
# for `make sheets`, the contact sheet of all sprites.
option(ZOG_REQUIRE_ALL_SPRITES "Fail the build unless every sprite 0..661 is defined" ON)

set(ZOG_SPRITES_DIR ${CMAKE_SOURCE_DIR}/data/sprites)
file(GLOB ZOG_SPRITE_SOURCES CONFIGURE_DEPENDS ${ZOG_SPRITES_DIR}/*.sprites)
set(ZOG_SPRITEC_COMPLETE "")
if(ZOG_REQUIRE_ALL_SPRITES)
    set(ZOG_SPRITEC_COMPLETE --require-all)
endif()

add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/sprites.bin
    COMMAND zog-spritec ${ZOG_SPRITEC_COMPLETE} --output ${ZOG_CONTENT_DIR}/sprites.bin
        ${ZOG_SPRITES_DIR}
    DEPENDS zog-spritec ${ZOG_SPRITE_SOURCES}
    COMMENT "Compiling the sprites"
    VERBATIM)
list(APPEND ZOG_BLOBS sprite_set=${ZOG_CONTENT_DIR}/sprites.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/sprites.bin)

# The sheet shows the sprites in the game palette.
set(ZOG_SPRITE_SHEET_PALETTE --palette ${ZOG_CONTENT_DIR}/palette.bin)
set(ZOG_SPRITE_SHEET_PALETTE_FILE ${ZOG_CONTENT_DIR}/palette.bin)
add_custom_command(
    OUTPUT ${ZOG_SHEETS_DIR}/sprites.png
    COMMAND zog-spritec --sheet ${ZOG_SHEETS_DIR}/sprites.png ${ZOG_SPRITE_SHEET_PALETTE}
        ${ZOG_SPRITES_DIR}
    DEPENDS zog-spritec ${ZOG_SPRITE_SOURCES} ${ZOG_SPRITE_SHEET_PALETTE_FILE}
    COMMENT "Drawing the sprite sheet"
    VERBATIM)
add_custom_target(sprite-sheet DEPENDS ${ZOG_SHEETS_DIR}/sprites.png)
add_dependencies(sheets sprite-sheet)
