# Laying out and drawing pages of arbitrary bytes.
tessavue_fuzz_target(fuzz_page SOURCES fuzz_page.cpp LIBRARIES tessavue_core)
