/*
 * Turns key presses into the characters the rules' key filters see, and maps a notice's icon onto
 * the message sink's icons before showing it.
 */
#include "EditorKeys.h"

#include <QList>



namespace nq {

bool IsEnterKey(const KeyPress& key)
{
    return key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
}

void ShowNotice(MessageSink& sink, const Notice& notice)
{
    MessageIcon icon = MessageIcon::Warning;
    if (notice.icon == NoticeIcon::Stop)
        icon = MessageIcon::Error;
    else if (notice.icon == NoticeIcon::None)
        icon = MessageIcon::None;
    sink.ShowMessage(QString::fromStdString(notice.text), QString::fromStdString(notice.caption), icon);
}

std::optional<char32_t> TypedKeyChar(const KeyPress& e)
{
    if (IsEnterKey(e))
        return kKeyEnter;
    if (e.key == Qt::Key_Backspace)
        return kKeyBackspace;
    // A held Ctrl, Alt or Meta makes the press a shortcut, and this is checked before the typed
    // text is read.
    if (e.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QList<uint> chars = e.text.toUcs4();
    // Only the first UCS-4 character counts, and control characters below 0x20 and DEL (0x7F) type
    // nothing.
    if (chars.isEmpty() || chars.first() < 0x20 || chars.first() == 0x7F)
        return std::nullopt;
    return static_cast<char32_t>(chars.first());
}

} // namespace nq
