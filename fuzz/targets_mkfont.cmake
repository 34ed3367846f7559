# Included from fuzz/CMakeLists.txt: the font readers of tessavue-mkfont.
if(TARGET tessavue_mkfont)
    tessavue_fuzz_target(fuzz_mkfont_hex SOURCES fuzz_mkfont_hex.cpp LIBRARIES tessavue_mkfont)
    tessavue_fuzz_target(fuzz_mkfont_bdf SOURCES fuzz_mkfont_bdf.cpp LIBRARIES tessavue_mkfont)
endif()
