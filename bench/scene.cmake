# A slider move on the session model and the scene alone, without the window (a parameter's
# value, the scene made again, the intersections sampled, the repaint of a bare plane), beside a
# bare fill and copy of the same size. The real window's steps are kormalix_bench_fenetre_etapes.
add_executable(kormalix_bench_curseur_scene ${CMAKE_CURRENT_LIST_DIR}/bench_curseur_scene.cpp)
target_link_libraries(kormalix_bench_curseur_scene PRIVATE kormalix_app benchmark::benchmark)
