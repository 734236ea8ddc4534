# The type of the session files checked in a scratch tree: the description and its icon are
# well-formed XML (xmllint), update-mime-database (shared-mime-info) takes the description
# without a word, the database it writes holds the glob and the magic, and GLib's own reader of
# that database (gio, Debian's libglib2.0-bin) names a session file by its extension and, without
# one, by its first bytes.
file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER}/mime/packages ${DOSSIER}/vide)
foreach(Fichier ${SOURCES}/${ID}.xml ${SOURCES}/application-x-kormalix.svg)
    execute_process(COMMAND xmllint --noout ${Fichier} RESULT_VARIABLE Resultat
                    ERROR_VARIABLE Erreurs)
    if(NOT Resultat EQUAL 0)
        message(FATAL_ERROR "xmllint refuse ${Fichier} : ${Erreurs}")
    endif()
endforeach()
file(COPY ${SOURCES}/${ID}.xml DESTINATION ${DOSSIER}/mime/packages)
set(ENV{XDG_DATA_DIRS} ${DOSSIER}:/usr/share)
set(ENV{XDG_DATA_HOME} ${DOSSIER}/vide)
execute_process(COMMAND update-mime-database ${DOSSIER}/mime RESULT_VARIABLE Resultat
                OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
if(NOT Resultat EQUAL 0 OR NOT "${Erreurs}${Sortie}" STREQUAL "")
    message(FATAL_ERROR "update-mime-database : ${Resultat} ${Sortie}${Erreurs}")
endif()
file(READ ${DOSSIER}/mime/globs2 Globs)
file(READ ${DOSSIER}/mime/subclasses Sousclasses)
if(NOT Globs MATCHES "application/x-kormalix:\\*\\.kormalix" OR
   NOT Sousclasses MATCHES "application/x-kormalix application/json" OR
   NOT EXISTS ${DOSSIER}/mime/application/x-kormalix.xml)
    message(FATAL_ERROR "la base des types ne d\u00e9crit pas application/x-kormalix")
endif()
file(STRINGS ${DOSSIER}/mime/magic Magie REGEX "kormalix-seance")
if(NOT Magie)
    message(FATAL_ERROR "la base des types n'a pas la marque \"kormalix-seance\"")
endif()

find_program(GIO gio)
if(NOT GIO)
    message(STATUS "gio absent : la reconnaissance d'un fichier de s\u00e9ance n'est pas v\u00e9rifi\u00e9e")
    return()
endif()
set(Seance "{\"format\": \"kormalix-seance\", \"version\": 1,\n  \"fonctions\": []\n}\n")
file(WRITE ${DOSSIER}/lecon.kormalix "${Seance}")
file(WRITE ${DOSSIER}/sans-extension "${Seance}")
file(WRITE ${DOSSIER}/autre.json "{\"format\": \"autre\"}\n")
foreach(Cas "lecon.kormalix=application/x-kormalix" "sans-extension=application/x-kormalix"
        "autre.json=application/json")
    string(REPLACE "=" ";" Cas ${Cas})
    list(GET Cas 0 Fichier)
    list(GET Cas 1 Type)
    execute_process(COMMAND ${GIO} info -a standard::content-type ${DOSSIER}/${Fichier}
                    OUTPUT_VARIABLE Info RESULT_VARIABLE Resultat)
    if(NOT Resultat EQUAL 0 OR NOT Info MATCHES "standard::content-type: ${Type}\n")
        message(FATAL_ERROR "gio donne \u00e0 ${Fichier} : ${Info} (attendu ${Type})")
    endif()
endforeach()
