// A path's bytes as a box shows them, and the bytes of a local file that a URL names, so that
// a file name that is not UTF-8 dropped or picked still names the same file.
#pragma once

#include <QString>
#include <QUrl>

#include <string>

namespace platform {

// `bytes` as the path box shows them (platform::ShownText).
QString PathShown(const std::string& bytes);

// The bytes of the local file `url` names, taken from its percent-encoded form where the
// URL carries the name's bytes (a drop, the desktop's file dialog); empty when it names no
// local file.
std::string LocalFileBytes(const QUrl& url);

}  // namespace platform
