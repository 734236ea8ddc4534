# Benchmark of the exact derivative against the symmetric difference quotient.
add_executable(kormalix_bench_derivee ${CMAKE_CURRENT_LIST_DIR}/bench_derivee.cpp)
target_link_libraries(kormalix_bench_derivee PRIVATE kormalix_engine benchmark::benchmark)
