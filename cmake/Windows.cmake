# The Windows executables. tabrel.exe is a GUI program (no console window
# opens on a double click); tabrel.com, built from the same sources, is its
# console twin for the registration office's command lines: cmd runs
# tabrel.com when the user types `tabrel` (.COM comes before .EXE in
# PATHEXT), waits for it, shows its output and sets %ERRORLEVEL%. Both carry
# the icon, the version information and the manifest (tabrel.rc).
set(TABREL_RC_ICONE ${CMAKE_SOURCE_DIR}/resources/windows/tabrel.ico)
set(TABREL_RC_MANIFESTO ${CMAKE_SOURCE_DIR}/resources/windows/tabrel.manifest)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/tabrel.rc.in ${CMAKE_BINARY_DIR}/tabrel.rc @ONLY)

target_sources(tabrel PRIVATE ${CMAKE_BINARY_DIR}/tabrel.rc)
set_target_properties(tabrel PROPERTIES WIN32_EXECUTABLE TRUE)

add_executable(tabrel_console src/main.cpp ${CMAKE_BINARY_DIR}/tabrel.rc)
target_link_libraries(tabrel_console PRIVATE tabrel_linhacomando tabrel_shell shell32)
target_compile_definitions(tabrel_console PRIVATE TABREL_CONSOLE)
set_target_properties(tabrel_console PROPERTIES OUTPUT_NAME tabrel SUFFIX .com)
add_dependencies(tabrel tabrel_console)

# The manifest is the resource file's; MSVC's linker would add a second one.
if(MSVC)
  target_link_options(tabrel PRIVATE /MANIFEST:NO)
  target_link_options(tabrel_console PRIVATE /MANIFEST:NO)
endif()
