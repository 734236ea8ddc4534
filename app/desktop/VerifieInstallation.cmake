# Runs the install rules into PREFIX and checks the installed layout.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE Resultat OUTPUT_QUIET)
if(NOT Resultat EQUAL 0)
    message(FATAL_ERROR "cmake --install a échoué : ${Resultat}")
endif()
set(Fichiers ${BINDIR}/kormalix ${DATADIR}/applications/${ID}.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/${ID}.svg ${DATADIR}/icons/hicolor/32x32/apps/${ID}.png
    ${DATADIR}/metainfo/${ID}.metainfo.xml ${DATADIR}/mime/packages/${ID}.xml
    ${DATADIR}/icons/hicolor/scalable/mimetypes/application-x-kormalix.svg)
if(MANUEL)
    list(APPEND Fichiers ${MANDIR}/man1/kormalix.1.gz)
endif()
foreach(Fichier ${Fichiers})
    if(NOT EXISTS ${PREFIX}/${Fichier})
        message(FATAL_ERROR "absent après installation : ${Fichier}")
    endif()
endforeach()
# The launcher names the icon and the program that were installed.
file(READ ${PREFIX}/${DATADIR}/applications/${ID}.desktop Lanceur)
foreach(Ligne "Icon=${ID}\n" "Exec=kormalix %f\n" "Categories=Education;Math;\n"
        "MimeType=application/x-kormalix;\n")
    string(FIND "${Lanceur}" "${Ligne}" Position)
    if(Position EQUAL -1)
        message(FATAL_ERROR "le lanceur ne contient pas ${Ligne}")
    endif()
endforeach()
# The catalogue entry names the launcher and the program under the same identity.
file(READ ${PREFIX}/${DATADIR}/metainfo/${ID}.metainfo.xml Fiche)
foreach(Ligne "<id>${ID}</id>" "<launchable type=\"desktop-id\">${ID}.desktop</launchable>"
        "<binary>kormalix</binary>" "<mediatype>application/x-kormalix</mediatype>")
    string(FIND "${Fiche}" "${Ligne}" Position)
    if(Position EQUAL -1)
        message(FATAL_ERROR "la fiche AppStream ne contient pas ${Ligne}")
    endif()
endforeach()
