// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "support/system_call_faults.h"
#include "support/temp_dir.h"
#include "text/encoding/text_in_parts.h"
#include "text/layout.h"
#include "text/typeset.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <iconv.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessavue::encoding {
namespace {

using testing::TempDir;

// Holds reading a text in parts to the result of reading it in one go. Sample chapters are
// composed in UTF-8, re-encoded through iconv and written to a temporary folder; the same file is
// then opened both ways, and text, line starts, encoding and counts are compared. The second test
// makes reads fail after the first part and compares what arrived with a fresh layout of that
// shorter text. Both lift the line limit before calling sort_lines.
std::string encoded(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    // Four output bytes for each input byte, plus 8, leave room for the target encodings used
    // here, so one iconv call can take the whole text.
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    // iconv lowers outLeft by what it wrote, so this keeps just the output. For "第", 3 bytes of
    // UTF-8, the buffer has 20 bytes; GB18030 writes 2, outLeft is 18 and the size becomes 2.
    out.resize(out.size() - outLeft);
    return out;
}

// A novel's worth of lines in several parts' worth of bytes.
std::string novel(std::size_t lines, const std::string& extra = "",
                  const std::string& sentence = "他说：“这是一段文字，word words。”") {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += "第" + std::to_string(i) + "章　" + sentence + (i % 97 == 0 ? extra : "") +
                (i % 5 == 0 ? "\r\n" : "\n");
    }
    return text;
}

// The text as the viewer makes it of the whole file at once.
struct WholeOpen {
    Document doc;
    TextEncoding how;
};
// The order matters: the line starts are offsets into the converted text, so conversion comes
// before sort_lines, and the limit is lifted before the table is filled.
WholeOpen openWhole(const std::string& path, Encoding choice, std::int16_t width) {
    WholeOpen whole;
    LoadTextFile(whole.doc, path);
    whole.how = ConvertText(whole.doc, choice);
    whole.doc.LineTable.setLimited(false);
    sort_lines(whole.doc, width);
    return whole;
}

std::vector<std::int32_t> startsOf(const Document& doc) {
    return {doc.LineTable.data(), doc.LineTable.data() + doc.LineCount()};
}

// The parts one after another, as the window adds them up.
struct Gathered {
    ArrivedPart last;
    std::vector<std::int32_t> lines;
    int parts = 0;
    std::size_t firstLines = 0;
};
// Runs until a part says it is whole, so next() is called at least once and not again after the
// final part.
Gathered gather(TextInParts& parts) {
    Gathered got;
    do {
        ArrivedPart part = parts.next();
        // A replacing part starts the list again, so clearing comes before the insert: 500 lines
        // followed by a replacing part of 900 give 900, not 1400.
        if (part.replaces) {
            got.lines.clear();
        }
        got.lines.insert(got.lines.end(), part.lines.begin(), part.lines.end());
        if (got.parts++ == 0) {
            got.firstLines = got.lines.size();
        }
        // Moved only after its lines were copied out; the loop condition therefore asks got.last,
        // not the emptied part.
        got.last = std::move(part);
    } while (!got.last.whole);
    return got;
}

// Every encoding, and Auto however the text begins: the parts add up to
// the very text, lines and counts that the whole file makes at once, and
// the first part is a beginning with lines of its own.
TEST(TextInParts, ThePartsAddUpToTheWholeOpen) {
    const std::string own = "𠀀𪚥";
    const std::string text = novel(12000, own);
    const std::string pureThenNot = encoded(novel(12000), "GB18030") + encoded(own, "GB18030");
    struct Case {
        const char* what;
        Encoding choice;
        std::string bytes;
        Encoding shown;
    };
    const Case cases[] = {
        {"GB2312", Encoding::GB2312, encoded(text, "GB18030"), Encoding::GB2312},
        {"GB18030", Encoding::GB18030, encoded(text, "GB18030"), Encoding::GB18030},
        {"Auto, GB18030", Encoding::Auto, encoded(text, "GB18030"), Encoding::GB18030},
        {"Auto, pure GB2312 until its end", Encoding::Auto, pureThenNot, Encoding::GB18030},
        {"Auto, pure GB2312", Encoding::Auto, encoded(novel(12000), "GB18030"), Encoding::GB2312},
        {"UTF-8", Encoding::Utf8, text, Encoding::Utf8},
        {"Auto, UTF-16", Encoding::Auto, "\xFF\xFE" + encoded(text, "UTF-16LE"), Encoding::Utf16},
        {"Big5", Encoding::Big5,
         encoded(novel(12000, "", "他說：「這是一段文字，word words。」"), "BIG5-HKSCS"),
         Encoding::Big5},
    };
    const TempDir folder;
    for (const Case& c : cases) {
        const std::string path = folder.write("novel.txt", c.bytes);
        for (const std::int16_t width : {80, 7}) {
            const WholeOpen whole = openWhole(path, c.choice, width);
            TextInParts parts(path, c.choice, width);
            const Gathered got = gather(parts);
            EXPECT_GT(got.parts, 1) << c.what;
            EXPECT_GT(got.firstLines, 100U) << c.what;
            EXPECT_LT(got.firstLines, got.lines.size()) << c.what;
            ASSERT_EQ(got.last.text.TextSize, whole.doc.TextSize) << c.what;
            EXPECT_EQ(std::memcmp(got.last.text.TextBuffer.get(), whole.doc.TextBuffer.get(),
                                  static_cast<std::size_t>(whole.doc.TextSize)),
                      0)
                << c.what;
            EXPECT_EQ(got.lines, startsOf(whole.doc)) << c.what << " at width " << width;
            EXPECT_EQ(got.last.how.encoding, c.shown) << c.what;
            EXPECT_EQ(got.last.how.encoding, whole.how.encoding) << c.what;
            EXPECT_EQ(got.last.how.converted, whole.how.converted) << c.what;
            EXPECT_EQ(got.last.how.missing, whole.how.missing) << c.what;
            EXPECT_EQ(got.last.how.own, whole.how.own) << c.what;
            EXPECT_EQ(got.last.text.AsReadSize, whole.doc.AsReadSize) << c.what;
            // A converted text's bytes as read are not kept beside it.
            EXPECT_EQ(got.last.text.converted(), whole.how.converted) << c.what;
            EXPECT_FALSE(got.last.text.AsRead) << c.what;
            const std::vector<char32_t> none;
            EXPECT_EQ(got.last.text.OwnCharacters ? *got.last.text.OwnCharacters : none,
                      whole.doc.OwnCharacters ? *whole.doc.OwnCharacters : none)
                << c.what;
        }
    }
}

