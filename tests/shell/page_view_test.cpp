// SPDX-License-Identifier: GPL-3.0-or-later
// The page widget on its own, without a main window: drawing, moves, the
// match and the selection, and the signals it gives.
#include "page/client_area.h"
#include "page/page_widget.h"
#include "qt_surface/image_surface.h"
#include "render/fixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

using testing::linesOf;

// The fixture gives these two colours both to the view and to the drawing it is compared with, so
// any differing pixel comes from the drawing itself.
constexpr Colour Ink = colourOf(0, 0, 0x80);
constexpr Colour Paper = colourOf(0xFF, 0xFF, 0xC0);

// 100 lines of two characters, 啊啊 then "ab".
constexpr const char* Line = "\xB0\xA1\xB0\xA1"
                             "ab\n";

struct Fixture {
    Document doc = linesOf(Line, 100);
    std::unique_ptr<GlyphTable> glyphs = testing::randomGlyphs(7);
    PageView view;
    std::string caption;

    Fixture() {
        // The page holds its own copies of the same text and glyphs.
        view.text().hold(linesOf(Line, 100), {});
        view.glyphs().use(testing::randomGlyphs(7));
        view.setLook({Ink, Paper, 6});
        view.resize(789, 506);
        view.disNew([this](const std::string& text) { caption = text; });
    }

    // The page as the core draws it for the same view.
    QImage expected() {
        // The page is 16 pixels narrower than the widget's 789.
        ImageSurface surface(QSize(773, 506));
        surface.setFillColour(Paper);
        surface.setTextColour(Ink);
        Drawing d{surface, doc, *glyphs, Ink, 6};
        std::vector<ByteRange> marks;
        // The marks and the view's position are read from the view under test. A wrong selection
        // or top line would thus appear in both pictures, which is why the tests also check those
        // values on their own.
        for (const auto& mark : {view.match(), view.selection()}) {
            if (mark) {
                marks.push_back(*mark);
            }
        }
        d.Marks = marks;
        PaintPage(d, view.view());
        // A deep copy, since the surface ends with this function.
        return surface.image().copy();
    }
};

// Qt gives a move no button of its own; what is held down travels in `held`, which is the state
// after the event and so is empty for a release. sendEvent returns once the event is handled, so a
// test can check the result at once.
void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(PageView, ShowsATextAndIsDrawnAgainAfterEveryMove) {
    Fixture f;
    EXPECT_EQ(f.caption, ViewingCaption(f.doc));
    EXPECT_EQ(f.view.topLine(), 1);
    EXPECT_EQ(f.view.pageImage(), f.expected());

    // Made after the fixture has shown the text, so only the moves that follow are counted.
    QSignalSpy moved(&f.view, &PageView::topLineChanged);
    f.view.scrollBy(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), f.view.topLine());
    EXPECT_GT(f.view.topLine(), 1);
    EXPECT_EQ(f.view.pageImage(), f.expected());

    f.view.scrollTo(1000); // kept within the text
    EXPECT_EQ(f.view.topLine(), 100);
    EXPECT_EQ(f.view.scrollBar().value(), 100);
    EXPECT_EQ(f.view.pageImage(), f.expected());

    // The wheel over the page turns the bar.
    QWheelEvent wheel(QPointF(100, 100), f.view.pageArea().mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.view.pageArea(), &wheel);
    EXPECT_LT(f.view.topLine(), 100);
    EXPECT_EQ(f.view.pageImage(), f.expected());

    f.view.showNoText();
    EXPECT_EQ(f.view.pageImage(), f.expected());
}

TEST(PageView, AMatchStaysThroughItsOwnMoveAndGoesWithTheReadersNext) {
    Fixture f;
    const std::int32_t begin = f.doc.LineTable.at(59);
    f.view.showMatch({begin, begin + 4});
    EXPECT_EQ(f.view.topLine(), 60);
    ASSERT_TRUE(f.view.match());
    EXPECT_EQ(f.view.pageImage(), f.expected());

    // A match already on the page does not move it.
    const std::int32_t near = f.doc.LineTable.at(62);
    f.view.showMatch({near, near + 2});
    EXPECT_EQ(f.view.topLine(), 60);
    ASSERT_TRUE(f.view.match());

    f.view.scrollBy(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(f.view.match());
    // Shown again because the single step has just removed it; a jump to a given line must remove
    // it as well.
    f.view.showMatch({begin, begin + 4});
    f.view.scrollTo(3);
    EXPECT_FALSE(f.view.match());
}

TEST(PageView, ADragSelectsAndAClickClears) {
    Fixture f;
    QSignalSpy changed(&f.view, &PageView::selectionChanged);
    QWidget& page = f.view.pageArea();
    // Line 1 from its first character to the second line's "a".
    mouse(page, QEvent::MouseButtonPress, QPoint(22, 15), Qt::LeftButton);
    mouse(page, QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
    mouse(page, QEvent::MouseMove, QPoint(53, 37), Qt::LeftButton);
    mouse(page, QEvent::MouseButtonRelease, QPoint(53, 37), Qt::NoButton);
    ASSERT_TRUE(f.view.selection());
    EXPECT_EQ(f.view.selection()->begin, 0);
    EXPECT_EQ(f.view.selection()->end, f.doc.LineTable.at(1) + 5);
    EXPECT_EQ(f.view.selectedText(), QString::fromUtf8("啊啊ab\n啊啊a"));
    EXPECT_EQ(f.view.pageImage(), f.expected());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    mouse(page, QEvent::MouseButtonPress, QPoint(30, 15), Qt::LeftButton);
    mouse(page, QEvent::MouseButtonRelease, QPoint(30, 15), Qt::NoButton);
    EXPECT_FALSE(f.view.selection());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());

    f.view.selectWholeText();
    ASSERT_TRUE(f.view.selection());
    EXPECT_EQ(f.view.selection()->end, f.doc.TextSize);
    // A text shown anew starts with nothing selected.
    f.view.disNew([](const std::string&) {});
    EXPECT_FALSE(f.view.selection());
    EXPECT_EQ(changed.count(), 4);
}

} // namespace
} // namespace tessavue
