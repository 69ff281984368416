cmake_minimum_required(VERSION 3.20)
# Fails when code under src/ depends on a folder above its own:
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P layers_test.cmake
# It reads the headers the compiler actually read for every object of the
# build (its dependency files, transitive ones included), so that no spelling
# of an include (<...>, "../", odd spacing) gets past; and the include lines
# as written, for the rules on SDL's headers and on the frame loop.
# Levels, from the bottom: the PC; the content formats; the game's drivers; the
# program object with the game and its objects; the shell. The hosts sit beside
# the game around the PC, and only main.cpp sees both.
set(level_pc 0)
set(level_formats 1)
set(level_capture 1)
set(level_display 2)
set(level_input 2)
set(level_sound 2)
set(level_program 3)
set(level_game 3)
set(level_objects 3)
set(level_shell 4)
# The programs beside the game (the game itself, the block player, the solver,
# the soak, the game in a browser page, the leaderboard) see everything.
set(programs . listen solver soak web board)
# The hosts (host/headless, host/sdl, host/web): each may include the PC, the
# host folder, the writers and itself, nothing of the game.
set(host_allowed pc host capture)

set(faults "")
include(${CMAKE_CURRENT_LIST_DIR}/headers_read.cmake)

# Whether `folder`'s code may use `target`'s; a fault names `file` and `how`.
macro(check_use file folder target how)
    string(REGEX MATCH "^[a-z]+" top_of_target "${target}")
    if("${target}" STREQUAL "${folder}" OR "${folder}" IN_LIST programs)
    elseif("${folder}" MATCHES "^host")
        if(NOT "${target}" IN_LIST host_allowed AND
           NOT ("${folder}" STREQUAL "host" AND "${top_of_target}" STREQUAL "host"))
            list(APPEND faults "${file}: the host ${how} ${target}/")
        endif()
    elseif("${target}" MATCHES "^host")
        list(APPEND faults "${file}: ${folder}/ ${how} the host ${target}/")
    elseif(NOT DEFINED level_${folder} OR NOT DEFINED level_${target})
        list(APPEND faults "${file}: folder ${folder}/ or ${target}/ has no level")
    elseif(level_${target} GREATER level_${folder})
        list(APPEND faults "${file}: ${folder}/ ${how} ${target}/ from above it")
    endif()
endmacro()

# The include lines as written.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp)
foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "<SDL" AND NOT folder MATCHES "^host/sdl$")
            list(APPEND faults "${file}: SDL outside src/host/sdl: ${line}")
        endif()
        if(line MATCHES "<SDL[^2]")
            list(APPEND faults "${file}: SDL's headers are spelt <SDL2/...>: ${line}")
        endif()
        # Objects end a level through their own interface, not the frame loop.
        if(folder STREQUAL "objects" AND line MATCHES "game/frame_loop\\.hpp")
            list(APPEND faults "${file}: objects/ includes the frame loop")
        endif()
    endforeach()
endforeach()

# The headers the compiler read, object by object.
file(GLOB_RECURSE depfiles ${BUILD_DIR}/CMakeFiles/*.o.d)
set(objects 0)
foreach(depfile ${depfiles})
    if(NOT depfile MATCHES "\\.dir/src/(.+)\\.o\\.d$")
        continue()
    endif()
    set(source ${CMAKE_MATCH_1})
    get_filename_component(folder ${source} DIRECTORY)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    math(EXPR objects "${objects} + 1")
    headers_read(${depfile} headers)
    foreach(header ${headers})
        get_filename_component(target ${header} DIRECTORY)
        if(target STREQUAL "" OR target MATCHES "^\\.\\.")
            continue()
        endif()
        check_use("src/${source} (through ${header})" "${folder}" "${target}" "reads")
    endforeach()
endforeach()
if(objects EQUAL 0)
    list(APPEND faults "${BUILD_DIR}: no dependency files of src/ (build first, with the Makefile generator)")
endif()

list(REMOVE_DUPLICATES faults)
list(LENGTH faults count)
if(count GREATER 0)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${count} dependencies run upwards:\n${text}")
endif()
message(STATUS "${objects} objects of src/ read, no dependency runs upwards")
