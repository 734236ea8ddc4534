# The window: one whole painting of its plane against the plane's own painting, its curve step
# alone against the same peer, and the start-up time to the first painting as a whole process.
if(TARGET kormalix_app)
    add_executable(kormalix_bench_fenetre ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre.cpp)
    target_link_libraries(kormalix_bench_fenetre PRIVATE kormalix_app benchmark::benchmark)
    # The curve step alone beside the plane's own painting.
    add_executable(kormalix_bench_courbe ${CMAKE_CURRENT_LIST_DIR}/bench_courbe.cpp)
    target_link_libraries(kormalix_bench_courbe PRIVATE kormalix_app benchmark::benchmark)
endif()
if(TARGET kormalix)
    add_executable(kormalix_bench_fenetre_demarrage
                   ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre_demarrage.cpp)
    target_link_libraries(kormalix_bench_fenetre_demarrage PRIVATE benchmark::benchmark)
    target_compile_definitions(kormalix_bench_fenetre_demarrage PRIVATE
                               KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix>")
    add_dependencies(kormalix_bench_fenetre_demarrage kormalix)
endif()
