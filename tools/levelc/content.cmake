# The level set: data/levels/ compiled into the level-set image and the packed
# block of all maps; and, for `make sheets`, one picture per level.
option(ZOG_REQUIRE_ALL_LEVELS "Fail the build unless the level set is complete" ON)

set(ZOG_LEVELS_DIR ${CMAKE_SOURCE_DIR}/data/levels)
file(GLOB ZOG_LEVEL_SOURCES CONFIGURE_DEPENDS ${ZOG_LEVELS_DIR}/*)
file(GLOB ZOG_LEVEL_FILES CONFIGURE_DEPENDS ${ZOG_LEVELS_DIR}/*.level)

# Platforms are found in the solid pixels of the tiles, so the sprite set comes
# first; the pictures are drawn in the game palette.
set(ZOG_LEVELC_ART --sprites ${ZOG_CONTENT_DIR}/sprites.bin)
set(ZOG_LEVELC_ART_FILES ${ZOG_CONTENT_DIR}/sprites.bin)
set(ZOG_LEVELC_PALETTE --palette ${ZOG_CONTENT_DIR}/palette.bin)
set(ZOG_LEVELC_PALETTE_FILE ${ZOG_CONTENT_DIR}/palette.bin)
set(ZOG_LEVELC_COMPLETE "")
if(ZOG_REQUIRE_ALL_LEVELS)
    set(ZOG_LEVELC_COMPLETE --complete)
endif()

add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/levels.bin ${ZOG_CONTENT_DIR}/maps.ice
    COMMAND zog-levelc ${ZOG_LEVELC_ART} ${ZOG_LEVELC_COMPLETE}
        --image ${ZOG_CONTENT_DIR}/levels.bin --maps ${ZOG_CONTENT_DIR}/maps.ice
        ${ZOG_LEVELS_DIR}
    DEPENDS zog-levelc ${ZOG_LEVEL_SOURCES} ${ZOG_LEVELC_ART_FILES}
    COMMENT "Compiling the levels"
    VERBATIM)
list(APPEND ZOG_BLOBS level_set=${ZOG_CONTENT_DIR}/levels.bin
    map_block=${ZOG_CONTENT_DIR}/maps.ice)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/levels.bin ${ZOG_CONTENT_DIR}/maps.ice)

set(ZOG_LEVEL_PICTURES ${ZOG_SHEETS_DIR}/levels/index.txt ${ZOG_SHEETS_DIR}/levels/chart.png
    ${ZOG_SHEETS_DIR}/levels/regions/index.txt)
file(GLOB ZOG_DEMO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/demos/*.demo)
foreach(ZOG_LEVEL_FILE ${ZOG_LEVEL_FILES})
    get_filename_component(ZOG_LEVEL_NAME ${ZOG_LEVEL_FILE} NAME_WE)
    list(APPEND ZOG_LEVEL_PICTURES ${ZOG_SHEETS_DIR}/levels/${ZOG_LEVEL_NAME}.png)
endforeach()
add_custom_command(
    OUTPUT ${ZOG_LEVEL_PICTURES}
    COMMAND zog-levelc ${ZOG_LEVELC_ART} ${ZOG_LEVELC_PALETTE}
        --pictures ${ZOG_SHEETS_DIR}/levels --demos ${CMAKE_SOURCE_DIR}/data/demos
        ${ZOG_LEVELS_DIR}
    DEPENDS zog-levelc ${ZOG_LEVEL_SOURCES} ${ZOG_LEVELC_ART_FILES} ${ZOG_LEVELC_PALETTE_FILE}
        ${ZOG_DEMO_FILES}
    COMMENT "Drawing the level pictures"
    VERBATIM)
add_custom_target(level-pictures DEPENDS ${ZOG_LEVEL_PICTURES})
add_dependencies(sheets level-pictures)

# The sheet of tile compositions: the tile set joined as a level joins it.
set(ZOG_COMPOSITIONS ${CMAKE_SOURCE_DIR}/data/sheets/compositions.txt)
add_custom_command(
    OUTPUT ${ZOG_SHEETS_DIR}/compositions/index.txt
    COMMAND zog-levelc ${ZOG_LEVELC_ART} ${ZOG_LEVELC_PALETTE}
        --compositions ${ZOG_COMPOSITIONS} --pictures ${ZOG_SHEETS_DIR}/compositions
    DEPENDS zog-levelc ${ZOG_COMPOSITIONS} ${ZOG_LEVELS_DIR}/legend.txt ${ZOG_LEVELC_ART_FILES}
        ${ZOG_LEVELC_PALETTE_FILE}
    COMMENT "Drawing the tile compositions"
    VERBATIM)
add_custom_target(tile-compositions DEPENDS ${ZOG_SHEETS_DIR}/compositions/index.txt)
add_dependencies(sheets tile-compositions)
