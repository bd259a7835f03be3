# The game's main window on Qt Widgets.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(coilrun_qt STATIC
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chiselled_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fitting_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fitting_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/latin1_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_item_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quit_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/theatre_bar.cpp)
target_link_libraries(coilrun_qt PUBLIC coilrun_screen coilrun_help coilrun_sdl coilrun_theatre Qt6::Widgets)
coilrun_warnings(coilrun_qt)
