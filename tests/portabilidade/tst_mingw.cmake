# Portability guard for the Windows build; not a Windows build. Every source
# file under src/ is compiled for Windows by the MinGW-w64 cross compiler,
# syntax only, against this machine's Qt headers, so a POSIX-only call or
# header outside #ifdef Q_OS_UNIX fails here and not on a Windows machine.
#   cmake -DFONTE=<source> -DQT_INCLUDES=<dir|dir|...> -P tst_mingw.cmake
#
# How the Linux Qt headers serve for Windows: they pick the platform from
# the compiler (_WIN32), so Q_OS_WIN is set and Q_OS_UNIX is not; no define
# is needed. Their export macros become dllimport there, and a friend
# redeclared without it warns once per header: -Wno-attributes. Qt's
# Linux mkspec folder is left out. The moc output is not compiled.
#
# MinGW ships a few POSIX headers that the MSVC build lacks (unistd.h,
# dirent.h, pthread.h, ...): they compile here, so the include tree (-H)
# is read, and one of them included by a file under src/ fails the test.
# The C++ library itself includes some of them (<thread> reaches
# <semaphore.h>), which is allowed. A header already included is not read
# twice and so not listed again: a file that includes one of them after
# the C++ library did escapes this part of the guard.
# Prints "SKIP:" (the test's skip pattern) when the cross compiler is missing.
cmake_minimum_required(VERSION 3.21)

find_program(MINGW_CXX x86_64-w64-mingw32-g++)
if(NOT MINGW_CXX)
  message("SKIP: x86_64-w64-mingw32-g++ not found (Debian package g++-mingw-w64-x86-64).")
  return()
endif()

set(projeto "${FONTE}/src")
set(opcoes -std=c++20 -fsyntax-only -Wno-attributes "-I${projeto}")
string(REPLACE "|" ";" qt "${QT_INCLUDES}")
foreach(d IN LISTS qt)
  if(NOT d MATCHES "/mkspecs/")
    list(APPEND opcoes "-I${d}")
  endif()
endforeach()

set(posix "unistd\\.h|sys/unistd\\.h|dirent\\.h|pthread\\.h|sched\\.h|semaphore\\.h|strings\\.h|libgen\\.h|getopt\\.h|sys/param\\.h|sys/time\\.h|sys/file\\.h|sys/cdefs\\.h")

file(GLOB_RECURSE fontes "${projeto}/*.cpp")
list(SORT fontes)
set(erros "")
set(n 0)
foreach(f IN LISTS fontes)
  math(EXPR n "${n} + 1")
  file(RELATIVE_PATH nome "${FONTE}" "${f}")
  execute_process(COMMAND "${MINGW_CXX}" ${opcoes} -H "${f}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(NOT rc EQUAL 0)
    # Once more without the include tree, for a readable message.
    execute_process(COMMAND "${MINGW_CXX}" ${opcoes} "${f}" OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    string(APPEND erros "${nome} does not compile for Windows:\n${saida}\n")
    continue()
  endif()
  # "-H" lines: one dot per level, then the path. The includer of a header
  # at level n is the last one listed at level n-1 (level 0: the file).
  string(REGEX MATCHALL "(^|\n)\\.+ [^\n]+" arvore "${saida}")
  set(pilha "${f}")
  foreach(linha IN LISTS arvore)
    string(REGEX MATCH "^\n?(\\.+) (.+)$" _ "${linha}")
    string(LENGTH "${CMAKE_MATCH_1}" nivel)
    set(cabecalho "${CMAKE_MATCH_2}")
    list(SUBLIST pilha 0 ${nivel} pilha)
    list(GET pilha -1 includente)
    list(APPEND pilha "${cabecalho}")
    string(FIND "${includente}" "${projeto}/" inicio)
    if(cabecalho MATCHES "/include/(${posix})$" AND inicio EQUAL 0)
      file(RELATIVE_PATH quem "${FONTE}" "${includente}")
      string(APPEND erros "${quem} includes <${CMAKE_MATCH_1}> outside #ifdef Q_OS_UNIX "
                          "(POSIX only: MinGW has it, MSVC does not) [compiling ${nome}]\n")
    endif()
  endforeach()
endforeach()

if(n EQUAL 0)
  message(FATAL_ERROR "No source file found under ${projeto}")
endif()
if(erros)
  message(FATAL_ERROR "${erros}")
endif()
message(STATUS "${n} source files compile for Windows (MinGW-w64, syntax only)")
