# Writes the manual page with help2man from the program's --help and --version, with help2man's
# French headings: it needs a French locale, compiled here into the build folder when the system
# has none. Run at build time: cmake -DPROGRAMME=... -DINCLUSION=... -DSORTIE=... -DHELP2MAN=...
# -DLOCALEDEF=... -DLOCALES=... [-DGZIP=...] -P PageManuel.cmake (with GZIP, also SORTIE.gz)
set(Locale ${LOCALES}/fr_FR.UTF-8)
if(NOT IS_DIRECTORY ${Locale})
    file(MAKE_DIRECTORY ${LOCALES})
    execute_process(COMMAND ${LOCALEDEF} -i fr_FR -f UTF-8 ${Locale}
                    RESULT_VARIABLE Resultat OUTPUT_QUIET ERROR_VARIABLE Erreurs)
    # localedef reports warnings with status 1 and still writes the locale.
    if(NOT IS_DIRECTORY ${Locale})
        message(FATAL_ERROR "localedef fr_FR.UTF-8 impossible (${Resultat}) : ${Erreurs}")
    endif()
endif()
# help2man reads one line per form of use: the lines that continue a form in --help (indented
# under it, opening with "[") join their line.
get_filename_component(Dossier ${SORTIE} DIRECTORY)
set(Enveloppe ${Dossier}/kormalix-pour-help2man/kormalix)
file(WRITE ${Enveloppe}
     "#!/bin/sh\n"
     "if [ \"$1\" = --help ]; then\n"
     "    \"${PROGRAMME}\" --help | sed -E ':a;N;$!ba;s/\\n {27}\\[/ [/g'\n"
     "else\n"
     "    exec \"${PROGRAMME}\" \"$@\"\n"
     "fi\n")
file(CHMOD ${Enveloppe} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${LOCALES} LC_ALL=fr_FR.UTF-8
                        ${HELP2MAN} --no-info --section=1 --locale=fr_FR.UTF-8
                        --include=${INCLUSION} --output=${SORTIE} ${Enveloppe}
                RESULT_VARIABLE Resultat)
if(NOT Resultat EQUAL 0)
    message(FATAL_ERROR "help2man a échoué : ${Resultat}")
endif()
if(GZIP)
    execute_process(COMMAND ${GZIP} -9nc ${SORTIE} OUTPUT_FILE ${SORTIE}.gz RESULT_VARIABLE Resultat)
    if(NOT Resultat EQUAL 0)
        message(FATAL_ERROR "gzip a échoué : ${Resultat}")
    endif()
endif()
