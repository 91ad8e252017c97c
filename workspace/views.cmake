# The home screen's views, part of App's QML module, served flat beside the module's other files.
set(rapiko_workspace_views
  RapikoFailedFilesDialog.qml
  RapikoFileRow.qml
  RapikoHome.qml
  RapikoInterruptedRun.qml
  RapikoSearchPanel.qml
  RapikoSearchSummary.qml
  RapikoRunOutcome.qml
  RapikoWelcomeView.qml
  RapikoWorkspaceView.qml
)
qt_target_qml_sources(App QML_FILES ${rapiko_workspace_views})
