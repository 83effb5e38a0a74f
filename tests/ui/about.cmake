# The about dialog: its system figures without a display, and the dialog itself.
tess_add_gtest(about_sysinfo_tests LABEL core
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SysInfoTest.cpp
    LIBS tess_sysinfo)
tess_add_qtest(about_dialog_tests LABEL gui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutDlgTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../support/ScriptedPrompter.cpp
    LIBS tess_ui)
target_include_directories(about_dialog_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
