// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/dropped_file.h"

#include <QMimeData>
#include <QUrl>

namespace tessavue {
namespace {

// The bytes of the local file a URL names: file:///path or
// file://localhost/path, its percent-escapes turned back into the name's
// own bytes, whatever their encoding. Nothing for another host or scheme.
std::optional<std::string> localPath(const QUrl& url) {
    if (url.scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

} // namespace

std::optional<std::string> DroppedFile(const QMimeData& data) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data.urls()) {
        if (auto path = localPath(url)) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace tessavue
