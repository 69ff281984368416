# The music and effects: data/music/NAME.music -> the ADLX block NAME.
file(GLOB ZOG_MUSIC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/music/*.music)
foreach(source ${ZOG_MUSIC_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    set(block ${ZOG_CONTENT_DIR}/music/${name}.adlx)
    add_custom_command(
        OUTPUT ${block}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOG_CONTENT_DIR}/music
        COMMAND zog-musicc ${source} ${block}
        DEPENDS zog-musicc ${source}
        COMMENT "Compiling the music ${name}"
        VERBATIM)
    list(APPEND ZOG_BLOBS ${name}=${block})
    list(APPEND ZOG_BLOB_FILES ${block})
endforeach()
