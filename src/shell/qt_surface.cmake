# Included from src/shell/CMakeLists.txt: the QImage page that the viewer
# shows and tessavue-render writes.
find_package(Qt6 REQUIRED COMPONENTS Gui)

add_library(tessavue_qtsurface STATIC
    qt_surface/char_cells.cpp
    qt_surface/glyph_rows.cpp
    qt_surface/image_surface.cpp
)
target_include_directories(tessavue_qtsurface PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tessavue_qtsurface PUBLIC tessavue_core Qt6::Gui)
