find_package(GTest REQUIRED)

set(KELVORA_FIXTURES_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
set(KELVORA_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

# The Google Test programs below share one set of precompiled headers.
if(KELVORA_PCH)
    kelvora_pch_anchor(kelvora-gtest-pch HEADERS ${KELVORA_PCH_CORE} ${KELVORA_PCH_TESTS}
        <gtest/gtest.h> LIBRARIES Qt6::Core Qt6::Gui Qt6::Network GTest::gtest)
endif()

# One executable per core unit: tests/core/<unit>_test.cpp.
file(GLOB KELVORA_CORE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/*_test.cpp)
foreach(test_source ${KELVORA_CORE_TESTS})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(${test_name} ${test_source})
    target_include_directories(${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${test_name} PRIVATE kelvora-core GTest::gtest GTest::gtest_main)
    kelvora_reuse_pch(kelvora-gtest-pch ${test_name})
    target_compile_definitions(${test_name} PRIVATE
        KELVORA_FIXTURES_DIR="${KELVORA_FIXTURES_DIR}" KELVORA_DATA_DIR="${KELVORA_DATA_DIR}"
        KELVORA_TEST_PROJECT_VERSION="${PROJECT_VERSION}")
    add_test(NAME core.${test_name} COMMAND ${test_name})
    set_tests_properties(core.${test_name} PROPERTIES ENVIRONMENT "LC_ALL=C;QT_QPA_PLATFORM=offscreen")
endforeach()

# The password store once more inside a throw-away secret store (a private
# session bus with its own unlocked gnome-keyring); the plain run above has no
# session bus at all.
find_program(KELVORA_DBUS_RUN_SESSION dbus-run-session)
find_program(KELVORA_GNOME_KEYRING gnome-keyring-daemon)
if(KELVORA_DBUS_RUN_SESSION AND KELVORA_GNOME_KEYRING)
    add_test(NAME core.secret_store_keyring
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/support/with_keyring.sh $<TARGET_FILE:secret_store_test>)
    set_tests_properties(core.secret_store_keyring PROPERTIES ENVIRONMENT "LC_ALL=C")
endif()

# The command-line tool, run as a user runs it.
file(GLOB KELVORA_CLI_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cli/*_test.cpp)
foreach(test_source ${KELVORA_CLI_TESTS})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(cli_${test_name} ${test_source})
    target_include_directories(cli_${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(cli_${test_name} PRIVATE kelvora-core GTest::gtest GTest::gtest_main)
    kelvora_reuse_pch(kelvora-gtest-pch cli_${test_name})
    target_compile_definitions(cli_${test_name} PRIVATE
        KELVORA_CLI="$<TARGET_FILE:kelvora-cli>"
        KELVORA_UPDATE_SERVER="$<TARGET_FILE:kelvora-update-server>"
        KELVORA_FIXTURES_DIR="${KELVORA_FIXTURES_DIR}" KELVORA_DATA_DIR="${KELVORA_DATA_DIR}")
    add_dependencies(cli_${test_name} kelvora-cli kelvora-update-server)
    add_test(NAME cli.${test_name} COMMAND cli_${test_name})
    set_tests_properties(cli.${test_name} PROPERTIES ENVIRONMENT "LC_ALL=C;QT_QPA_PLATFORM=offscreen")
endforeach()

if(KELVORA_WITH_GUI AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/app/CMakeLists.txt)
    add_subdirectory(app)
endif()

# The update server: its request handling without sockets, and the program's
# client against the real server started on a free loopback port.
file(GLOB KELVORA_SERVER_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/server/*_test.cpp)
foreach(test_source ${KELVORA_SERVER_TESTS})
    get_filename_component(test_name ${test_source} NAME_WE)
    add_executable(server_${test_name} ${test_source})
    target_include_directories(server_${test_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(server_${test_name} PRIVATE kelvora-core kelvora-update-handler
        GTest::gtest Qt6::Network)
    kelvora_reuse_pch(kelvora-gtest-pch server_${test_name})
    target_compile_definitions(server_${test_name} PRIVATE
        KELVORA_UPDATE_SERVER="$<TARGET_FILE:kelvora-update-server>"
        KELVORA_CLI="$<TARGET_FILE:kelvora-cli>"
        KELVORA_NGINX_CONF="${PROJECT_SOURCE_DIR}/packaging/nginx/kelvora-update.conf"
        KELVORA_FIXTURES_DIR="${KELVORA_FIXTURES_DIR}")
    add_dependencies(server_${test_name} kelvora-update-server kelvora-cli)
    add_test(NAME server.${test_name} COMMAND server_${test_name})
    set_tests_properties(server.${test_name} PROPERTIES ENVIRONMENT "LC_ALL=C;QT_QPA_PLATFORM=offscreen")
endforeach()
