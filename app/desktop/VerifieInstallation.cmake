# Runs the install rules into PREFIX and checks the installed layout.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE Resultat OUTPUT_QUIET)
if(NOT Resultat EQUAL 0)
    message(FATAL_ERROR "cmake --install a échoué : ${Resultat}")
endif()
foreach(Fichier ${BINDIR}/kormalix ${DATADIR}/applications/${ID}.desktop
        ${DATADIR}/icons/hicolor/scalable/apps/${ID}.svg ${DATADIR}/icons/hicolor/32x32/apps/${ID}.png ${DATADIR}/metainfo/${ID}.metainfo.xml)
    if(NOT EXISTS ${PREFIX}/${Fichier})
        message(FATAL_ERROR "absent après installation : ${Fichier}")
    endif()
endforeach()
# The launcher names the icon and the program that were installed.
file(READ ${PREFIX}/${DATADIR}/applications/${ID}.desktop Lanceur)
foreach(Ligne "Icon=${ID}\n" "Exec=kormalix\n")
    string(FIND "${Lanceur}" "${Ligne}" Position)
    if(Position EQUAL -1)
        message(FATAL_ERROR "le lanceur ne contient pas ${Ligne}")
    endif()
endforeach()
