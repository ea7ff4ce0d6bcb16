#pragma once
// Rich text of the text panes: our own RTF reader into QTextDocument and writer from it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTextDocument>
#include <QTextFormat>

#include <functional>

namespace tarnok::rtf {

// The font name of a run that the pane shows in the document's own font (a file naming more
// fonts than a pane takes); the writer writes the name back.
inline constexpr int kFontNameProperty = QTextFormat::UserProperty + 1;

// Replaces doc's content with the RTF's text and formatting. Never throws, never crashes on bad input;
// shows whatever text could be read.
void read(const QByteArray& rtf, QTextDocument& doc);

// As read(), but the text stays in doc only when fits accepts it, which sees the whole text
// before any layout of it does. A text refused leaves doc empty and the result false.
bool read(const QByteArray& rtf, QTextDocument& doc, const std::function<bool(const QTextDocument&)>& fits);

// Whether the bytes are rich text at all ("{\rtf" at their start): a rich edit box reads
// anything else as plain text.
bool isRtf(const QByteArray& data);

// RTF 1 with \ansi\ansicpg1250, font and colour tables, one paragraph per text block.
QByteArray write(const QTextDocument& doc);

// Convenience: plain paragraphs -> RTF with the given default font (family, point size)
QByteArray fromPlainLines(const QStringList& lines, const QString& family = "Arial", int pointSize = 10);

} // namespace tarnok::rtf
