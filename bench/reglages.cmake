# Reading the settings and a session file, beside QSettings and QJsonDocument alone.
add_executable(kormalix_bench_reglages ${CMAKE_CURRENT_LIST_DIR}/bench_reglages.cpp)
target_link_libraries(kormalix_bench_reglages PRIVATE kormalix_seance benchmark::benchmark)
