#include "platform/qt/qt_settings_store.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace platform {
namespace {

QString SettingsKey(const std::string& section, const std::string& key)
{
    // QSettings takes the slash as a group separator, so "Window" and "Left" become the entry Left
    // in the group Window.
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

}  // namespace

std::string QtSettingsStore::Get(const std::string& application, const std::string& section, const std::string& key,
                                 const std::string& fallback)
{
    const QString name = QString::fromStdString(application);
    QSettings settings(name, name);
    const QVariant value = settings.value(SettingsKey(section, key));
    if (!value.isValid()) return fallback;
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::Save(const std::string& application, const std::string& section, const std::string& key,
                           const std::string& value)
{
    const QString name = QString::fromStdString(application);
    QSettings settings(name, name);
    // Text that is UTF-8 is kept as text, as it always was; other bytes (a file name that is
    // not UTF-8) as bytes, which a text would turn into another name.
    const QByteArray bytes = QByteArray::fromStdString(value);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes) {
        settings.setValue(SettingsKey(section, key), text);
    } else {
        settings.setValue(SettingsKey(section, key), bytes);
    }
}

}  // namespace platform
