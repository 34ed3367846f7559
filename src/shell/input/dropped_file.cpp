#include "input/dropped_file.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace tessavue {

std::optional<std::string> DroppedFile(const QMimeData& data) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            return QFile::encodeName(url.toLocalFile()).toStdString();
        }
    }
    return std::nullopt;
}

} // namespace tessavue
