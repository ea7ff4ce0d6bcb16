/*
 * Shows a modal dialog for a font's size, style and colour and writes the answer back to the
 * control's Font property. Execute() takes the stored font, gives it to the test chooser if one is
 * set or else to a FontChooser, and stores the result only on OK. Inside the dialog, the widgets
 * hold the state: choice() reads them over the font it was opened with, and both the preview and
 * the final answer come from it. The colour table feeds the combo box and standardColors() alike.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlSupport.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnok::ui {

using namespace detail;

namespace {

// Made on first use and shared by the whole program; while it is empty, Execute() shows the real
// dialog.
FontDialog::Chooser& chooser() {
    static FontDialog::Chooser c;
    return c;
}

// The largest size the rich text files can hold (in half points, 3276).
constexpr int kMaxPoints = 1638;

struct NamedColor {
    Color color;
    const char16_t* name;
};

// The sixteen colours of the system's font dialog.
const NamedColor kColors[] = {
    {toColor(0, 0, 0), u"Čierna"},         {toColor(128, 0, 0), u"Gaštanová"},
    {toColor(0, 128, 0), u"Zelená"},       {toColor(128, 128, 0), u"Olivová"},
    {toColor(0, 0, 128), u"Námornícka"},   {toColor(128, 0, 128), u"Purpurová"},
    {toColor(0, 128, 128), u"Modrozelená"}, {toColor(128, 128, 128), u"Sivá"},
    {toColor(192, 192, 192), u"Strieborná"}, {toColor(255, 0, 0), u"Červená"},
    {toColor(0, 255, 0), u"Limetková"},    {toColor(255, 255, 0), u"Žltá"},
    {toColor(0, 0, 255), u"Modrá"},        {toColor(255, 0, 255), u"Fuchsiová"},
    {toColor(0, 255, 255), u"Azúrová"},    {toColor(255, 255, 255), u"Biela"},
};

QIcon swatch(const QColor& c) {
    QPixmap pm(16, 12);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given width and height, so 15 by 11 is what
    // frames a 16 by 12 picture; the full size would push the right and bottom edges off it.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

class FontChooser : public QDialog {
public:
    FontChooser(const FontSpec& f, const QFont& base, QWidget* parent) : QDialog(parent), base_(base), spec_(f) {
        setWindowTitle(QStringLiteral("Písmo"));
        setObjectName(QStringLiteral("FontDialog"));

        size_ = new QComboBox(this);
        size_->setObjectName(QStringLiteral("Velkost"));
        size_->setEditable(true);
        size_->setInsertPolicy(QComboBox::NoInsert);
        for (int p : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) size_->addItem(QString::number(p));
        // The validator still lets the field be empty while the user types, so choice() has to
        // check the text again.
        size_->lineEdit()->setValidator(new QIntValidator(1, kMaxPoints, size_));
        // An inherited height (0) shows as 10 points, and OK then stores a real height:
        // setSize(10) gives (960 + 36) / 72 = 13 pixels, which Size() turns back into (936 + 48) /
        // 96 = 10.
        size_->setCurrentText(QString::number(f.Height > 0 ? f.Size() : 10));
        size_->setAccessibleName(QStringLiteral("Veľkosť"));

        auto check = [this](const char* name, const QString& text, bool on) {
            auto* c = new QCheckBox(text, this);
            c->setObjectName(QString::fromLatin1(name));
            c->setChecked(on);
            // Connected after setChecked(): ukazka() reads widgets such as color_ and sample_,
            // which do not exist yet at this point.
            connect(c, &QCheckBox::toggled, this, [this] { ukazka(); });
            return c;
        };
        bold_ = check("Tucne", QStringLiteral("&Tučné"), f.Bold);
        italic_ = check("Kurziva", QStringLiteral("&Kurzíva"), f.Italic);
        underline_ = check("Podciarknute", QStringLiteral("&Podčiarknuté"), f.Underline);
        strike_ = check("Preciarknute", QStringLiteral("P&rečiarknuté"), f.StrikeOut);

        color_ = new QComboBox(this);
        color_->setObjectName(QStringLiteral("Farba"));
        color_->setAccessibleName(QStringLiteral("Farba"));
        // The entry's data is -1, which is no drawable colour, so its swatch shows the window-text
        // colour it stands for.
        color_->addItem(swatch(palette().color(QPalette::WindowText)), QStringLiteral("Automatická"), kDefaultColor);
        for (const NamedColor& c : kColors)
            color_->addItem(swatch(qcolor(c.color)), QString::fromUtf16(c.name), c.color);
        // Entries are found by their colour number: -1 finds the automatic entry and 255 the pure
        // red, while 10, a very dark red, is in no entry and gives index -1.
        int at = color_->findData(f.FontColor);
        if (at < 0) {
            // A colour chosen elsewhere stays on offer.
            color_->addItem(swatch(qcolor(f.FontColor)), QStringLiteral("Vlastná"), f.FontColor);
            at = color_->count() - 1;
        }
        color_->setCurrentIndex(at);

        sample_ = new QLabel(QStringLiteral("AaÁáČčŽž"), this);
        sample_->setObjectName(QStringLiteral("Ukazka"));
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setMinimumSize(220, 70);
        sample_->setFrameShape(QFrame::StyledPanel);

        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Veľkosť:"), size_);
        form->addRow(QStringLiteral("&Farba:"), color_);
        auto* styl = new QGroupBox(QStringLiteral("Štýl"), this);
        auto* sl = new QVBoxLayout(styl);
        for (QCheckBox* c : {bold_, italic_, underline_, strike_}) sl->addWidget(c);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušiť"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* top = new QHBoxLayout;
        top->addLayout(form);
        top->addWidget(styl);
        auto* all = new QVBoxLayout(this);
        all->addLayout(top);
        all->addWidget(sample_);
        all->addWidget(buttons);

        // Connected last, because filling the boxes changes their current entry and would call
        // ukazka() before sample_ exists; the direct call below draws the first preview.
        connect(size_, &QComboBox::currentTextChanged, this, [this] { ukazka(); });
        connect(color_, &QComboBox::currentIndexChanged, this, [this] { ukazka(); });
        ukazka();
    }

    // The dialog's choice on top of the font it was opened with (its name stays).
    FontSpec choice() const {
        FontSpec f = spec_;
        bool ok = false;
        const int points = size_->currentText().toInt(&ok);
        // Text that is no number, such as an empty field, keeps the height the dialog was opened
        // with. The cap comes before the conversion to pixels.
        if (ok && points >= 1) f.setSize(std::min(points, kMaxPoints));
        f.Bold = bold_->isChecked();
        f.Italic = italic_->isChecked();
        f.Underline = underline_->isChecked();
        f.StrikeOut = strike_->isChecked();
        f.FontColor = color_->currentData().toInt();
        return f;
    }

private:
    // Redraws the sample from choice(), so it shows what OK would return. The automatic colour has
    // to be set explicitly, since the label's palette still holds the colour picked before.
    void ukazka() {
        const FontSpec f = choice();
        sample_->setFont(qfont(f, base_));
        QPalette pal = sample_->palette();
        pal.setColor(QPalette::WindowText, f.FontColor == kDefaultColor ? palette().color(QPalette::WindowText)
                                                                       : qcolor(f.FontColor));
        sample_->setPalette(pal);
    }

    // Supplies what spec_ leaves open: an empty name or a height of 0 is drawn with this font's
    // family or size.
    QFont base_;
    FontSpec spec_;
    QComboBox* size_;
    QComboBox* color_;
    QCheckBox *bold_, *italic_, *underline_, *strike_;
    QLabel* sample_;
};

} // namespace

// ---- FontDialog ----

FontDialog::FontDialog(Form& owner) : Control(owner, QStringLiteral("FontDialog")) {}

// An empty function brings the real dialog back.
void FontDialog::setChooser(Chooser c) { chooser() = std::move(c); }

// Built from kColors on the first call, in the table's order; the reference stays valid for later
// calls.
const std::vector<Color>& FontDialog::standardColors() {
    static const std::vector<Color> all = [] {
        std::vector<Color> v;
        for (const NamedColor& c : kColors) v.push_back(c.color);
        return v;
    }();
    return all;
}

bool FontDialog::Execute() {
    FontSpec f = font();
    bool ok = false;
    if (chooser()) {
        // The chooser edits f in place; when it answers false, its edits are dropped with the
        // local copy.
        ok = chooser()(f);
    } else {
        // The form's window is the parent, so the dialog stays above it, and its font is the base
        // for the sample. The choice must be read inside this block, while the dialog still
        // exists.
        FontChooser d(f, owner_.window()->font(), owner_.window());
        ok = d.exec() == QDialog::Accepted;
        if (ok) f = d.choice();
    }
    app().reactivate();
    if (ok) setFont(f);
    return ok;
}

} // namespace tarnok::ui
