# Included from bench/CMakeLists.txt: drawing whole pages on the QImage page.
if(TARGET tessavue_qtsurface)
    add_executable(bench_render bench_render.cpp)
    target_link_libraries(bench_render PRIVATE tessavue_qtsurface benchmark::benchmark)
endif()
