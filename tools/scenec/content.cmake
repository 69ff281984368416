# The four scenes' scripts and the credits pages.
set(ZOG_SCENES_DIR ${CMAKE_SOURCE_DIR}/data/scenes)
set(ZOG_SCENE_SOURCES ${ZOG_SCENES_DIR}/title.scene ${ZOG_SCENES_DIR}/parade.scene
    ${ZOG_SCENES_DIR}/finale.scene ${ZOG_SCENES_DIR}/game_opening.scene)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/scenes.bin
    COMMAND zog-scenec ${ZOG_CONTENT_DIR}/scenes.bin ${ZOG_SCENE_SOURCES}
    DEPENDS zog-scenec ${ZOG_SCENE_SOURCES}
    COMMENT "Compiling the scene scripts"
    VERBATIM)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/credits.bin
    COMMAND zog-scenec --credits ${ZOG_CONTENT_DIR}/credits.bin ${CMAKE_SOURCE_DIR}/data/credits.txt
    DEPENDS zog-scenec ${CMAKE_SOURCE_DIR}/data/credits.txt
    COMMENT "Compiling the credits"
    VERBATIM)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/credits_en.bin
    COMMAND zog-scenec --credits ${ZOG_CONTENT_DIR}/credits_en.bin ${CMAKE_SOURCE_DIR}/data/credits_en.txt
    DEPENDS zog-scenec ${CMAKE_SOURCE_DIR}/data/credits_en.txt
    COMMENT "Compiling the English credits"
    VERBATIM)
list(APPEND ZOG_BLOBS scene_scripts=${ZOG_CONTENT_DIR}/scenes.bin credits=${ZOG_CONTENT_DIR}/credits.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/scenes.bin ${ZOG_CONTENT_DIR}/credits.bin)
list(APPEND ZOG_BLOBS credits_en=${ZOG_CONTENT_DIR}/credits_en.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/credits_en.bin)
