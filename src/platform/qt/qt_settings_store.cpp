/*
 * Reads and writes texts through a QSettings object made afresh for each call, so no settings are
 * held in between. Both directions build the key the same way, which is what lets a saved text be
 * found again.
 */
#include "platform/qt/qt_settings_store.h"

#include <QSettings>
#include <QString>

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
    return settings.value(SettingsKey(section, key), QString::fromStdString(fallback)).toString().toStdString();
}

void QtSettingsStore::Save(const std::string& application, const std::string& section, const std::string& key,
                           const std::string& value)
{
    const QString name = QString::fromStdString(application);
    QSettings settings(name, name);
    settings.setValue(SettingsKey(section, key), QString::fromStdString(value));
}

}  // namespace platform
