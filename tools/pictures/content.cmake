# The four opening pictures: painted by zog-pictures, packed by zog-icepack; and,
# for `make sheets`, each as a PNG.
set(ZOG_PICTURE_PNGS "")
# The pictures show the game's own figures: they are painted from the sprite set.
set(ZOG_PICTURE_ART --sprites ${ZOG_CONTENT_DIR}/sprites.bin --palette ${ZOG_CONTENT_DIR}/palette.bin)
set(ZOG_PICTURE_ART_FILES ${ZOG_CONTENT_DIR}/sprites.bin ${ZOG_CONTENT_DIR}/palette.bin)
foreach(n RANGE 1 4)
    set(raw ${ZOG_CONTENT_DIR}/opening_picture_${n}.raw)
    set(ice ${ZOG_CONTENT_DIR}/opening_picture_${n}.ice)
    add_custom_command(
        OUTPUT ${raw}
        COMMAND zog-pictures ${ZOG_PICTURE_ART} ${n} ${raw}
        DEPENDS zog-pictures ${ZOG_PICTURE_ART_FILES}
        COMMENT "Painting opening picture ${n}"
        VERBATIM)
    add_custom_command(
        OUTPUT ${ice}
        COMMAND zog-icepack ${raw} ${ice}
        DEPENDS zog-icepack ${raw}
        COMMENT "Packing opening picture ${n}"
        VERBATIM)
    list(APPEND ZOG_BLOBS opening_picture_${n}=${ice})
    list(APPEND ZOG_BLOB_FILES ${ice})

    set(png ${ZOG_SHEETS_DIR}/pictures/${n}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOG_SHEETS_DIR}/pictures
        COMMAND zog-pictures ${ZOG_PICTURE_ART} --png ${n} ${png}
        DEPENDS zog-pictures ${ZOG_PICTURE_ART_FILES}
        COMMENT "Drawing opening picture ${n}"
        VERBATIM)
    list(APPEND ZOG_PICTURE_PNGS ${png})
endforeach()
add_custom_target(picture-sheets DEPENDS ${ZOG_PICTURE_PNGS})
add_dependencies(sheets picture-sheets)
