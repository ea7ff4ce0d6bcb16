#pragma once
// An in-process buffer for moving formatted text between the program's own rich text
// panes. The system clipboard belongs to the user: nothing here reads or writes it.
#include <QString>
#include <QTextDocumentFragment>

class QTextCursor;

namespace tarnok::ui {

class RichEdit;

class TextBuffer {
public:
    // The pane's selection, formatted and plain (empty when nothing is selected).
    void copy(const RichEdit& pane);
    // Inserts the formatted text at the pane's caret, over its selection, and leaves the
    // caret after it. A buffer holding plain text only inserts that text.
    void paste(RichEdit& pane) const;
    // The same at a cursor of any document (text built away from a pane's layout).
    void paste(QTextCursor& cursor) const;
    // Plain text only; the formatted copy is dropped.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void clear();

private:
    QTextDocumentFragment fragment_;
    QString text_;
};

} // namespace tarnok::ui
