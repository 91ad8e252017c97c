# The home screen's views, clicked offscreen in the real root.
find_package(Qt6 REQUIRED COMPONENTS QuickTest)
rapiko_add_test(tst_workspaceviews SOURCES tst_workspaceviews.cpp LIBS App Qt6::QuickTest)

# Screenshots of the welcome view and the workspace, both themes and languages:
#   xvfb-run rapiko_workspace_shots OUT_DIR
qt_add_executable(rapiko_workspace_shots rapiko_workspace_shots.cpp)
target_include_directories(rapiko_workspace_shots PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(rapiko_workspace_shots PRIVATE App Qt6::Test)
