# The home screen's views, part of App's QML module, served flat beside the module's other files.
set(rapiko_workspace_views
  RapikoFileRow.qml
  RapikoHome.qml
  RapikoSearchPanel.qml
  RapikoSearchSummary.qml
  RapikoWelcomeView.qml
  RapikoWorkspaceView.qml
)
qt_target_qml_sources(App QML_FILES ${rapiko_workspace_views})
