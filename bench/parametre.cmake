# A slider move with f and g drawn (a parameter's value, then the repaint), beside a bare fill and
# copy of the same size.
add_executable(kormalix_bench_parametre ${CMAKE_CURRENT_LIST_DIR}/bench_parametre.cpp)
target_link_libraries(kormalix_bench_parametre PRIVATE kormalix_app benchmark::benchmark)
