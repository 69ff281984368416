# The level titles in English, beside the level set's own.
set(ZOG_TITLES_EN ${CMAKE_SOURCE_DIR}/data/titles_en.txt)
file(GLOB ZOG_TITLEC_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/*.level)
add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/titles_en.bin
    COMMAND zog-titlec ${ZOG_CONTENT_DIR}/titles_en.bin ${ZOG_TITLES_EN}
        ${CMAKE_SOURCE_DIR}/data/levels
    DEPENDS zog-titlec ${ZOG_TITLES_EN} ${ZOG_TITLEC_LEVELS}
    COMMENT "Compiling the English level titles"
    VERBATIM)
list(APPEND ZOG_BLOBS level_titles_en=${ZOG_CONTENT_DIR}/titles_en.bin)
list(APPEND ZOG_BLOB_FILES ${ZOG_CONTENT_DIR}/titles_en.bin)
