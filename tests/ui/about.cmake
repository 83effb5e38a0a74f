# The about dialog's system figures, tested without a display.
tess_add_gtest(about_sysinfo_tests LABEL core
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SysInfoTest.cpp
    LIBS tess_sysinfo)
