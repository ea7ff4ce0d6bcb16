#pragma once
// Test harness: a fixture course in a temporary folder, scripted message boxes and modal
// forms, recorded launches, and a fresh run state for every test.
#include "platform/services/Services.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace tarnok::test {

// The offscreen platform warns about every window's size hints; that noise (and its cost
// in benchmarks) is dropped, every other message passes.
void quietOffscreenWarnings();

// Writes a file of lines in Windows-1250 with CR LF line ends below `root`.
void writeCp1250(const QString& path, const QStringList& lines);
void writeRaw(const QString& path, const QByteArray& bytes);
QByteArray readRaw(const QString& path);
// A picture file of one colour; false when it could not be written.
bool writeBmp(const QString& path, int width, int height, QColor colour = Qt::darkBlue);

// A folder that looks like an installed course: the program folder, day folders, files.
class Course {
public:
    Course();
    QString root() const;                 // ends in "/"
    QString path(const QString& rel) const;
    void file(const QString& rel, const QStringList& lines) const;
    void raw(const QString& rel, const QByteArray& bytes) const;
    void dir(const QString& rel) const;
    // A caption file entry line: flag "1", "*", key, "*", text.
    static QString entry(const QString& key, const QString& text, QChar flag = u'1');
private:
    QTemporaryDir tmp_;
};

struct ShownBox {
    ui::BoxKind kind;
    QString title;
    QString text;
    ui::Buttons buttons;
};

// Answers boxes from a queue; a question with nothing queued is answered No and reported.
class ScriptedPrompter : public ui::Prompter {
public:
    std::vector<ShownBox> shown;
    std::deque<ui::Answer> answers;
    std::function<void(const ShownBox&)> onShow;
    ui::Answer ask(const ui::BoxRequest& r) override;
};

// One run of the program under test: a fresh state, the screen, the working environment,
// scripted boxes and modal forms, recorded launches. Restores everything at the end.
class Run {
public:
    explicit Run(int screenWidth = 1280, int screenHeight = 1024);
    ~Run();

    ScriptedPrompter& boxes() { return *prompter_; }
    const ScriptedPrompter& boxes() const { return *prompter_; }
    services::RecordingServices& launches() { return *services_; }
    void answer(ui::Answer a) { prompter_->answers.push_back(a); }
    void answerYes() { answer(ui::Answer::Yes); }
    void answerNo() { answer(ui::Answer::No); }
    // Texts of the boxes shown so far.
    QStringList boxTexts() const;

    // The next modal form shown is handed to `step`, which must close it (or end the run).
    void onModal(std::function<void(ui::Form&)> step) { modal_.push_back(std::move(step)); }
    int modalsShown() const { return modalsShown_; }

    void setEnv(const char* name, const QString& value);
    void unsetEnv(const char* name);
    void chdir(const QString& dir);

private:
    ScriptedPrompter* prompter_;
    services::RecordingServices* services_;
    std::unique_ptr<ui::Prompter> oldPrompter_;
    std::unique_ptr<services::Services> oldServices_;
    std::deque<std::function<void(ui::Form&)>> modal_;
    int modalsShown_ = 0;
    QString oldCwd_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> oldEnv_;
};

} // namespace tarnok::test
