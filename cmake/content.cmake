# Compiles the content under data/ with the tools and embeds the results.
# Each content tool has a tools/NAME/content.cmake that adds its build step
# and appends NAME=FILE pairs to ZOG_BLOBS and the files to ZOG_BLOB_FILES;
# zog-embed turns the list into the blobs and their typed names (Blob).
set(ZOG_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
file(MAKE_DIRECTORY ${ZOG_CONTENT_DIR})
set(ZOG_BLOBS "")
set(ZOG_BLOB_FILES "")

# In dependency order: the level compiler reads the compiled sprites.
foreach(step palettec spritec levelc pictures musicc scenec titlec)
    include(${CMAKE_SOURCE_DIR}/tools/${step}/content.cmake)
endforeach()

add_custom_command(
    OUTPUT ${ZOG_CONTENT_DIR}/builtin_content.cpp ${ZOG_CONTENT_DIR}/content_blob_names.hpp
    COMMAND zog-embed ${ZOG_CONTENT_DIR}/builtin_content.cpp
        ${ZOG_CONTENT_DIR}/content_blob_names.hpp ${ZOG_BLOBS}
    DEPENDS zog-embed ${ZOG_BLOB_FILES}
    COMMENT "Embedding the compiled content"
    VERBATIM)
add_library(zog_content STATIC ${ZOG_CONTENT_DIR}/builtin_content.cpp
    ${ZOG_CONTENT_DIR}/content_blob_names.hpp)
target_include_directories(zog_content PRIVATE ${CMAKE_SOURCE_DIR}/src PUBLIC ${ZOG_CONTENT_DIR})
