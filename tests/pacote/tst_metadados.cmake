# The desktop entry and the AppStream metainfo: both validators accept them
# (warnings count as failures), and the two files agree with each other, with
# the icons and with the project's version.
#   cmake -DRECURSOS=<resources folder> -DID=<desktop id> -DVERSAO=<x.y> -P tst_metadados.cmake
# Prints "SKIP:" (the test's skip pattern) when a validator is missing.
cmake_minimum_required(VERSION 3.21)

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
foreach(p DESKTOP_FILE_VALIDATE APPSTREAMCLI)
  if(NOT ${p})
    message("SKIP: ${p} not found (Debian packages desktop-file-utils and appstream).")
    return()
  endif()
endforeach()

set(desktop "${RECURSOS}/${ID}.desktop")
set(metainfo "${RECURSOS}/${ID}.metainfo.xml")
set(erros "")

# desktop-file-validate exits 0 on warnings and hints; any output fails here.
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0 OR NOT saida STREQUAL "")
  string(APPEND erros "desktop-file-validate ${desktop} (${rc}):\n${saida}\n")
endif()

# appstreamcli fails on errors and warnings; infos and pedantic notes pass.
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  string(APPEND erros "appstreamcli validate --no-net ${metainfo} (${rc}):\n${saida}\n")
endif()

file(READ "${desktop}" entrada)
file(READ "${metainfo}" xml)

# The summary is the desktop entry's Comment.
string(REGEX MATCH "\nComment=([^\n]*)" _ "${entrada}")
set(comentario "${CMAKE_MATCH_1}")
string(REGEX MATCH "<summary>([^<]*)</summary>" _ "${xml}")
if(comentario STREQUAL "" OR NOT CMAKE_MATCH_1 STREQUAL comentario)
  string(APPEND erros "metainfo summary \"${CMAKE_MATCH_1}\" differs from the desktop Comment \"${comentario}\"\n")
endif()

# The id ties the two together and names the icon.
if(NOT xml MATCHES "<id>${ID}</id>" OR NOT xml MATCHES "<launchable type=\"desktop-id\">${ID}\\.desktop</launchable>")
  string(APPEND erros "metainfo id or launchable is not ${ID}\n")
endif()
if(NOT entrada MATCHES "\nIcon=${ID}\n")
  string(APPEND erros "desktop Icon is not ${ID}\n")
endif()
foreach(lado 16 32 48 64 128 256)
  if(NOT EXISTS "${RECURSOS}/icones/hicolor/${lado}x${lado}/apps/${ID}.png")
    string(APPEND erros "icon ${lado}x${lado} missing\n")
  endif()
endforeach()
if(NOT EXISTS "${RECURSOS}/icones/hicolor/scalable/apps/${ID}.svg")
  string(APPEND erros "scalable icon missing\n")
endif()

# The newest release is the project's version.
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${xml}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSAO)
  string(APPEND erros "metainfo's newest release is \"${CMAKE_MATCH_1}\", the project's version ${VERSAO}\n")
endif()

if(erros)
  message(FATAL_ERROR "${erros}")
endif()
