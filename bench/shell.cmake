# Included from bench/CMakeLists.txt: how fast the viewer starts and opens
# its largest text, against a bare Qt window and the bare layout.
if(TARGET tessavue_shell)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    add_library(tessavue_startup_probe STATIC startup_probe.cpp)
    target_link_libraries(tessavue_startup_probe PUBLIC Qt6::Widgets)

    add_executable(bench_bare_window startup_bare_window.cpp)
    target_link_libraries(bench_bare_window PRIVATE tessavue_startup_probe)

    add_executable(bench_viewer_start startup_viewer.cpp)
    target_link_libraries(bench_viewer_start PRIVATE tessavue_shell tessavue_startup_probe)

    add_executable(bench_startup bench_startup.cpp run_folder.cpp)
    target_link_libraries(bench_startup PRIVATE tessavue_core benchmark::benchmark)
    target_compile_definitions(bench_startup PRIVATE
        TESSAVUE_BENCH_BARE_WINDOW="$<TARGET_FILE:bench_bare_window>"
        TESSAVUE_BENCH_VIEWER="$<TARGET_FILE:bench_viewer_start>")
    add_dependencies(bench_startup bench_bare_window bench_viewer_start)
endif()
