// SPDX-License-Identifier: GPL-3.0-or-later
// Page images written as PNG come back pixel for pixel, however many colours
// they hold and whatever colours they were said to be drawn in.
#include "base/run_time_error.h"
#include "png_file.h"
#include "render_errors.h"
#include "support/temp_dir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tessavue {
namespace {

// Writes small test images as PNG, reads them back and compares them pixel by pixel, and checks
// the error for a path that cannot be opened. The images come from this function, which turns each
// position into a number n below `colours` and n into a colour, so n = 2 gives (74, 22, 2). The
// result is the same on every run, and the tests can name in advance the colours they pass as
// likely ones.
QImage imageOf(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int n = (x * 7 + y * 13 + x * y) % colours;
            image.setPixel(x, y, qRgb(n * 37 % 256, n * 11 % 256, n));
        }
    }
    return image;
}

TEST(PngFile, EveryPixelComesBackWhateverItsColours) {
    struct Case {
        int colours;
        std::vector<QRgb> likely;
        const char* what;
    };
    const Case cases[] = {
        {1, {}, "one colour"},
        {2, {}, "two colours, 1 bit a pixel"},
        {3, {qRgb(0, 0, 0), qRgb(37, 11, 1), qRgb(74, 22, 2)}, "three, as said"},
        {4, {qRgb(0, 0, 0)}, "four, one of them said"},
        {3, {qRgb(1, 2, 3), qRgb(4, 5, 6)}, "three, none as said"},
        {5, {}, "five, 4 bits"},
        {17, {}, "seventeen, 8 bits"},
        {300, {}, "more than a palette holds"},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        // At one bit a pixel, 15 pixels leave a bit of the second byte unused, 16 fill two bytes
        // and 17 need a third, so the widths try both full and partly filled row ends.
        for (const int width : {1, 15, 16, 17, 37, 773}) {
            const QImage image = imageOf(width, 9, c.colours);
            const std::string path = (dir.path() / "page.png").string();
            render_cli::writePng(image, path, c.likely);
            // The file may come back as a palette image; converting it gives both sides the same
            // format before they are compared.
            const QImage back =
                QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(back.size(), image.size()) << c.what << " " << width;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(back.pixel(x, y), image.pixel(x, y))
                        << c.what << ", width " << width << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PngFile, AFileThatCannotBeWrittenIsSaid) {
    testing::TempDir dir;
    // The folder in the middle is never created, so opening the file fails with the system's "No
    // such file or directory".
    const std::string path = (dir.path() / "no folder" / "page.png").string();
    try {
        render_cli::writePng(imageOf(4, 4, 2), path);
        FAIL() << "written";
    } catch (const render_cli::FileFailure& error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_EQ(std::string(error.what()), "cannot write it: No such file or directory");
    }
}

} // namespace
} // namespace tessavue
