# Builds the Debian package from a Release build of its own and checks what
# a user gets: the control fields, the files, a stripped program, and the
# program extracted from the package verifying a complete registration.
#   cmake -DFONTE=<source> -DPASTA=<work folder> -DVERSAO=<x.y> -DID=<desktop id>
#         -DEXEMPLO=<registration file> [-DCOMPILADOR=<c++>] [-DLANCADOR=<ccache>]
#         -P tst_pacote.cmake
# EXEMPLO is the worked example of the exchange format with a municipality
# of the shipped MG.txt, so it is complete against the package's own Dados/.
# Prints "SKIP:" (the test's skip pattern) when a tool is missing.
cmake_minimum_required(VERSION 3.21)

foreach(v FONTE PASTA VERSAO ID EXEMPLO)
  if(NOT ${v})
    message(FATAL_ERROR "${v} not given")
  endif()
endforeach()

get_filename_component(_cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
find_program(CPACK cpack HINTS "${_cmake_bin}")
find_program(DPKG dpkg)
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(READELF readelf)
foreach(p CPACK DPKG DPKG_DEB DPKG_SHLIBDEPS READELF)
  if(NOT ${p})
    message("SKIP: ${p} not found; the Debian package cannot be built or checked here "
            "(cmake, dpkg-dev and binutils provide them).")
    return()
  endif()
endforeach()

function(rodar descricao)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${descricao} failed (${rc}):\n${saida}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
endfunction()

rodar("dpkg --print-architecture" "${DPKG}" --print-architecture)
string(STRIP "${saida}" arquitetura)

# 1. A Release build of the program alone, kept between runs so that a
# rerun only rebuilds what changed.
set(build "${PASTA}/build")
set(opcoes -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTABREL_BENCH=OFF
           -DTABREL_FUZZ=OFF -DTABREL_SANITIZE=OFF)
if(COMPILADOR)
  list(APPEND opcoes "-DCMAKE_CXX_COMPILER=${COMPILADOR}")
endif()
if(LANCADOR)
  list(APPEND opcoes "-DCMAKE_CXX_COMPILER_LAUNCHER=${LANCADOR}")
endif()
string(TIMESTAMP t0 "%s")
rodar("Configuring the Release build" "${CMAKE_COMMAND}" -S "${FONTE}" -B "${build}" ${opcoes})
cmake_host_system_information(RESULT nucleos QUERY NUMBER_OF_LOGICAL_CORES)
rodar("Building" "${CMAKE_COMMAND}" --build "${build}" --parallel ${nucleos})
string(TIMESTAMP t1 "%s")

# 2. The package.
file(GLOB velhos "${build}/*.deb")
if(velhos)
  file(REMOVE ${velhos})
endif()
execute_process(COMMAND "${CPACK}" -G DEB WORKING_DIRECTORY "${build}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${saida}")
endif()
string(TIMESTAMP t2 "%s")
file(GLOB debs "${build}/*.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "Expected one .deb in ${build}, found: ${debs}")
endif()
get_filename_component(nome "${debs}" NAME)
if(NOT nome STREQUAL "tabrel_${VERSAO}_${arquitetura}.deb")
  message(FATAL_ERROR "Package file named ${nome}, expected tabrel_${VERSAO}_${arquitetura}.deb")
endif()
math(EXPR dt_build "${t1} - ${t0}")
math(EXPR dt_cpack "${t2} - ${t1}")
message(STATUS "${nome}: build ${dt_build} s, cpack ${dt_cpack} s")

set(erros "")

# 3. Control fields.
rodar("dpkg-deb -I" "${DPKG_DEB}" -I "${debs}")
set(controle "${saida}")
string(REGEX MATCH "\n Depends: ([^\n]*)" _ "${controle}")
set(depende "${CMAKE_MATCH_1}")
message(STATUS "Depends: ${depende}")
# fonts-liberation by hand; the Qt libraries, the C++ runtime and libc
# from dpkg-shlibdeps, with versions.
foreach(d "fonts-liberation" "libqt6widgets6 \\(>= " "libqt6printsupport6 \\(>= " "libqt6gui6 \\(>= "
          "libqt6core6 \\(>= " "libstdc\\+\\+6 \\(>= " "libc6 \\(>= ")
  if(NOT depende MATCHES "(^|, )${d}")
    string(APPEND erros "Depends lacks ${d}\n")
  endif()
endforeach()
# The description in Portuguese and in English.
foreach(campo "Package: tabrel" "Version: ${VERSAO}" "Architecture: ${arquitetura}"
              "Description: Ficha Eletrônica de Cadastro" " Preenche, confere" " Fills in, checks")
  string(FIND "${controle}" "${campo}" pos)
  if(pos EQUAL -1)
    string(APPEND erros "Control lacks \"${campo}\"\n")
  endif()
endforeach()

# 4. Files: the program folder under /opt/tabrel with every reference file,
# the command, the desktop files; nothing else, and no registration.
rodar("dpkg-deb -c" "${DPKG_DEB}" -c "${debs}")
string(REGEX MATCHALL "\\./[^\n]*" entradas "${saida}")
set(arquivos "")
foreach(e IN LISTS entradas)
  string(REGEX REPLACE "/$" "" e "${e}")
  list(APPEND arquivos "${e}")
endforeach()
set(esperados ./opt/tabrel/tabrel ./opt/tabrel/Ajuda/Ajuda.txt
    "./usr/bin/tabrel -> /opt/tabrel/tabrel"
    ./usr/share/applications/${ID}.desktop ./usr/share/metainfo/${ID}.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/${ID}.svg)
foreach(lado 16 32 48 64 128 256)
  list(APPEND esperados ./usr/share/icons/hicolor/${lado}x${lado}/apps/${ID}.png)
endforeach()
file(GLOB dados RELATIVE "${FONTE}/Dados" "${FONTE}/Dados/*")
foreach(d IN LISTS dados)
  list(APPEND esperados ./opt/tabrel/Dados/${d})
endforeach()
foreach(e IN LISTS esperados)
  if(NOT e IN_LIST arquivos)
    string(APPEND erros "Package lacks ${e}\n")
  endif()
endforeach()
foreach(a IN LISTS arquivos)
  if(NOT a MATCHES "^\\./(opt(/tabrel(/.*)?)?|usr(/bin(/tabrel.*)?|/share(/(applications|metainfo|icons)(/.*)?)?)?)?$"
     OR a MATCHES "Vilgo")
    string(APPEND erros "Unexpected in the package: ${a}\n")
  endif()
endforeach()

# 5. Extracted, the program is stripped and verifies the example.
set(raiz "${PASTA}/extraido")
file(REMOVE_RECURSE "${raiz}")
rodar("dpkg-deb -x" "${DPKG_DEB}" -x "${debs}" "${raiz}")
set(programa "${raiz}/opt/tabrel/tabrel")
rodar("readelf -S" "${READELF}" -S -W "${programa}")
if(saida MATCHES "\\.symtab|\\.debug_")
  string(APPEND erros "opt/tabrel/tabrel is not stripped (readelf -S shows .symtab or .debug_*)\n")
endif()

# A program that did not know --verificar would open its windows, hence
# the time limit; and its report names the file, which a window left by a
# termination signal (exit status 0 too) does not.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${programa}" --verificar "${EXEMPLO}" TIMEOUT 60
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
message(STATUS "tabrel --verificar: ${rc}\n${saida}")
string(FIND "${saida}" "${EXEMPLO}" citado)
if(NOT rc EQUAL 0 OR citado EQUAL -1)
  string(APPEND erros "The extracted program's --verificar on ${EXEMPLO} ended with ${rc}, "
                      "not 0 with a report on the file:\n${saida}\n")
endif()

if(erros)
  message(FATAL_ERROR "${erros}")
endif()
message(STATUS "Package ${nome} checked")