// Typeset, the parts add up to the lines TypesetLines makes of the whole,
// the text that comes again in another encoding too, and say how they were
// made.
TEST(TextInParts, TypesetPartsAddUpToTheWholeTypeset) {
    std::string wrapped;
    for (int i = 0; i < 6000; ++i) {
        wrapped +=
            "　　他说，这是一段很长的文字，写到这里就断了行，\n接着写下去直到这一段的末尾。\n\n";
    }
    Typesetting how;
    how.chineseBreaking = true;
    how.joinLines = true;
    how.indent = 2;
    how.blankLines = 0;
    const TempDir folder;
    for (const auto& [choice, bytes] :
         {std::pair{Encoding::GB18030, encoded(wrapped, "GB18030")},
          std::pair{Encoding::Auto, encoded(wrapped, "GB18030") + encoded("𠀀", "GB18030")},
          std::pair{Encoding::Utf8, wrapped}}) {
        const std::string path = folder.write("wrapped.txt", bytes);
        WholeOpen whole = openWhole(path, choice, 40);
        TypesetLines(whole.doc, 40, how);
        TextInParts parts(path, choice, 40);
        parts.typesetWith(how);
        const Gathered got = gather(parts);
        EXPECT_GT(got.parts, 1);
        EXPECT_EQ(got.lines, startsOf(whole.doc)) << encodingName(choice);
        EXPECT_EQ(got.last.text.Typeset, whole.doc.Typeset);
        EXPECT_GT(whole.doc.Typeset.wrapWidth, 0);
    }
}

// Reads that fail after the first part: the error is raised, and the text
// ends where the reads did, laid out to that end as a text of that length.
TEST(TextInParts, AReadThatFailsEndsTheTextWhereItStopped) {
    const TempDir folder;
    const std::string bytes = encoded(novel(20000), "GB18030");
    const std::string path = folder.write("novel.txt", bytes);
    for (const Encoding choice : {Encoding::GB2312, Encoding::GB18030}) {
        testing::SystemCallFaults faults;
        TextInParts parts(path, choice, 80);
        const ArrivedPart first = parts.next();
        ASSERT_FALSE(first.whole);
        static int reads;
        reads = 0;
        faults.calls().read = [](int fd, void* into, std::size_t size) -> ssize_t {
            if (++reads > 1) {
                errno = EIO;
                return -1;
            }
            return ::read(fd, into, std::min<std::size_t>(size, 100000));
        };
        EXPECT_THROW(parts.next(), RunTimeError);
        const ArrivedPart end = parts.endAfterFailure();
        EXPECT_TRUE(end.whole);
        ASSERT_EQ(end.text.AsRead ? end.text.AsReadSize : end.text.TextSize, 256 * 1024 + 100000);
        Document arrived;
        arrived.TextBuffer = end.text.TextBuffer;
        arrived.TextSize = end.text.TextSize;
        arrived.LineTable.setLimited(false);
        sort_lines(arrived, 80);
        std::vector<std::int32_t> lines = first.lines;
        lines.insert(lines.end(), end.lines.begin(), end.lines.end());
        EXPECT_EQ(lines, startsOf(arrived));
    }
}

// A file that has grown past the size it had at open by the time its end
// is read (a log still written, say): a converted text that outgrows the
// room made for it moves to a larger one and comes whole, not cut with "Out
// of memory".
TEST(TextInParts, AConvertedTextThatOutgrowsItsRoomComesWhole) {
    const TempDir folder;
    const std::string text = novel(20000);
    const std::string path = folder.write("novel.txt", text);
    const WholeOpen whole = openWhole(path, Encoding::Utf8, 80);
    testing::SystemCallFaults faults;
    faults.calls().fstat = [](int fd, struct stat* info) {
        const int result = ::fstat(fd, info);
        info->st_size = std::min<off_t>(info->st_size, 300 * 1024);
        return result;
    };
    TextInParts parts(path, Encoding::Utf8, 80, systemAvailableMemory, LargestTextSize, 4096);
    const Gathered got = gather(parts);
    ASSERT_EQ(got.last.text.TextSize, whole.doc.TextSize);
    EXPECT_EQ(std::memcmp(got.last.text.TextBuffer.get(), whole.doc.TextBuffer.get(),
                          static_cast<std::size_t>(whole.doc.TextSize)),
              0);
    EXPECT_EQ(got.lines, startsOf(whole.doc));
    EXPECT_FALSE(got.last.how.cut);
}

} // namespace
} // namespace tessavue::encoding
