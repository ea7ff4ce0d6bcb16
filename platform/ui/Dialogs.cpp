#include "platform/ui/Controls.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/files/Files.h"
#include "platform/rtf/Rtf.h"
#include "platform/text/Errors.h"
#include "platform/text/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace tarnok::ui {

using namespace detail;

namespace {
FontDialog::Chooser& chooser() {
    static FontDialog::Chooser c;
    return c;
}
} // namespace

// ---- FontDialog ----

FontDialog::FontDialog(Form& owner) : Control(owner, QStringLiteral("FontDialog")) {}

void FontDialog::setChooser(Chooser c) { chooser() = std::move(c); }

bool FontDialog::Execute() {
    FontSpec f = font();
    bool ok = false;
    if (chooser()) {
        ok = chooser()(f);
    } else {
        const QFont chosen = QFontDialog::getFont(&ok, qfont(f, QFont()), owner_.window());
        if (ok) {
            f.Name = chosen.family();
            f.setSize(chosen.pointSize() > 0 ? chosen.pointSize() : 10);
            f.Bold = chosen.bold();
            f.Italic = chosen.italic();
            f.Underline = chosen.underline();
            f.StrikeOut = chosen.strikeOut();
        }
    }
    app().reactivate();
    if (ok) setFont(f);
    return ok;
}


} // namespace tarnok::ui
