#include "platform/qt/qt_path_text.h"

#include <QByteArray>

#include "platform/printable_text.h"

namespace platform {

QString PathShown(const std::string& bytes) { return QString::fromStdString(ShownText(bytes)); }

std::string LocalFileBytes(const QUrl& url)
{
    if (!url.isLocalFile()) return {};
#ifdef _WIN32
    // Windows names files in UTF-16, which the URL's decoded text holds whole.
    return url.toLocalFile().toStdString();
#else
    // The decoded text would put U+FFFD for every byte that is not UTF-8; the encoded path
    // keeps each as %XX. A host names a share the local path reaches through "//host".
    if (!url.host().isEmpty()) return url.toLocalFile().toStdString();
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#endif
}

}  // namespace platform
