/*
 * Reads and writes single preference strings in an INI file in the user's config folder. Each
 * access runs on a worker thread through QtConcurrent, and the coroutine awaits its result. Any
 * QSettings status other than no error becomes a PlatformError, thrown in the caller's coroutine.
 */
#include "settingspreferencesstore.h"

#include "platformerror.h"
#include "userfolders.h"

#include <QCoro/QCoroFuture>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The failure's description, or empty when the settings file was read or written.
QString failureOf(const QSettings &settings)
{
    switch (settings.status()) {
    case QSettings::NoError:
        return QString();
    case QSettings::AccessError:
        return QStringLiteral("cannot access %1").arg(settings.fileName());
    case QSettings::FormatError:
        return QStringLiteral("%1 is not a settings file").arg(settings.fileName());
    }
    // Reached only for a status outside the three listed, which is treated as success.
    return QString();
}

QString settingsFile()
{
    return Rapiko::userConfigFolder() + QStringLiteral("/settings.conf");
}

struct Read
{
    std::optional<QString> value;
    QString failure;
};

} // namespace

QCoro::Task<std::optional<QString>> SettingsPreferencesStore::text(QString key)
{
    // The settings file is read off the interface thread; each call has its own QSettings.
    const Read read = co_await QtConcurrent::run(
        [](const QString &key) {
            const QSettings settings(settingsFile(), QSettings::IniFormat);
            const QVariant value = settings.value(key);
            // A key absent from the file gives an invalid QVariant and so no value, which differs
            // from a stored empty string.
            return Read { value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt,
                failureOf(settings) };
        },
        key);
    if (!read.failure.isEmpty())
        throw Rapiko::PlatformError(read.failure.toStdString());
    co_return read.value;
}

QCoro::Task<> SettingsPreferencesStore::setText(QString key, QString value)
{
    const QString failure = co_await QtConcurrent::run(
        [](const QString &key, const QString &value) {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue(key, value);
            // sync() writes the change out now, so the status read next reports this write's
            // outcome.
            settings.sync();
            return failureOf(settings);
        },
        key, value);
    if (!failure.isEmpty())
        throw Rapiko::PlatformError(failure.toStdString());
}
