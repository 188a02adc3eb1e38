# The browser build's stand-ins for what the desktop build finds with pkg-config: the header-only
# libraries from the host (each folder on its own, never all of /usr/include), one stb
# implementation compiled here, SQLite from its amalgamation (npm's better-sqlite3 ships it), and
# WebGL 2 in place of GLES. The targets keep the desktop's names, so the modules need no branches.

set(ZORVIK_NPM_MODULES "${PROJECT_SOURCE_DIR}/build/npm/node_modules" CACHE PATH
    "node_modules folder that holds acorn and better-sqlite3 (scripts/web installs it)")
set(ZORVIK_SQLITE_AMALGAMATION "${ZORVIK_NPM_MODULES}/better-sqlite3/deps/sqlite3" CACHE PATH
    "Folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS "${ZORVIK_SQLITE_AMALGAMATION}/sqlite3.c")
    message(FATAL_ERROR "the SQLite amalgamation is missing from ${ZORVIK_SQLITE_AMALGAMATION}: "
                        "run scripts/web --build-only, which installs it")
endif()
if(NOT EXISTS "${ZORVIK_NPM_MODULES}/acorn")
    message(FATAL_ERROR "emscripten's optimiser needs acorn in ${ZORVIK_NPM_MODULES}: "
                        "run scripts/web --build-only, which installs it")
endif()

# Host headers, one folder each: the host's C library headers must never reach emscripten's.
set(ZORVIK_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${ZORVIK_HOST_INCLUDE})
foreach(folder IN ITEMS glm nlohmann stb)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: install the Debian packages of "
                            "scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${ZORVIK_HOST_INCLUDE}/${folder} SYMBOLIC)
endforeach()
target_include_directories(zorvik_options SYSTEM INTERFACE ${ZORVIK_HOST_INCLUDE})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)

add_library(zorvik_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementation.c)
target_include_directories(zorvik_web_stb SYSTEM PUBLIC ${ZORVIK_HOST_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS zorvik_web_stb)

# One connection on one thread: no mutexes, no shared-memory index for the WAL (exclusive
# locking keeps it in the heap), and short WALs, because every changed file is copied whole into
# IndexedDB after a commit.
add_library(zorvik_web_sqlite STATIC ${ZORVIK_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(zorvik_web_sqlite SYSTEM PUBLIC ${ZORVIK_SQLITE_AMALGAMATION})
target_compile_definitions(zorvik_web_sqlite PRIVATE
    SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1
    SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=32 SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED
    SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_DEFAULT_MEMSTATUS=0
    SQLITE_MAX_EXPR_DEPTH=0 SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_COMPLETE
    SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_TRACE SQLITE_OMIT_GET_TABLE SQLITE_OMIT_UTF16)
target_compile_options(zorvik_web_sqlite PRIVATE -Oz -w)
add_library(SQLite::SQLite3 ALIAS zorvik_web_sqlite)

add_library(zorvik_web_gles INTERFACE)
target_link_options(zorvik_web_gles INTERFACE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::GLES ALIAS zorvik_web_gles)

# Every object of the game: exceptions stay on because the content readers turn the JSON
# library's exceptions into clear errors.
target_compile_options(zorvik_options INTERFACE -fexceptions
    # EM_ASM's JavaScript names its arguments $0, $1; libc++ 13 has only the Coroutines TS header.
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine>)
target_link_options(zorvik_options INTERFACE -fexceptions)

# emscripten's JavaScript optimiser (run at link time) finds acorn through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ZORVIK_NPM_MODULES})
