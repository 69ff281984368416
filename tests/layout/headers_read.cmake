# headers_read(DEPFILE OUT): the headers under src/ that the compiler read for
# one object, as paths relative to src/, from its dependency file.
function(headers_read depfile out)
    file(READ ${depfile} text)
    string(REGEX MATCHALL "${SOURCE_DIR}/src/[^ \t\r\n\\\\:]+" found "${text}")
    list(REMOVE_DUPLICATES found)
    set(headers "")
    foreach(header ${found})
        file(REAL_PATH ${header} header)
        file(RELATIVE_PATH header ${SOURCE_DIR}/src ${header})
        list(APPEND headers ${header})
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()
