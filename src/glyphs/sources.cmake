# Included from src/CMakeLists.txt: the glyph part of the core.
target_sources(tessavue_core PRIVATE
    glyphs/find_fonts.cpp
    glyphs/glyph_index.cpp
    glyphs/load_font.cpp
)
