// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts shaped like the novels the viewer is used for, held as the viewer
// holds them, and the plain scan the layout is measured against.
#include "text/document.h"

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace tessavue::bench {

// A paragraph of two-byte characters, ASCII words and spaces, ending in LF;
// many run over several display lines.
inline std::string paragraph(std::mt19937& random, std::size_t shortest = 20,
                             std::size_t longest = 250) {
    std::string text;
    const std::size_t length = shortest + random() % (longest - shortest);
    while (text.size() < length) {
        switch (random() % 3) {
        case 0:
            for (unsigned n = 1 + random() % 12; n > 0; --n) {
                text += static_cast<char>(0xB0 + random() % 0x48);
                text += static_cast<char>(0xA1 + random() % 0x5E);
            }
            break;
        case 1:
            for (unsigned n = 1 + random() % 9; n > 0; --n) {
                text += static_cast<char>('a' + random() % 26);
            }
            break;
        default:
            text += ' ';
        }
    }
    return text + "\n";
}

// Paragraphs to at least `bytes` bytes, each `shortest` to `longest` bytes.
inline std::string novel(std::size_t bytes, unsigned seed, std::size_t shortest = 20,
                         std::size_t longest = 250) {
    std::mt19937 random(seed);
    std::string text;
    text.reserve(bytes + longest + 50);
    while (text.size() < bytes) {
        text += paragraph(random, shortest, longest);
    }
    return text;
}

// The same in GB18030, with a character GB2312 lacks at its start and then
// now and then (in two bytes and in four), so that detection tells GB18030
// at once.
inline std::string novelInGb18030(std::size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    text.reserve(bytes + 300);
    for (int n = 0; text.size() < bytes; ++n) {
        if (n % 40 == 0) {
            text += n % 80 == 0 ? "\x81\x40" : "\x81\x30\x81\x30";
        }
        text += paragraph(random);
    }
    return text;
}

// A document holding `text`, not yet laid out.
inline Document documentOf(const std::string& text) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(text.size());
    std::memcpy(doc.TextBuffer.get(), text.data(), text.size());
    return doc;
}

// The LFs in [at, end), found with memchr: the least any layout must do.
inline std::size_t countLineFeeds(const char* at, const char* end) {
    std::size_t count = 0;
    while ((at = static_cast<const char*>(
                std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
        ++count;
        ++at;
    }
    return count;
}

inline std::size_t countLineFeeds(const std::string& text) {
    return countLineFeeds(text.data(), text.data() + text.size());
}

// What any program must do to hold a text: read the file whole into memory
// of its own and find its lines.
inline std::size_t readAndCountLineFeeds(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::size_t got = 0;
    for (ssize_t n; got < size && (n = ::read(fd, bytes.get() + got, size - got)) > 0;) {
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return countLineFeeds(bytes.get(), bytes.get() + got);
}

} // namespace tessavue::bench
