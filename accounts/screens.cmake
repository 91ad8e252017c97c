# The account screens (state classes and their views), part of App's QML module, served flat beside the
# module's other files. Included from the top level, where App is made.
set(rapiko_account_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(App PRIVATE
  ${rapiko_account_dir}/accountauthdialogstate.cpp ${rapiko_account_dir}/accountauthdialogstate.h
  ${rapiko_account_dir}/accountpanelstate.cpp ${rapiko_account_dir}/accountpanelstate.h
  ${rapiko_account_dir}/homeaccount.cpp ${rapiko_account_dir}/homeaccount.h
  ${rapiko_account_dir}/linkproblemnotice.cpp ${rapiko_account_dir}/linkproblemnotice.h
  ${rapiko_account_dir}/projectclient.cpp ${rapiko_account_dir}/projectclient.h
  ${rapiko_account_dir}/accountfailuretext.cpp ${rapiko_account_dir}/accountfailuretext.h
  ${rapiko_account_dir}/rapikoauthgatestate.cpp ${rapiko_account_dir}/rapikoauthgatestate.h
)
set(rapiko_account_views
  accounts/AccountAuthDialog.qml
  accounts/AccountPanel.qml
  accounts/RapikoAuthGate.qml
)
foreach(file IN LISTS rapiko_account_views)
  get_filename_component(name ${file} NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()
qt_target_qml_sources(App QML_FILES ${rapiko_account_views})
