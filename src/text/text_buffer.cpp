#include "text/text_buffer.h"

#include "text/file_error.h"
#include "text/read_only_file.h"
#include "text/run_time_error.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>

namespace tessavue {
namespace {

// Reads exactly `size` bytes into `into`.
void readWhole(const ReadOnlyFile& file, std::uint8_t* into, std::int32_t size) {
    const auto read = file.readUpTo(into, static_cast<std::size_t>(size));
    if (read.error != 0) {
        throwFileError(read.error);
    }
    if (read.bytes < static_cast<std::size_t>(size)) {
        throw RunTimeError(errors::ReadBeyondEnd);
    }
}

} // namespace

std::int64_t systemAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return -1;
}

LoadReport LoadTextFile(Document& doc, const std::string& path,
                        const MemoryProbe& availableMemory) {
    if (doc.LineCount > 0) {
        doc.discardLines();
    }
    doc.discardText();
    doc.FileName = path;

    std::int64_t fileSize = 0;
    {
        const ReadOnlyFile sizing(path);
        fileSize = sizing.regularFileSize();
    }
    const ReadOnlyFile reading(path);
    // The name may point at something else by now; it must still be a file.
    reading.regularFileSize();

    LoadReport report;
    std::int64_t size = std::min<std::int64_t>(fileSize, std::numeric_limits<std::int32_t>::max());
    const std::int64_t available = availableMemory ? availableMemory() : -1;
    if (available >= 0 && available < size) {
        size = available;
    }
    report.cut = size < fileSize;
    report.TextSize = static_cast<std::int32_t>(size);

    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow)
                                               std::uint8_t[static_cast<std::size_t>(size)]);
    if (!buffer) {
        throw RunTimeError(errors::OutOfMemory);
    }
    readWhole(reading, buffer.get(), report.TextSize);
    doc.TextBuffer = std::move(buffer);
    doc.TextSize = report.TextSize;
    return report;
}

std::string shortageMessage(std::int32_t textSize) {
    return "Not enough memory available, only " + std::to_string(textSize) + " bytes allocated!";
}

} // namespace tessavue
