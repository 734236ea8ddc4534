# Tests of a Windows build under wine: a wine prefix of this build folder, made by the build
# itself (a quarter of a minute, once) so that the tests, started in parallel, find it ready.
set(KORMALIX_PREFIXE_WINE ${PROJECT_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${KORMALIX_PREFIXE_WINE}
    ${CMAKE_CROSSCOMPILING_EMULATOR})
add_custom_command(OUTPUT ${KORMALIX_PREFIXE_WINE}/system.reg
                   COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot -i
                   COMMENT "Préfixe wine des tests (${KORMALIX_PREFIXE_WINE})"
                   VERBATIM)
add_custom_target(kormalix_prefixe_wine ALL DEPENDS ${KORMALIX_PREFIXE_WINE}/system.reg)
