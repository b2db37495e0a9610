# The Windows packages, made on the Linux machine that cross-builds the
# program (MinGW-w64 and the cross Qt):
#   portatil    build-windows/tabrel-<version>-win64-portatil.zip: one folder,
#               tabrel/, that runs where it is unpacked (Vilgo.ini then
#               lives beside tabrel.exe when the folder is writable)
#   instalador  build-windows/tabrel-<version>-win64-instalador.exe: the NSIS
#               installer of that same folder (resources/windows/instalador.nsi)
# Both lay out the folder through cmake/PastaWindows.cmake.
# tests/windows/tst_instalador.sh installs, runs and removes both under Wine.
find_program(TABREL_MAKENSIS makensis)
find_file(TABREL_TRADUCAO_PTBR qtbase_pt_BR.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "Qt's Brazilian Portuguese translation (Debian's qt6-translations-l10n)")
if(NOT TABREL_TRADUCAO_PTBR)
  set(TABREL_TRADUCAO_PTBR /usr/share/qt6/translations/qtbase_pt_BR.qm)
endif()

# Where the program's DLLs may come from: the cross Qt and the compiler's
# run-time libraries.
get_target_property(_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT _qt_core)
  get_target_property(_qt_core Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(_qt_bin "${_qt_core}" DIRECTORY)
set(_busca "${_qt_bin}")
foreach(_dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                  OUTPUT_VARIABLE _caminho OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_pasta "${_caminho}" DIRECTORY)
  get_filename_component(_pasta "${_pasta}" REALPATH)
  list(APPEND _busca "${_pasta}")
endforeach()
list(REMOVE_DUPLICATES _busca)
list(JOIN _busca "|" _busca)

set(_pacote ${CMAKE_BINARY_DIR}/pacote-windows)
set(_nome tabrel-${PROJECT_VERSION}-win64)
add_custom_target(pasta_windows
  COMMAND ${CMAKE_COMMAND} -DPASTA=${_pacote} -DEXE=$<TARGET_FILE:tabrel> -DCOM=$<TARGET_FILE:tabrel_console>
          -DPLUGINS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS} "-DBUSCA=${_busca}"
          -DTRADUCAO=${TABREL_TRADUCAO_PTBR} -DOBJDUMP=${CMAKE_OBJDUMP} -DSTRIP=${CMAKE_STRIP}
          -DFONTE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/PastaWindows.cmake
  COMMENT "Laying out the Windows program folder in ${_pacote}/tabrel"
  VERBATIM)
add_dependencies(pasta_windows tabrel tabrel_console)

add_custom_target(portatil
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${_nome}-portatil.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${_nome}-portatil.zip --format=zip tabrel
  WORKING_DIRECTORY ${_pacote}
  COMMENT "Packing ${_nome}-portatil.zip"
  VERBATIM)
add_dependencies(portatil pasta_windows)

if(TABREL_MAKENSIS)
  add_custom_target(instalador
    COMMAND ${TABREL_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSAO=${PROJECT_VERSION} -DVERSAO_ARQUIVO=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0
            -DPASTA=${_pacote}
            -DSAIDA=${CMAKE_BINARY_DIR}/${_nome}-instalador.exe
            -DICONE=${CMAKE_SOURCE_DIR}/resources/windows/tabrel.ico
            ${CMAKE_SOURCE_DIR}/resources/windows/instalador.nsi
    COMMENT "Making ${_nome}-instalador.exe"
    VERBATIM)
  add_dependencies(instalador pasta_windows)
else()
  add_custom_target(instalador
    COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: install Debian's nsis package"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
