# The artwork test: toolbar and scene-tree icons and the splash picture.
tess_add_qtest(IconsTest LABEL gui SOURCES ${CMAKE_CURRENT_LIST_DIR}/IconsTest.cpp LIBS tess_ui)
