// A path's bytes in Qt's texts and URLs and back, so that a file name that is not UTF-8 shown
// in a box, typed over, dropped or picked still names the same file.
#pragma once

#include <QString>
#include <QUrl>

#include <string>

namespace platform {

// `bytes` as the box shows them (platform::PathText).
QString PathShown(const std::string& bytes);

// The bytes a box's `text` names (platform::PathBytes).
std::string PathBytesOf(const QString& text);

// The bytes of the local file `url` names, taken from its percent-encoded form where the
// URL carries the name's bytes (a drop, the desktop's file dialog); empty when it names no
// local file.
std::string LocalFileBytes(const QUrl& url);

}  // namespace platform
