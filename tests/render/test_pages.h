// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The same drawing checked on both surfaces: the in-memory one and the
// QImage page, read back pixel by pixel.
#include "qt_surface/image_surface.h"
#include "render/memory_surface.h"

#include <QFontMetrics>
#include <memory>
#include <ostream>
#include <string>

namespace tessavue::testing {

// Lets one test draw through Surface and read the result back without knowing which backend it
// runs on. The test picks a Kind, makePage builds the matching page and hands over its ownership,
// drawing goes through surface(), and pixel() reads the same object as a Colour. Each page holds
// its surface by value, so a reference from surface() lasts only as long as the page.
class TestPage {
public:
    virtual ~TestPage() = default;
    virtual Surface& surface() = 0;
    virtual Colour pixel(int x, int y) const = 0;
    // The width of a single-byte character, measured in the text font.
    virtual int charWidth() const = 0;
};

class MemoryPage : public TestPage {
public:
    MemoryPage(int width, int height, Colour paper) : surface_(width, height, paper) {}
    Surface& surface() override { return surface_; }
    Colour pixel(int x, int y) const override { return surface_.pixel(x, y); }
    int charWidth() const override { return MemorySurface::CharWidth; }

private:
    MemorySurface surface_;
};

class ImagePage : public TestPage {
public:
    ImagePage(int width, int height, Colour paper) : surface_(QSize(width, height)) {
        surface_.setFillColour(paper);
        surface_.resize(QSize(width, height));
    }
    Surface& surface() override { return surface_; }
    Colour pixel(int x, int y) const override { return colourOfRgb(surface_.image().pixel(x, y)); }
    int charWidth() const override {
        // Measured from the surface's current font, so the width follows that font, where
        // MemoryPage answers with a constant.
        return QFontMetrics(surface_.font()).horizontalAdvance(QLatin1Char('A'));
    }
    const ImageSurface& image() const { return surface_; }

private:
    ImageSurface surface_;
};

enum class Kind { Memory, Image };

inline std::unique_ptr<TestPage> makePage(Kind kind, int width, int height, Colour paper) {
    if (kind == Kind::Memory) {
        return std::make_unique<MemoryPage>(width, height, paper);
    }
    return std::make_unique<ImagePage>(width, height, paper);
}

inline std::string kindName(Kind kind) {
    return kind == Kind::Memory ? "Memory" : "Image";
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Kind for
// failures to show the name.
inline void PrintTo(Kind kind, std::ostream* out) {
    *out << kindName(kind);
}

} // namespace tessavue::testing
