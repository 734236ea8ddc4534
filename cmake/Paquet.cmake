# The version's three places agree, and the Debian package that `cpack -G DEB` makes from this
# build: its dependencies found by dpkg-shlibdeps, the machine-readable copyright, the changelog
# written from CHANGELOG.md, the manual page, the launcher and the icons.

# CHANGELOG.md and the catalogue entry open with the version of project().
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md KORMALIX_TITRES REGEX "^## " ENCODING UTF-8)
list(GET KORMALIX_TITRES 0 KORMALIX_TITRE)
file(STRINGS ${PROJECT_SOURCE_DIR}/app/desktop/org.kormalix.kormalix.metainfo.xml
     KORMALIX_PUBLICATIONS REGEX "<release version=")
list(GET KORMALIX_PUBLICATIONS 0 KORMALIX_PUBLICATION)
if(NOT KORMALIX_TITRE MATCHES "^## ${PROJECT_VERSION} — " OR
   NOT KORMALIX_PUBLICATION MATCHES "version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "la version ${PROJECT_VERSION} de project() doit ouvrir CHANGELOG.md "
                        "(« ${KORMALIX_TITRE} ») et les <releases> de la fiche AppStream "
                        "(« ${KORMALIX_PUBLICATION} »)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md
             ${PROJECT_SOURCE_DIR}/app/desktop/org.kormalix.kormalix.metainfo.xml)

if(WIN32 OR APPLE)
    return()
endif()

set(KORMALIX_RESPONSABLE "Les auteurs de Kormalix <auteurs@kormalix.org>")
set(KORMALIX_DOC ${CMAKE_INSTALL_DATADIR}/doc/kormalix)
install(FILES ${PROJECT_SOURCE_DIR}/paquet/copyright DESTINATION ${KORMALIX_DOC})
find_program(KORMALIX_GZIP gzip)
if(KORMALIX_GZIP)
    set(KORMALIX_JOURNAL ${PROJECT_BINARY_DIR}/paquet/changelog.gz)
    add_custom_command(
        OUTPUT ${KORMALIX_JOURNAL}
        COMMAND ${CMAKE_COMMAND} -DJOURNAL=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                -DSORTIE=${KORMALIX_JOURNAL} -DPAQUET=kormalix
                -DRESPONSABLE=${KORMALIX_RESPONSABLE} -DGZIP=${KORMALIX_GZIP}
                -P ${PROJECT_SOURCE_DIR}/paquet/Journal.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/paquet/Journal.cmake
        COMMENT "Journal du paquet (changelog.gz) depuis CHANGELOG.md"
        VERBATIM)
    add_custom_target(kormalix_journal ALL DEPENDS ${KORMALIX_JOURNAL})
    install(FILES ${KORMALIX_JOURNAL} DESTINATION ${KORMALIX_DOC})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kormalix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Les auteurs de Kormalix")
set(CPACK_PACKAGE_CONTACT ${KORMALIX_RESPONSABLE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traceur de courbes pour l'enseignement")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kormalix trace la courbe d'une fonction tapée en notation scolaire (-0.2x²+8,
produits implicites, noms français comme RAC ou ARCSIN), place le point M,
affiche f(xM), le nombre dérivé f'(xM) calculé à partir de la formule et la
tangente en M.
Son panneau d'étude donne un tableau de valeurs, les points remarquables en
valeurs exactes, les tableaux de signes et de variations dessinés comme au
lycée et leur code LaTeX (tkz-tab), une sécante, une seconde fonction g et
des paramètres à curseur. Le mode classe est fait pour le vidéoprojecteur.
En ligne de commande, il enregistre l'image du repère, imprime un tableau de
valeurs ou l'étude d'une fonction, sans écran.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and menus in French; the font the tables are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BUILD_TESTING AND NOT KORMALIX_SANITIZE)
    # Builds the package and passes it to lintian (Debian's dpkg-dev, lintian and help2man).
    add_test(NAME paquet_debian
             COMMAND sh ${PROJECT_SOURCE_DIR}/paquet/VerifiePaquet.sh ${PROJECT_BINARY_DIR}
                     ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
    set_tests_properties(paquet_debian PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
