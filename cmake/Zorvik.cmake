# Build helpers shared by every module. Each folder of engine/ and game/ is one static library whose
# sources are found by globbing, so adding a file never means editing a list.

# The warnings the code is kept free of: on every build, and errors where ZORVIK_WERROR is on (the
# debug tree and the release check that scripts/test builds).
set(ZORVIK_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-qual -Wformat=2 -Wextra-semi -Wredundant-decls -Wmissing-declarations
    -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND ZORVIK_WARNINGS -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
    # GCC 12 reports overlapping copies inside std::string's inlined code that cannot happen (its
    # bug 105329, fixed in GCC 13); optimised builds would warn on plain string concatenation.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        list(APPEND ZORVIK_WARNINGS -Wno-restrict)
    endif()
endif()
if(ZORVIK_WERROR)
    list(APPEND ZORVIK_WARNINGS -Werror)
endif()

add_library(zorvik_options INTERFACE)
target_compile_options(zorvik_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${ZORVIK_WARNINGS}>)
# GoogleTest's parameterised-suite macro names its parameter `info`, the very name its own
# documentation gives the naming lambda's; so shadowing is a warning outside the test binaries.
target_compile_options(zorvik_options INTERFACE
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<BOOL:$<TARGET_PROPERTY:ZORVIK_TEST_BINARY>>>>:-Wshadow>)
target_include_directories(zorvik_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zorvik_options INTERFACE
    GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS
    ZORVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(ZORVIK_FUZZ)
    # Every library is instrumented for the fuzzer's coverage; only the fuzz programs link its
    # main. A reader that lets the JSON library throw is then a finding, not a caught error.
    target_compile_options(zorvik_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(zorvik_options INTERFACE -fsanitize=address,undefined)
    target_compile_definitions(zorvik_options INTERFACE ZORVIK_FUZZING)
elseif(ZORVIK_SANITIZE)
    target_compile_options(zorvik_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(zorvik_options INTERFACE -fsanitize=address,undefined)
    # The sanitised debug tree is optimised as far as debugging allows: unoptimised, the tests
    # that synthesise the music, solve the levels or step the whole game for seconds ran two to
    # three times as long, and the sanitizers find the same faults at -Og.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(zorvik_options INTERFACE -Og)
    endif()
endif()

# zorvik_module(<name> [DEPS targets...] [EXCLUDE files...])
# Makes the library zorvik_<name> from every .cpp under the current folder but the excluded ones.
function(zorvik_module name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    # A subfolder with a CMakeLists.txt of its own is another module.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file IN LISTS nested)
        get_filename_component(nested_dir ${list_file} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
    endforeach()
    if(sources)
        add_library(zorvik_${name} STATIC ${sources})
        target_link_libraries(zorvik_${name} PUBLIC zorvik_options ${ARG_DEPS})
    else()
        add_library(zorvik_${name} INTERFACE)
        target_link_libraries(zorvik_${name} INTERFACE zorvik_options ${ARG_DEPS})
    endif()
endfunction()

# zorvik_tests(<name> [DEPS targets...])
# One test binary from every .cpp under the current folder, registered with ctest test by test.
function(zorvik_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE zorvik_options ${ARG_DEPS} GTest::gtest GTest::gmock
        zorvik_test_main)
    set_target_properties(${name} PROPERTIES ZORVIK_TEST_BINARY ON)
    # The environment every test expects (the build tree, a silent audio driver) is set by the
    # shared test main, so that a test binary run by hand behaves as under ctest.
    # A parameterised test is named by its suffix alone: the printed value of a struct holds
    # addresses and padding, which change from build to build, and ctest would then take every
    # build's tests for new ones and lose what it measured of them (see ctest_costs.txt).
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
