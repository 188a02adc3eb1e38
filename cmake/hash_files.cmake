# cmake -DOUT=header.h -DNAME=MACRO -DFILES="a;b;c" -P hash_files.cmake
# Writes `#define MACRO "<digest>"` into OUT, the digest of the files' contents in the order
# given; the header is rewritten only when the digest changes, so nothing rebuilds needlessly.
set(all "")
foreach(file IN LISTS FILES)
    file(SHA256 ${file} digest)
    string(APPEND all "${digest}\n")
endforeach()
string(SHA256 digest "${all}")
set(text "// Made by the build (cmake/hash_files.cmake); do not edit.\n#pragma once\n#define ${NAME} \"${digest}\"\n")
if(EXISTS ${OUT})
    file(READ ${OUT} old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE ${OUT} "${text}")
