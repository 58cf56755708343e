#pragma once
// The programmer's form without a window, driven like a user: enter a box,
// type through its key filter, leave it for the focus sink; pick a list
// item; click a box. Messages and questions go to a recording sink; the
// tone tables answer from a script.

#include "CallEditors.h"
#include "FormSettings.h"
#include "RecordingMessageSink.h"
#include "Session.h"
#include "ViewForm.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace nq {

// The form's own focus handling, with tone tables that answer from a script:
// each request is recorded, each pick takes the next scripted answer (a tone
// in tenths of a hertz, or none for a cancel).
class ScriptedToneTables final : public ViewHost {
public:
    explicit ScriptedToneTables(ViewHost& focus) : focus_(focus) {}

    void FocusSink() override { focus_.FocusSink(); }
    void ReturnFocus(view::Control& c) override { focus_.ReturnFocus(c); }
    bool ReturnPending() const override { return focus_.ReturnPending(); }
    bool HasFocus(const view::Control& c) const override { return focus_.HasFocus(c); }
    void SetFocus(view::Control& c) override { focus_.SetFocus(c); }
    void UserFocus(view::Control& c) override { focus_.UserFocus(c); }
    int CursorPosition(const view::Edit& e) const override { return focus_.CursorPosition(e); }
    void SetCursorPosition(view::Edit& e, int position) override { focus_.SetCursorPosition(e, position); }
    void ToneTableRequested(ToneTable table) override { requested.push_back(table); }
    std::optional<int> PickTone(ToneTable table) override
    {
        opened.push_back(table);
        if (picks.empty())
            return std::nullopt;
        const std::optional<int> pick = picks.front();
        picks.pop_front();
        return pick;
    }

    std::vector<ToneTable> requested; // asked for by F9 or a double-click
    std::vector<ToneTable> opened;    // shown to the user
    std::deque<std::optional<int>> picks;

private:
    ViewHost& focus_;
};

struct FormFixture {
    RecordingMessageSink sink;
    Session session;
    ViewForm form{session, sink};
    ScriptedToneTables tables{form.host()};
    FormControls controls{form};

    FormFixture()
    {
        form.SetHost(&tables);
        form.Start();
    }
    ~FormFixture() { form.SetHost(nullptr); }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    PagerImage& image() { return form.image(); }
    int byte(int offset) { return form.image().byte(offset); }
    uint16_t u16(int offset) { return form.image().u16(offset); }
    const ViewArrays& a() const { return form.arrays(); }

    template <class T = view::Control>
    T* Find(const char* name)
    {
        T* c = view::As<T>(form.Find(QLatin1String(name)));
        EXPECT_TRUE(c) << name;
        return c;
    }

    // The image replaced (as a read or a file brings it) and shown.
    void Load(const PagerImage& im)
    {
        form.image() = im;
        form.RefreshFromImage();
    }
    void Refresh() { form.RefreshFromImage(); }

    // ---- focus -------------------------------------------------------------------------
    bool HasFocus(const view::Control* c) { return form.host().HasFocus(*c); }
    // No control has the focus: the focus sink holds it.
    bool FocusInSink()
    {
        for (const auto& c : form.controls())
            if (form.host().HasFocus(*c))
                return false;
        return true;
    }

    // The page a control sits on brought to the front, as the user does to
    // reach it.
    void ShowPage(const view::Control* page)
    {
        if (page == form.tabAdvance)
            form.ShowAdvancePage();
        if (form.CurrentPage() != page)
            form.PageActivated(page);
    }
    void Reveal(const view::Control* c)
    {
        for (const view::Control* p = c; p; p = p->parent())
            if (p->kind() == view::Kind::Page) {
                ShowPage(p);
                return;
            }
    }

    // ---- typing ------------------------------------------------------------------------
    // The user clicks into the box (its page in front first).
    bool Enter(view::Edit* box)
    {
        Reveal(box);
        form.UserFocus(box);
        return HasFocus(box);
    }
    // Keys typed into the box: each goes through the key filters; one not
    // dropped is put at the end of the text, as far as the box's length allows.
    void Keys(view::Edit* box, const QString& text)
    {
        for (const QChar c : text) {
            if (form.events().Key(box, KeyPress{0, Qt::NoModifier, QString(c)}))
                continue;
            if (box->text().size() >= box->maxLength())
                continue;
            Edited(box, box->text() + c);
        }
    }
    // Enter or Backspace; Backspace not dropped removes the last character.
    // True when a filter dropped the key.
    bool Press(view::Edit* box, Qt::Key key)
    {
        const QString text = key == Qt::Key_Backspace ? QStringLiteral("\b") : QStringLiteral("\r");
        if (form.events().Key(box, KeyPress{key, Qt::NoModifier, text}))
            return true;
        if (key == Qt::Key_Backspace && !box->text().isEmpty())
            Edited(box, box->text().chopped(1));
        return false;
    }
    // What the user's editing leaves in the box (a paste, select all and delete).
    void Edited(view::Edit* box, const QString& text)
    {
        box->TakeText(text);
        form.events().TextEdited(box, box->text());
    }
    // Whatever has the focus is left for the focus sink.
    void Leave() { form.FocusSink(); }
    // Enter, select all and delete what is left, type, leave (the settings'
    // driver does just that). False when the box cannot be reached.
    bool Type(view::Edit* box, const QString& text)
    {
        Reveal(box);
        return controls.EnterText(box->objectName(), text).done;
    }

    // ---- lists and boxes -----------------------------------------------------------------
    // A list item chosen by the user.
    void Pick(view::Combo* list, int item)
    {
        list->setCurrentIndex(item);
        form.events().Activated(list, item);
    }
    bool Pick(view::Combo* list, const QString& item)
    {
        return controls.PickItem(list->objectName(), item).done;
    }
    void Click(view::Check* box) { controls.Click(box->objectName()); }

    // ---- tone boxes ------------------------------------------------------------------------
    void SetToneSystem(uint8_t byte413)
    {
        image().setByte(413, byte413);
        Refresh();
    }
    void SetTone(ToneSlotRef slot, int tenths) { image().setU16(slot.tenthsOffset(), static_cast<uint16_t>(tenths)); }
    // What the window does after F9 or a double-click asked for a table:
    // opens it once the asking event has been handled.
    void OpenRequestedTables()
    {
        for (const ToneTable t : std::exchange(tables.requested, {}))
            form.OpenToneTable(t);
    }
};

// Offsets where two images differ.
inline std::vector<int> ChangedOffsets(const PagerImage& a, const PagerImage& b)
{
    std::vector<int> out;
    for (int i = 0; i < kImageSize; ++i)
        if (a.byte(i) != b.byte(i))
            out.push_back(i);
    return out;
}

} // namespace nq

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
