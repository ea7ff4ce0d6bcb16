/*
 * Surrounds each test with a scripted world and takes it down again. Run resets the application,
 * swaps in a scripted prompter and recording services while keeping the old ones, and passes each
 * modal form to the next queued step. Course writes fixture files below its temporary folder
 * through the write helpers. A question without an answer or a form without a step becomes a test
 * failure instead of a wait for a user.
 */
#include "tests/support/Harness.h"
#include "platform/text/Cp1250.h"
#include "platform/text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tarnok::test {

namespace {
QtMessageHandler g_previous = nullptr;
void filterMessages(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (g_previous) g_previous(type, ctx, msg);
}
} // namespace

// Call it once per process: a second call would get filterMessages back as the previous handler,
// and the filter would then call itself without end.
void quietOffscreenWarnings() { g_previous = qInstallMessageHandler(filterMessages); }

void writeRaw(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write fixture " << path.toStdString();
        return;
    }
    f.write(bytes);
}

void writeCp1250(const QString& path, const QStringList& lines) { writeRaw(path, text::joinLines(lines)); }

// Unlike writeRaw it makes no parent folder, so the folder must exist or the save returns false.
bool writeBmp(const QString& path, int width, int height, QColor colour) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, "BMP");
}

// A missing file and an empty one both give an empty array.
QByteArray readRaw(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

Course::Course() { EXPECT_TRUE(tmp_.isValid()); }
QString Course::root() const { return tmp_.path() + u'/'; }
QString Course::path(const QString& rel) const { return root() + rel; }
void Course::file(const QString& rel, const QStringList& lines) const { writeCp1250(path(rel), lines); }
void Course::raw(const QString& rel, const QByteArray& bytes) const { writeRaw(path(rel), bytes); }
void Course::dir(const QString& rel) const { QDir().mkpath(path(rel)); }
QString Course::entry(const QString& key, const QString& text, QChar flag) {
    return QString(flag) + u'*' + key + u'*' + text;
}

ui::Answer ScriptedPrompter::ask(const ui::BoxRequest& r) {
    ShownBox b{r.kind, r.title, r.text, r.buttons};
    shown.push_back(b);
    // Runs before the queue is looked at, so the callback can still queue the answer to this very
    // box.
    if (onShow) onShow(b);
    if (r.buttons == ui::Buttons::Ok) {
        // Only a queued Ok is used up here. With Yes in front, an Ok box leaves it for the
        // question that follows.
        if (!answers.empty() && answers.front() == ui::Answer::Ok) answers.pop_front();
        return ui::Answer::Ok;
    }
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << r.text.toStdString();
        return ui::Answer::No;
    }
    const ui::Answer a = answers.front();
    answers.pop_front();
    return a;
}

Run::Run(int screenWidth, int screenHeight) {
    ui::app().reset();
    ui::app().setScreen({screenWidth, screenHeight, 96});
    auto p = std::make_unique<ScriptedPrompter>();
    // The installed prompter is owned elsewhere from the next line on; this plain pointer is valid
    // until the destructor puts the old one back.
    prompter_ = p.get();
    oldPrompter_ = ui::installPrompter(std::move(p));
    auto s = std::make_unique<services::RecordingServices>();
    services_ = s.get();
    oldServices_ = services::install(std::move(s));
    oldCwd_ = QDir::currentPath();
    ui::app().setModalScript([this](ui::Form& f) {
        ++modalsShown_;
        if (modal_.empty()) {
            ADD_FAILURE() << "unexpected modal window " << f.className().toStdString() << " " << f.Name().toStdString();
            f.Close();
            return;
        }
        // Taken off the queue before it runs, because a step may queue and open further modal
        // forms itself.
        auto step = std::move(modal_.front());
        modal_.pop_front();
        step(f);
        if (f.isModal() && f.Visible() && !ui::app().terminated()) {
            ADD_FAILURE() << "the script left " << f.className().toStdString() << " open";
            f.Close();
        }
    });
}

Run::~Run() {
    EXPECT_TRUE(modal_.empty()) << modal_.size() << " scripted modal windows were never shown";
    // Forms released during the test go now, while the prompter is still ours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::app().reset();
    QDir::setCurrent(oldCwd_);
    // Newest first: after setting a variable to 1 and then 2, the entries hold the original and 1,
    // so the original is restored last.
    for (auto it = oldEnv_.rbegin(); it != oldEnv_.rend(); ++it) {
        if (it->second) qputenv(it->first.constData(), *it->second);
        else qunsetenv(it->first.constData());
    }
    ui::installPrompter(std::move(oldPrompter_));
    services::install(std::move(oldServices_));
}

QStringList Run::boxTexts() const {
    QStringList l;
    for (const auto& b : prompter_->shown) l.append(b.text);
    return l;
}

void Run::setEnv(const char* name, const QString& value) {
    // nullopt records a variable that was not set, which differs from one set to an empty value
    // and is unset again at the end.
    oldEnv_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qputenv(name, value.toLocal8Bit());
}

void Run::unsetEnv(const char* name) {
    oldEnv_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    qunsetenv(name);
}

void Run::chdir(const QString& dir) { QDir::setCurrent(dir); }

} // namespace tarnok::test
