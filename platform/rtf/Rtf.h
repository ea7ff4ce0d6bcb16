#pragma once
// Rich text of the text panes: our own RTF reader into QTextDocument and writer from it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QTextDocument>

namespace tarnok::rtf {

// Replaces doc's content with the RTF's text and formatting. Never throws, never crashes on bad input;
// shows whatever text could be read.
void read(const QByteArray& rtf, QTextDocument& doc);

// RTF 1 with \ansi\ansicpg1250, font and colour tables, one paragraph per text block.
QByteArray write(const QTextDocument& doc);

// Convenience: plain paragraphs -> RTF with the given default font (family, point size)
QByteArray fromPlainLines(const QStringList& lines, const QString& family = "Arial", int pointSize = 10);

} // namespace tarnok::rtf
