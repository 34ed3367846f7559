# Included from fuzz/CMakeLists.txt: the settings profile.
tessavue_fuzz_target(fuzz_profile SOURCES fuzz_profile.cpp LIBRARIES tessavue_profile)
