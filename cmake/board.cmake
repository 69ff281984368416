# zog-board: the leaderboard server, which replays every submitted demo with the
# game's own code before it ranks it. Built where its libraries are installed
# (`scripts/install-deps.sh board`): cpp-httplib and SQLite, and libpqxx for a
# PostgreSQL database.
pkg_check_modules(ZOG_HTTPLIB IMPORTED_TARGET cpp-httplib)
pkg_check_modules(ZOG_SQLITE IMPORTED_TARGET sqlite3)
pkg_check_modules(ZOG_PQXX IMPORTED_TARGET libpqxx)
if(NOT ZOG_HTTPLIB_FOUND OR NOT ZOG_SQLITE_FOUND)
    message(STATUS "zog-board left out: cpp-httplib or SQLite is not installed")
    set(ZOG_BOARD OFF)
    return()
endif()
set(ZOG_BOARD ON)

set(ZOG_BOARD_EXCLUDE "")
set(ZOG_BOARD_POSTGRES "")
if(ZOG_PQXX_FOUND)
    set(ZOG_BOARD_POSTGRES PkgConfig::ZOG_PQXX)
else()
    message(STATUS "zog-board without PostgreSQL: libpqxx is not installed")
    set(ZOG_BOARD_EXCLUDE postgres_store.cpp)
endif()
zog_program(board zog-board EXCLUDE ${ZOG_BOARD_EXCLUDE}
    LINKS zog_programs_solver zog_game_all zog_host PkgConfig::ZOG_HTTPLIB PkgConfig::ZOG_SQLITE
    Threads::Threads ${ZOG_BOARD_POSTGRES})
if(ZOG_PQXX_FOUND)
    target_compile_definitions(zog_programs_board PUBLIC ZOG_BOARD_POSTGRES=1)
endif()

# The game's `--submit`: its client alone, without the databases.
add_library(zog_board_client STATIC ${PROJECT_SOURCE_DIR}/src/programs/zog/board_client.cpp)
set_target_properties(zog_board_client PROPERTIES ZOG_FOLDER programs/zog)
target_include_directories(zog_board_client PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_options(zog_board_client PRIVATE ${ZOG_WARNINGS})
target_link_libraries(zog_board_client PUBLIC zog_host PkgConfig::ZOG_HTTPLIB)
target_link_libraries(zog PRIVATE zog_board_client)
target_compile_definitions(zog PRIVATE ZOG_SUBMIT=1)

if(ZOG_TESTS)
    file(GLOB ZOG_BOARD_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/programs/board/*_test.cpp)
    add_executable(zog_board_tests ${ZOG_BOARD_TESTS})
    target_compile_options(zog_board_tests PRIVATE ${ZOG_WARNINGS})
    target_include_directories(zog_board_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(zog_board_tests PRIVATE
        ZOG_DEMO_DIR="${PROJECT_SOURCE_DIR}/data/demos" ZOG_BINARY="$<TARGET_FILE:zog>")
    add_dependencies(zog_board_tests zog)
    target_link_libraries(zog_board_tests PRIVATE zog_programs_board zog_host_headless GTest::gtest
        GTest::gtest_main)
    # The server's threads answer the tests' clients: all of them run under
    # ThreadSanitizer too.
    # The page in headless Chromium, where node and Chromium are installed
    # (`scripts/install-deps.sh web`); elsewhere the test is left disabled.
    find_program(ZOG_NODE node)
    find_program(ZOG_CHROMIUM NAMES chromium chromium-browser)
    add_test(NAME Board.PageInHeadlessChromium COMMAND ${ZOG_NODE}
        ${PROJECT_SOURCE_DIR}/tests/programs/board/check_board_page.mjs $<TARGET_FILE:zog-board>
        ${PROJECT_SOURCE_DIR}/data/demos)
    set_tests_properties(Board.PageInHeadlessChromium PROPERTIES LABELS unit TIMEOUT 180)
    if(NOT ZOG_NODE OR NOT ZOG_CHROMIUM)
        set_tests_properties(Board.PageInHeadlessChromium PROPERTIES DISABLED TRUE)
    endif()
    set(ZOG_BOARD_TEST_ENV "")
    if(ZOG_TSAN)
        set(ZOG_BOARD_TEST_ENV
            "TSAN_OPTIONS=halt_on_error=1 suppressions=${PROJECT_SOURCE_DIR}/tests/programs/board/tsan.supp")
    endif()
    gtest_discover_tests(zog_board_tests TEST_LIST zog_board_test_list DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${ZOG_BOARD_TEST_ENV}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
        ${PROJECT_SOURCE_DIR}/tests/programs/board/board_labels.cmake)
endif()

# The load bench (`make bench`): many clients sending runs over loopback.
if(ZOG_BENCH)
    add_executable(zog-board-load bench/board/board_load.cpp)
    target_compile_options(zog-board-load PRIVATE ${ZOG_WARNINGS})
    target_include_directories(zog-board-load PRIVATE ${PROJECT_SOURCE_DIR}/tests
        ${PROJECT_SOURCE_DIR}/tests/programs/board)
    target_compile_definitions(zog-board-load PRIVATE
        ZOG_DEMO_DIR="${PROJECT_SOURCE_DIR}/data/demos")
    target_link_libraries(zog-board-load PRIVATE zog_programs_board zog_host_headless)
endif()
