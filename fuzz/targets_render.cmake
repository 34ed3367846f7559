# Laying out and drawing pages of arbitrary bytes.
tessavue_fuzz_target(fuzz_page SOURCES fuzz_page.cpp LIBRARIES tessavue_core)
# Converting arbitrary bytes from every encoding into GB2312.
tessavue_fuzz_target(fuzz_encoding SOURCES fuzz_encoding.cpp LIBRARIES tessavue_encoding)
