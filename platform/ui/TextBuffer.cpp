/*
 * Keeps one piece of text as a formatted fragment and as plain text, and inserts it at a cursor,
 * preferring the fragment.
 */
#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextPanes.h"

#include <QTextCursor>
#include <QTextEdit>

namespace tarnok::ui {

void TextBuffer::copy(const RichEdit& pane) {
    const QTextCursor c = pane.edit()->textCursor();
    fragment_ = c.selection();
    // The text as it stands, no-break spaces included; paragraph ends as line ends.
    text_ = c.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TextBuffer::paste(RichEdit& pane) const {
    QTextCursor c = pane.edit()->textCursor();
    paste(c);
    pane.edit()->setTextCursor(c);
}

void TextBuffer::paste(QTextCursor& c) const {
    // With both forms empty nothing is inserted, so the cursor's selection stays.
    if (!fragment_.isEmpty()) c.insertFragment(fragment_);
    else if (!text_.isEmpty()) c.insertText(text_);
}

void TextBuffer::setText(const QString& text) {
    // paste() looks at the fragment first, so one left here would hide the new text.
    fragment_ = QTextDocumentFragment();
    text_ = text;
}

void TextBuffer::clear() { setText(QString()); }

} // namespace tarnok::ui
