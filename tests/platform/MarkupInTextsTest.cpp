// Texts a course supplies (captions, file names, button captions) shown where Qt would take
// them for markup: a message box, a hint and a tree node's hint. Taken as markup, an image tag in them would
// have Qt read the file it names past the program's reads: a FIFO there hangs the program,
// /dev/zero eats its memory. They are shown as plain text, as the system shows them.
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QJsonDocument>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarnok;

namespace {

const QString kZnacky = QStringLiteral("Chýba <img src=\"/nonexistent/tarnok-obr.bmp\"> <b>a.txt</b> & spol.\nďalší riadok");

// The text a hint shows when it pops up: Qt takes a hint for markup by its look alone.
QString zobrazenyHint(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument d;
    d.setHtml(tip);
    return d.toPlainText();
}

} // namespace

TEST(MarkupInTexts, AMessageBoxShowsItsTextAsPlainText) {
    std::unique_ptr<ui::Prompter> nahradny = ui::installPrompter(nullptr); // the real boxes
    Qt::TextFormat format = Qt::RichText;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        text = box->text();
        box->accept();
    });
    ui::prompter().ask({ui::BoxKind::Warning, QStringLiteral("Tarnok"), kZnacky, ui::Buttons::Ok});
    ui::installPrompter(std::move(nahradny));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(text, kZnacky);
}

TEST(MarkupInTexts, AHintShowsItsTextAsPlainText) {
    static const ui::HandlerRegistry bezObsluh;
    ui::Form f("TTest", bezObsluh);
    f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Controls": [{"Kind": "Button", "Name": "B", "ShowHint": true}]})")
               .object());
    ui::Control* b = f.find("B");
    ASSERT_NE(b, nullptr);
    for (const QString& hint : {kZnacky, QStringLiteral("Slnko a planéty")}) {
        SCOPED_TRACE(hint.toStdString());
        b->setHint(hint);
        EXPECT_EQ(zobrazenyHint(b->widget()->toolTip()), hint);
    }
}

TEST(MarkupInTexts, ATreeNodesHintShowsItsCaptionAsPlainText) {
    static const ui::HandlerRegistry bezObsluh;
    ui::Form f("TTest", bezObsluh);
    f.load(QJsonDocument::fromJson(R"({"Class": "TTest", "Properties": {"Width": 300, "Height": 200},
      "Controls": [{"Kind": "TreeView", "Name": "T", "Width": 300, "Height": 200, "ShowHint": true}]})")
               .object());
    auto* t = f.findAs<ui::TreeView>("T");
    ASSERT_NE(t, nullptr);
    f.Show();
    for (const QString& caption : {kZnacky, QStringLiteral("Slnko a planéty")}) {
        SCOPED_TRACE(caption.toStdString());
        t->Clear();
        QWidget* vp = t->tree()->viewport();
        const QPoint at = t->tree()->visualItemRect(t->AddRoot(caption)).center();
        QHelpEvent e(QEvent::ToolTip, at, vp->mapToGlobal(at));
        QCoreApplication::sendEvent(vp, &e);
        EXPECT_EQ(zobrazenyHint(QToolTip::text()), caption);
    }
    QToolTip::hideText();
}
