/*
 * Keeps the recent-file list in memory and mirrors it to QSettings under one key. Loading filters
 * the stored list; Add rewrites it and syncs at once.
 */
#include "RecentFiles.h"

#include "ProgramIdentity.h"

#include <QDir>
#include <QSettings>

namespace nq {

namespace {
const QString kKey = QStringLiteral("RecentFiles");
}

std::unique_ptr<QSettings> RecentFiles::UserSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kProgramName.data(), qsizetype(kProgramName.size())),
                                       QStringLiteral("nq310prog"));
}

// Loading skips empty and repeated entries and stops taking entries beyond kMaxFiles, so an edited
// store still gives a list that keeps the Paths rules.
RecentFiles::RecentFiles(std::unique_ptr<QSettings> store) : store_(store ? std::move(store) : UserSettings())
{
    for (const QString& p : store_->value(kKey).toStringList())
        if (!p.isEmpty() && !paths_.contains(p) && paths_.size() < kMaxFiles)
            paths_ << p;
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::Add(const QString& path)
{
    // Paths are cleaned first, so "a/./b.tbl" and "a/b.tbl" count as one entry.
    const QString clean = QDir::cleanPath(path);
    paths_.removeAll(clean);
    paths_.prepend(clean);
    while (paths_.size() > kMaxFiles)
        paths_.removeLast();
    store_->setValue(kKey, paths_);
    store_->sync();
}

} // namespace nq
