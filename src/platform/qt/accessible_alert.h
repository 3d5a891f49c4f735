// Says a short message to screen readers without showing anything: an accessibility alert.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// Announces `message` as an alert of `window`, once per call, the same message again
// included. Screen readers speak it without moving the focus and show it on the braille
// line; nothing is drawn, and the message is withdrawn again a moment later.
void AnnounceAlert(QWidget* window, const QString& message);

}  // namespace platform
