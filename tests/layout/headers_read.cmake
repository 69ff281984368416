# headers_read(DEPFILE OUT): the headers under src/ that the compiler read for
# one object, as paths relative to src/, from its dependency file. A path there
# may be relative (ccache with a base directory writes them so): it is relative to
# the folder the compiler ran in, the one that holds the target's CMakeFiles/.
function(headers_read depfile out)
    file(READ ${depfile} text)
    string(REGEX MATCHALL "[^ \t\r\n\\\\:]*src/[^ \t\r\n\\\\:]+" found "${text}")
    list(REMOVE_DUPLICATES found)
    string(REGEX REPLACE "/CMakeFiles/.*$" "" ran_in "${depfile}")
    set(headers "")
    foreach(header ${found})
        if(NOT IS_ABSOLUTE ${header})
            set(header ${ran_in}/${header})
        endif()
        file(REAL_PATH ${header} header)
        if(NOT header MATCHES "^${SOURCE_DIR}/src/")
            continue()
        endif()
        file(RELATIVE_PATH header ${SOURCE_DIR}/src ${header})
        list(APPEND headers ${header})
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()
