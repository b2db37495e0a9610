# Install rules and packages. One set of rules, two layouts:
#
# - `cmake --install`: one self-contained program folder, <prefix>/tabrel
#   (tabrel, Dados/, Ajuda/); on Linux also <prefix>/bin/tabrel pointing
#   into it, and the desktop entry, icons and metainfo under <prefix>/share.
# - the Debian package (`cpack -G DEB` from a Release build): the program
#   folder at /opt/tabrel, /usr/bin/tabrel pointing into it, the desktop
#   files under /usr/share. Its rules are the component "pacote", which a
#   plain install leaves out.
#
# The program finds its folder through the link's target, so either way
# Dados/ and Ajuda/ are found beside the real executable.

set(TABREL_ID br.com.tabrel.Tabrel)

# programa: the program folder; raiz: the folder holding bin/ and share/;
# alvo_link: what bin/tabrel points to. Folders are relative to the prefix.
function(tabrel_instalar programa raiz alvo_link)
  set(extra ${ARGN})
  install(TARGETS tabrel RUNTIME DESTINATION ${programa} ${extra})
  if(WIN32)
    install(TARGETS tabrel_console RUNTIME DESTINATION ${programa} ${extra})
  endif()
  install(DIRECTORY Dados Ajuda DESTINATION ${programa} ${extra})
  if(UNIX AND NOT APPLE)
    install(FILES resources/${TABREL_ID}.desktop DESTINATION ${raiz}share/applications ${extra})
    install(FILES resources/${TABREL_ID}.metainfo.xml DESTINATION ${raiz}share/metainfo ${extra})
    install(DIRECTORY resources/icones/hicolor DESTINATION ${raiz}share/icons ${extra})
    install(CODE "
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${raiz}bin\")
      execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink ${alvo_link}
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${raiz}bin/tabrel\")" ${extra})
  endif()
endfunction()

tabrel_instalar(tabrel "" ../tabrel/tabrel)

# Windows: the portable zip and the installer, with the Qt and run-time
# DLLs the program imports, are targets of the cross build.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  include(cmake/PacotesWindows.cmake)
endif()

if(UNIX AND NOT APPLE)
  tabrel_instalar(opt/tabrel usr/ /opt/tabrel/tabrel COMPONENT pacote EXCLUDE_FROM_ALL)
endif()

# Package metadata, shared by every generator.
set(CPACK_PACKAGE_NAME tabrel)
set(CPACK_PACKAGE_VENDOR "Equipe do Tabrel")
set(CPACK_PACKAGE_CONTACT "Equipe do Tabrel <tabrel@tabrel.com.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Ficha Eletrônica de Cadastro / supplier registration form")
set(CPACK_PACKAGE_DESCRIPTION
"Preenche, confere, imprime e grava a Ficha Eletrônica de Cadastro de um
fornecedor (pessoa física ou jurídica) junto a uma companhia estadual de
obras públicas: identificação, endereço, natureza jurídica, representantes,
atividades e datas dos documentos exigidos. Lista o que falta, imprime a
ficha e a lista de documentos e copia o arquivo de cadastro para entrega.

Fills in, checks, prints and saves a supplier's electronic registration
form (natural person or company) with a state public-works company:
identification, address, legal nature, representatives, activities and the
dates of the required documents. It lists what is missing, prints the form
and the list of documents and copies the registration file to hand in.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tabrel)
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
  # Only the package's component, laid out from the file system's root.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};pacote;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tabrel.com.br/)
  # The Qt libraries come from dpkg-shlibdeps; the printed sheet is laid
  # out in Liberation Sans.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
endif()

include(CPack)
