#pragma once
// The plain and rich text panes and the one-line edit box.
#include "platform/ui/ControlBase.h"

namespace tarnok::ui {

// Shared by the plain and the rich text panes.
class TextPane : public Control {
public:
    TextPane(Form& owner, const QString& kind);
    QStringList Lines() const;
    void setLines(const QStringList& lines);
    void Clear() { setLines({}); }
    void Add(const QString& line);
    QString Text() const;
    // The length of the pane's text as its scroll-bar rules count it: the characters of
    // its lines and two (CR LF) for every line break between two lines.
    int TextLength() const;
    bool ReadOnly() const { return b("ReadOnly", false); }
    void setReadOnly(bool v) { set("ReadOnly", v); }
    QString ScrollBars() const { return s("ScrollBars"); }
    void setScrollBars(const QString& v) { set("ScrollBars", v); }
    bool Modified() const;
    void setModified(bool v);
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    void saveExtra(QJsonObject& o) const override;
    virtual void applyWrap(bool wrap) = 0;
    virtual void applyScrollBars(const QString& v) = 0;
    virtual QStringList readLines() const = 0;
    virtual void writeLines(const QStringList& lines) = 0;
};

class Memo : public TextPane {
public:
    explicit Memo(Form& owner);
    QPlainTextEdit* edit() const { return edit_; }
protected:
    void applyWrap(bool wrap) override;
    void applyScrollBars(const QString& v) override;
    QStringList readLines() const override;
    void writeLines(const QStringList& lines) override;
private:
    QPlainTextEdit* edit_;
};

class RichEdit : public TextPane {
public:
    explicit RichEdit(Form& owner);
    QTextEdit* edit() const { return edit_; }
    QTextDocument* document() const;
    // Rich text (unless PlainText is set). Throw FileError.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path);
    bool PlainText() const { return b("PlainText", false); }
    // The text as plain lines: one per paragraph, a line break inside a paragraph starting a
    // new line too.
    QStringList PlainLines() const;
    // Formatting of the selection (or of typing when nothing is selected).
    FontSpec SelAttributes() const;
    void setSelAttributes(const FontSpec& f);
    int SelLength() const;
    void SelectAll();
    void setSelection(int start, int length);
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    void applyWrap(bool wrap) override;
    void applyScrollBars(const QString& v) override;
    QStringList readLines() const override;
    void writeLines(const QStringList& lines) override;
private:
    void cleanFormat();
    QTextEdit* edit_;
};

class Edit : public Control {
public:
    Edit(Form& owner, const QString& kind = QStringLiteral("Edit"));
    QString Text() const;
    void setText(const QString& t);
    QLineEdit* edit() const { return edit_; }
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QLineEdit* edit_;
};

} // namespace tarnok::ui
