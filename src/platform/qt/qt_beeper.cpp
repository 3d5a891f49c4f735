/*
 * Hands each beep to QApplication's static function, keeping no state.
 */
#include "platform/qt/qt_beeper.h"

#include <QApplication>

namespace platform {

void QtBeeper::Beep() { QApplication::beep(); }

}  // namespace platform
