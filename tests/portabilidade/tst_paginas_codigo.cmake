# No code asks Qt for a code page by name. Qt knows a named code page other
# than UTF and Latin-1 ("windows-1252", "cp1252", ...) only when it was
# built with ICU, which the Windows Qt is not: there such a decoder is
# invalid and silently yields nothing. The project's own Windows-1252 codec
# (src/data/Cp1252.h) serves everywhere instead.
#   cmake -DFONTE=<source> -P tst_paginas_codigo.cmake
# A line fails when it names a converter or codec class, or encodingForName,
# together with a string literal (the name); the enum forms
# (QStringConverter::Utf8, Latin1, ...) pass.
cmake_minimum_required(VERSION 3.21)

set(fontes "")
foreach(pasta src tests fuzz bench)
  file(GLOB_RECURSE achados "${FONTE}/${pasta}/*.cpp" "${FONTE}/${pasta}/*.h")
  list(APPEND fontes ${achados})
endforeach()
list(LENGTH fontes total)
if(total EQUAL 0)
  message(FATAL_ERROR "no sources under ${FONTE}")
endif()

set(uso "(QStringDecoder|QStringEncoder|QStringConverter|QTextCodec|encodingForName|codecForName)[^\n]*\"")
set(falhas "")
foreach(f IN LISTS fontes)
  file(STRINGS "${f}" linhas REGEX "${uso}")
  foreach(l IN LISTS linhas)
    string(STRIP "${l}" l)
    if(NOT l MATCHES "^//")
      file(RELATIVE_PATH r "${FONTE}" "${f}")
      string(APPEND falhas "\n  ${r}: ${l}")
    endif()
  endforeach()
endforeach()
if(falhas)
  message(FATAL_ERROR "Named code pages asked of Qt (use Cp1252:: instead):${falhas}")
endif()
message("${total} files, no named code page")
