# The browser build: zog.js and zog.wasm, with the page that loads them, in
# the build folder. Built with emscripten only (emcmake); see `make web`.
zog_program(web zog LINKS zog_game_all zog_host_web zog_programs_solver)
set_target_properties(zog PROPERTIES SUFFIX ".js")
# Asyncify lets the program's waits yield to the browser and come back where
# they were. The memory is fixed: the program allocates nothing after start-up
# but the rewind's ring (64 MiB, at the first frame of play) and the quick save's
# slot, which the second 64 MiB holds; pages never touched take no memory.
# The stack holds two PCs at once when a finished level is kept for a board
# (the keeper replays that level's start on a PC of its own).
target_link_options(zog PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    --closure=0)

# The page and its scripts beside the program.
file(GLOB ZOG_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(file ${ZOG_WEB_PAGE})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
# The how-to-play pictures that the page shows beside the canvas.
file(GLOB ZOG_WEB_HOWTO CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/howto/*.png)
foreach(file ${ZOG_WEB_HOWTO})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${CMAKE_BINARY_DIR}/howto/${name} COPYONLY)
endforeach()
