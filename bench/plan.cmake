# Full repaint of the plane against a bare fill and copy of an image of the same size.
add_executable(kormalix_bench_plan ${CMAKE_CURRENT_LIST_DIR}/bench_plan.cpp)
target_link_libraries(kormalix_bench_plan PRIVATE kormalix_plane benchmark::benchmark)

# A drag on a bare plane with a synthetic owner drawing one sine (M moved, the plane panned): a
# repaint per mouse move, beside a bare fill and copy of the same size. The real window's steps
# are kormalix_bench_fenetre_etapes.
add_executable(kormalix_bench_glisse_plan ${CMAKE_CURRENT_LIST_DIR}/bench_glisse_plan.cpp)
target_link_libraries(kormalix_bench_glisse_plan PRIVATE kormalix_plane benchmark::benchmark)
