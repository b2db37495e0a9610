# Lays out the Windows program folder for the portable zip and the
# installer (cmake -P; called by the targets in cmake/PacotesWindows.cmake):
#
#   PASTA/tabrel/  tabrel.exe, tabrel.com, qt.conf, Dados/, Ajuda/,
#                  platforms/qwindows.dll, styles/qwindowsvistastyle.dll,
#                  translations/qtbase_pt_BR.qm and the DLLs these import
#
# The DLLs are found by reading the import tables (OBJDUMP -p) of the
# executables and plugins, then of every DLL found, in the folders of
# BUSCA; an import found in none of them is a Windows system DLL. No image
# format plugin: every image is a PNG compiled into the program, and PNG
# is built into Qt6Gui. No print support plugin: Qt 6 prints through
# Qt6PrintSupport itself on Windows. Everything is stripped (STRIP).
# Writes PASTA/dlls.txt (one DLL a line), PASTA/tamanho.txt (KB, for the
# uninstall entry) and PASTA/arquivos.nsh: the installer's file list, so
# that the uninstaller deletes exactly what was installed and never a
# registration kept in the program folder.
#   -DPASTA= -DEXE= -DCOM= -DPLUGINS= -DBUSCA=a|b|c -DTRADUCAO= -DOBJDUMP= -DSTRIP= -DFONTE=
cmake_minimum_required(VERSION 3.21)
foreach(v PASTA EXE COM PLUGINS BUSCA TRADUCAO OBJDUMP STRIP FONTE)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "PastaWindows.cmake: ${v} missing")
  endif()
endforeach()
if(NOT EXISTS "${TRADUCAO}")
  message(FATAL_ERROR "${TRADUCAO} not found: install Debian's qt6-translations-l10n")
endif()
string(REPLACE "|" ";" BUSCA "${BUSCA}")

set(destino ${PASTA}/tabrel)
file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${destino}/platforms ${destino}/styles ${destino}/translations)
file(COPY ${EXE} ${COM} DESTINATION ${destino})
file(COPY ${FONTE}/Dados ${FONTE}/Ajuda DESTINATION ${destino})
file(COPY ${PLUGINS}/platforms/qwindows.dll DESTINATION ${destino}/platforms)
file(COPY ${PLUGINS}/styles/qwindowsvistastyle.dll DESTINATION ${destino}/styles)
file(COPY ${TRADUCAO} DESTINATION ${destino}/translations)
# Qt's own idea of its folders would be the parent of the program folder
# (the folder above the one holding Qt6Core.dll); this pins plugins and
# translations to the program folder, so a stray Qt elsewhere is never used.
file(WRITE ${destino}/qt.conf "[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n")

# Imports, breadth first.
set(fila ${destino}/tabrel.exe ${destino}/tabrel.com
    ${destino}/platforms/qwindows.dll ${destino}/styles/qwindowsvistastyle.dll)
set(copiadas "")
while(fila)
  list(POP_FRONT fila binario)
  execute_process(COMMAND ${OBJDUMP} -p ${binario} OUTPUT_VARIABLE cabecalho RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${binario} failed")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" nomes "${cabecalho}")
  foreach(linha ${nomes})
    string(REGEX REPLACE "DLL Name: " "" dll "${linha}")
    string(STRIP "${dll}" dll)
    if(dll IN_LIST copiadas)
      continue()
    endif()
    foreach(pasta ${BUSCA})
      if(EXISTS ${pasta}/${dll})
        file(COPY ${pasta}/${dll} DESTINATION ${destino})
        list(APPEND copiadas ${dll})
        list(APPEND fila ${destino}/${dll})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
list(SORT copiadas)
list(JOIN copiadas "\n" texto)
file(WRITE ${PASTA}/dlls.txt "${texto}\n")

file(GLOB_RECURSE binarios ${destino}/*.exe ${destino}/*.com ${destino}/*.dll)
foreach(b ${binarios})
  execute_process(COMMAND ${STRIP} --strip-unneeded ${b} RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "${STRIP} ${b} failed")
  endif()
endforeach()

file(GLOB_RECURSE todos LIST_DIRECTORIES false RELATIVE ${destino} ${destino}/*)
list(SORT todos)
set(bytes 0)
set(instalar "!macro TABREL_INSTALAR_ARQUIVOS\n")
set(remover "!macro TABREL_REMOVER_ARQUIVOS\n")
set(pastas "")
set(pasta_atual "-")
foreach(f ${todos})
  file(SIZE ${destino}/${f} n)
  math(EXPR bytes "${bytes} + ${n}")
  get_filename_component(pasta "${f}" DIRECTORY)
  string(REPLACE "/" "\\" janela "${f}")
  if(NOT pasta STREQUAL pasta_atual)
    set(pasta_atual "${pasta}")
    string(REPLACE "/" "\\" pasta_janela "${pasta}")
    if(pasta STREQUAL "")
      string(APPEND instalar "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND instalar "  SetOutPath \"$INSTDIR\\${pasta_janela}\"\n")
      list(PREPEND pastas "${pasta_janela}")
    endif()
  endif()
  string(APPEND instalar "  File \"${destino}/${f}\"\n")
  string(APPEND remover "  Delete \"$INSTDIR\\${janela}\"\n")
endforeach()
foreach(p ${pastas})
  string(APPEND remover "  RMDir \"$INSTDIR\\${p}\"\n")
endforeach()
file(WRITE ${PASTA}/arquivos.nsh "${instalar}!macroend\n${remover}!macroend\n")
math(EXPR kb "(${bytes} + 1023) / 1024")
file(WRITE ${PASTA}/tamanho.txt "${kb}")
message(STATUS "Windows program folder: ${destino} (${kb} KB; DLLs: ${copiadas})")
