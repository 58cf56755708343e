#pragma once
// Whether the working image holds changes that were never saved: its bytes
// are compared with a copy taken when the image was last loaded, read or
// saved. No handler has to remember to set a flag, and an edit that is
// undone by hand counts as no change.

#include "PagerImage.h"

#include <QObject>

#include <functional>

namespace nq {

class UnsavedChanges {
public:
    explicit UnsavedChanges(const PagerImage& image) : image_(image), saved_(image) {}

    // The image as it stands is what was loaded, read or saved.
    void MarkSaved() { saved_ = image_; }
    // True when a byte of the configuration differs from the saved copy.
    bool IsModified() const;
    // Whether offset is compared at all (see IsModified).
    static bool IsCompared(int offset);

private:
    const PagerImage& image_;
    PagerImage saved_;
};

// Runs a check shortly after every user input anywhere in the program (a key,
// a click, a wheel turn, a focus move), once per burst of events: the
// editors store their values in the image on exactly such events.
class AfterUserInput : public QObject {
    Q_OBJECT
public:
    AfterUserInput(QObject* parent, std::function<void()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> check_;
    bool queued_ = false;
};

} // namespace nq
