# GoogleTest for the tests, and racelens_add_gtest to register a test program.
#
# Native builds use Debian's libgtest-dev and register every test case on its
# own. Windows cross builds compile GoogleTest from Debian's googletest source
# package with the cross compiler and run the tests under Wine: one test per
# program there, since every start of a program under Wine costs time.

if(CMAKE_CROSSCOMPILING AND WIN32)
    set(RACELENS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    if(NOT EXISTS ${RACELENS_GTEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${RACELENS_GTEST_SOURCE} "
                            "(Debian package googletest)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${RACELENS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Unoptimised: the framework's one large source file is the longest step
    # of a fresh build, and its speed does not matter.
    target_compile_options(gtest PRIVATE -O0)
    target_compile_options(gtest_main PRIVATE -O0)
    # GoogleTest's own build names its targets GTest::gtest_main and so on,
    # as the installed package does.

    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        find_program(RACELENS_WINE wine)
        if(NOT RACELENS_WINE)
            message(WARNING "wine not found: the Windows tests are built but cannot run")
        endif()
        # A Wine prefix of the build tree's own: the tests change its
        # registry (the desktop folder) and never see a user's.
        set(RACELENS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
        set(CMAKE_CROSSCOMPILING_EMULATOR
            ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${RACELENS_WINE_PREFIX})

        # One Wine server for the whole test run, up before the first test
        # program and ended after the last.
        add_test(NAME wine_server_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
        add_test(NAME wine_server_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
        set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
        set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)
        set(RACELENS_WINE_FIXTURE wine)
    endif()

    # gtest_discover_tests works here too (through Wine), but costs one Wine
    # start per test case: racelens_add_gtest is the way.
    include(GoogleTest)

    function(racelens_add_gtest target)
        racelens_test_program(${target})
        add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
        if(RACELENS_WINE_FIXTURE)
            set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED ${RACELENS_WINE_FIXTURE})
        endif()
    endfunction()
else()
    find_package(GTest REQUIRED)
    include(GoogleTest)

    function(racelens_add_gtest target)
        racelens_test_program(${target})
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
    endfunction()
endif()

# What every test program is built with. Unoptimised: what the tests check
# is the libraries' code, built as the tree builds it; optimising the test
# cases themselves only lengthens the build.
function(racelens_test_program target)
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# A console program's --version and --help: the version line names the
# program and the project version; the help text says how to use it.
function(racelens_add_console_tests target)
    if(CMAKE_CROSSCOMPILING)
        return()
    endif()
    string(REPLACE "." "\\." version "${PROJECT_VERSION}")
    add_test(NAME ${target}_version COMMAND ${target} --version)
    set_tests_properties(${target}_version PROPERTIES
        PASS_REGULAR_EXPRESSION "^${target} \\(Racelens\\) ${version}\n$")
    add_test(NAME ${target}_help COMMAND ${target} --help)
    set_tests_properties(${target}_help PROPERTIES PASS_REGULAR_EXPRESSION "^[Uu]sage: ${target} ")
endfunction()
