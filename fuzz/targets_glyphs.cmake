# Included from fuzz/CMakeLists.txt: the glyph files of the core.
tessavue_fuzz_target(fuzz_glyph_file SOURCES fuzz_glyph_file.cpp LIBRARIES tessavue_core)
