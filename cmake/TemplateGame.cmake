# add_template_game(NAME SOURCES dir [ASSETS dir] [TESTS dir]): a game on the
# template, built from the engine and the template alone.
#
#   NAME_game    an OBJECT library of every .cpp under SOURCES but main.cpp
#   NAME         the program: SOURCES/main.cpp (kit::RunGame, see template/kit/GameMain.h)
#   NAME_tests   the game's own test program, every .cpp under TESTS, run by ctest
#   and two ctest runs of the program: headless to the game scene, and a bad option refused
#
# The game's sources see NAME_ASSETS_DIR (the name upper-cased): the absolute
# path of ASSETS, the folder that holds its Resources/. Directories are
# relative to the calling CMakeLists.txt. Tests include "support/..." from
# tests/ and link GoogleTest's main.
function(add_template_game name)
    cmake_parse_arguments(PARSE_ARGV 1 GAME "" "SOURCES;ASSETS;TESTS" "")
    if(NOT GAME_SOURCES)
        message(FATAL_ERROR "add_template_game(${name}): SOURCES names the game's folder")
    endif()
    get_filename_component(sources ${GAME_SOURCES} ABSOLUTE)
    if(NOT EXISTS ${sources}/main.cpp)
        message(FATAL_ERROR "add_template_game(${name}): ${sources}/main.cpp is missing")
    endif()
    file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${sources}/*.cpp)
    list(REMOVE_ITEM game_sources ${sources}/main.cpp)
    add_library(${name}_game OBJECT ${game_sources} ${CMAKE_SOURCE_DIR}/tools/empty.cpp)
    target_link_libraries(${name}_game PUBLIC template)
    if(GAME_ASSETS)
        get_filename_component(assets ${GAME_ASSETS} ABSOLUTE)
        string(TOUPPER ${name} upper)
        # Only the game's own sources get the path (they miss ccache across clones, the rest does not).
        target_compile_definitions(${name}_game PRIVATE ${upper}_ASSETS_DIR="${assets}")
    endif()

    add_executable(${name} ${sources}/main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_game template_main template engine_window engine)
    # The program itself: headless, it reaches the game scene; a bad option
    # is refused with its reason and exit status 2.
    set(data ${CMAKE_CURRENT_BINARY_DIR}/${name}-headless-data)
    add_test(NAME ${name}.headless_reaches_the_game_scene
             COMMAND sh -c "rm -rf '${data}' && $<TARGET_FILE:${name}> --headless 300 --data-dir '${data}'")
    set_tests_properties(${name}.headless_reaches_the_game_scene PROPERTIES
                         PASS_REGULAR_EXPRESSION "ran 300 frames, in scene GameScene")
    add_test(NAME ${name}.refuses_a_bad_frame_count
             COMMAND sh -c "said=$($<TARGET_FILE:${name}> --headless 12x 2>&1 >/dev/null); \
status=$?; echo \"$said\"; [ $status -eq 2 ] && echo \"$said\" | grep -q \"not '12x'\"")

    if(GAME_TESTS)
        get_filename_component(tests ${GAME_TESTS} ABSOLUTE)
        file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${tests}/*.cpp)
        add_executable(${name}_tests ${test_sources})
        target_link_libraries(${name}_tests PRIVATE ${name}_game template engine GTest::gtest_main)
        target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${tests})
        get_filename_component(where ${where} DIRECTORY)
        set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                       ${CMAKE_BINARY_DIR}/${where})
        gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
    endif()
endfunction()
