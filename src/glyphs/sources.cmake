# Included from src/CMakeLists.txt: the glyph part of the core.
target_sources(tessavue_core PRIVATE
    glyphs/glyph_index.cpp
)
