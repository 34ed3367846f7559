# Included from bench/CMakeLists.txt: what opening a text again and again, and
# a profile of great length, cost the viewer's process in memory.
if(TARGET tessavue_shell)
    add_executable(bench_reopen bench_reopen.cpp run_folder.cpp)
    target_link_libraries(bench_reopen PRIVATE tessavue_shell)
endif()
