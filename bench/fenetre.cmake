# The window: one whole painting of its plane against the plane's own painting, and the start-up
# time to the first painting as a whole process. That process is the program's start-up with its
# own main, which closes the window right after the first painting of the plane.
add_executable(kormalix_bench_fenetre ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre.cpp)
target_link_libraries(kormalix_bench_fenetre PRIVATE kormalix_app benchmark::benchmark)
# The curve step alone beside the plane's own painting.
add_executable(kormalix_bench_courbe ${CMAKE_CURRENT_LIST_DIR}/bench_courbe.cpp)
target_link_libraries(kormalix_bench_courbe PRIVATE kormalix_app benchmark::benchmark)

add_executable(kormalix_demarrage_mesure ${CMAKE_CURRENT_LIST_DIR}/demarrage_mesure.cpp)
target_link_libraries(kormalix_demarrage_mesure PRIVATE kormalix_app)

add_executable(kormalix_bench_fenetre_demarrage
               ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre_demarrage.cpp)
target_link_libraries(kormalix_bench_fenetre_demarrage PRIVATE benchmark::benchmark)
target_compile_definitions(kormalix_bench_fenetre_demarrage PRIVATE
                           KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix_demarrage_mesure>")
add_dependencies(kormalix_bench_fenetre_demarrage kormalix_demarrage_mesure)
# Steps of the real window at full HD in both looks, with two functions and the study panel open
# on its tables: a repaint, an M drag step, a pan step, a slider step and release, Tracer.
add_executable(kormalix_bench_fenetre_etapes ${CMAKE_CURRENT_LIST_DIR}/bench_fenetre_etapes.cpp)
target_link_libraries(kormalix_bench_fenetre_etapes PRIVATE kormalix_app benchmark::benchmark)
# One frame in the classroom look beside the same frame in the normal look, at full HD.
add_executable(kormalix_bench_classe ${CMAKE_CURRENT_LIST_DIR}/bench_classe.cpp)
target_link_libraries(kormalix_bench_classe PRIVATE kormalix_app benchmark::benchmark)
