# The scene commands of the main window (files, close question, tree, properties dialog).
tess_add_qtest(ui_scene_commands_tests LABEL gui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneCommandsTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../support/ScriptedPrompter.cpp
    LIBS tess_ui)
target_include_directories(ui_scene_commands_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
