#pragma once
// The files opened or saved last, newest first, kept between runs in the
// program's own settings.

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace nq {

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    // Reads the list kept in store (nullptr: the program's user settings).
    explicit RecentFiles(std::unique_ptr<QSettings> store = nullptr);
    ~RecentFiles();

    // Newest first, at most kMaxFiles, no path twice.
    QStringList Paths() const { return paths_; }
    // path was really opened or written: it moves to the front and the list
    // is written back.
    void Add(const QString& path);

    // The program's own settings: organisation and application name.
    static std::unique_ptr<QSettings> UserSettings();

private:
    std::unique_ptr<QSettings> store_;
    QStringList paths_;
};

} // namespace nq
