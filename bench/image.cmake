# Whole-process cost of `kormalix --image` against a minimal offscreen Qt program.
add_executable(kormalix_bench_image_minimal ${CMAKE_CURRENT_LIST_DIR}/bench_image_minimal.cpp)
target_link_libraries(kormalix_bench_image_minimal PRIVATE Qt6::Gui)

add_executable(kormalix_bench_image ${CMAKE_CURRENT_LIST_DIR}/bench_image.cpp)
target_link_libraries(kormalix_bench_image PRIVATE benchmark::benchmark)
target_compile_definitions(kormalix_bench_image PRIVATE
    KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix>"
    KORMALIX_PROGRAMME_MINIMAL="$<TARGET_FILE:kormalix_bench_image_minimal>")
add_dependencies(kormalix_bench_image kormalix kormalix_bench_image_minimal)

# `kormalix --tableau` for 2 000 001 rows against the mawk one-liner printing the same table.
find_program(KORMALIX_MAWK_PROGRAMME mawk)
if(KORMALIX_MAWK_PROGRAMME)
    add_executable(kormalix_bench_tableau ${CMAKE_CURRENT_LIST_DIR}/bench_tableau.cpp)
    target_link_libraries(kormalix_bench_tableau PRIVATE benchmark::benchmark)
    target_compile_definitions(kormalix_bench_tableau PRIVATE
        KORMALIX_PROGRAMME="$<TARGET_FILE:kormalix>"
        KORMALIX_MAWK="${KORMALIX_MAWK_PROGRAMME}")
    add_dependencies(kormalix_bench_tableau kormalix)
else()
    message(WARNING "mawk introuvable : kormalix_bench_tableau n'est pas construit")
endif()
