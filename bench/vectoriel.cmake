# The picture in PNG, SVG and PDF: whole processes beside a minimal Qt program writing an empty
# file of each kind, and the rendering alone in process.
add_executable(kormalix_bench_vectoriel_minimal
               ${CMAKE_CURRENT_LIST_DIR}/bench_vectoriel_minimal.cpp)
target_link_libraries(kormalix_bench_vectoriel_minimal PRIVATE Qt6::Gui Qt6::Svg)

add_executable(kormalix_bench_vectoriel ${CMAKE_CURRENT_LIST_DIR}/bench_vectoriel.cpp)
target_link_libraries(kormalix_bench_vectoriel PRIVATE kormalix_app benchmark::benchmark)
target_compile_definitions(kormalix_bench_vectoriel PRIVATE
    KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix>"
    KORMALIX_PROGRAMME_MINIMAL="$<TARGET_FILE:kormalix_bench_vectoriel_minimal>")
add_dependencies(kormalix_bench_vectoriel kormalix kormalix_bench_vectoriel_minimal)

# The A4 worksheet beside the plane's PDF, as processes and in process.
add_executable(kormalix_bench_fiche ${CMAKE_CURRENT_LIST_DIR}/bench_fiche.cpp)
target_link_libraries(kormalix_bench_fiche PRIVATE kormalix_app benchmark::benchmark)
target_compile_definitions(kormalix_bench_fiche PRIVATE KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix>")
add_dependencies(kormalix_bench_fiche kormalix)
