# The main window on the offscreen platform: what only the window does.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
add_executable(window_tests ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/dialog_window_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/window_settings_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/window_keyboard_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/replay_agreement_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/front_end_agreement_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/screen_view_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/window_pad_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/quit_signals_test.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/widgets_test_main.cpp)
find_package(SDL2 REQUIRED)
target_link_libraries(window_tests PRIVATE SDL2::SDL2 coilrun_qt coilrun_headless coilrun_fake_page
                                           coilrun_test_support Qt6::Test
                                           GTest::gtest)
coilrun_warnings(window_tests)
gtest_discover_tests(window_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                     DISCOVERY_TIMEOUT 30)
# The quit-signal tests start the real program.
target_compile_definitions(window_tests PRIVATE COILRUN_HELP_DIR="${CMAKE_BINARY_DIR}/app/help"
                                               COILRUN_PROGRAM="$<TARGET_FILE:coilrun>")
add_dependencies(window_tests coilrun)
