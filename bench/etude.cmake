# The study of a function against plain samplings of f and f' at 2001 points.
if(TARGET kormalix_etude)
    add_executable(kormalix_bench_etude ${CMAKE_CURRENT_LIST_DIR}/bench_etude.cpp)
    target_link_libraries(kormalix_bench_etude PRIVATE kormalix_etude benchmark::benchmark)
endif()
