# The update server's request handler under libFuzzer (seeds in corpus-request/).
add_executable(fuzz_update_request ${CMAKE_CURRENT_LIST_DIR}/fuzz_update_request.cpp)
target_include_directories(fuzz_update_request PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(fuzz_update_request PRIVATE -fsanitize=fuzzer,address)
target_link_options(fuzz_update_request PRIVATE -fsanitize=fuzzer,address)
target_link_libraries(fuzz_update_request PRIVATE kelvora-update-handler kelvora-base)
