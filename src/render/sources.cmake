# Included from src/CMakeLists.txt: line, glyph and page drawing of the core.
target_sources(tessavue_core PRIVATE
    render/line_drawing.cpp
    render/memory_surface.cpp
    render/page_view.cpp
    render/scroll_bar.cpp
    render/surface.cpp
)
