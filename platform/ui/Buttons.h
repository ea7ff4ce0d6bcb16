#pragma once
// Labels, buttons, pictures and panels.
#include "platform/ui/ControlBase.h"

class QPixmap;

#include <QRect>

namespace tarnok::ui {

// While one is open (a page build), buttons that name the same picture file share one decoded
// copy; closed, the next build decodes again, so a picture changed meanwhile is shown new.
class PictureScope {
public:
    PictureScope();
    ~PictureScope();
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;
};

class Label : public Control {
public:
    explicit Label(Form& owner);
    bool AutoSize() const { return b("AutoSize", true); }
    // Where the text stands in the label's box: "Top" (also when not given), "Center" or "Bottom".
    QString Layout() const { return s("Layout"); }
    // Takes the size of its text again (the window's font changed).
    void refit() { fit(); }
    // Drawn over the controls it overlaps, so letters below the line that reach into a pane
    // stay whole; the mouse still reaches what lies under it.
    void drawAbove();
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void fit();
    void align();
    QLabel* label_;
};

// Push button, button with a picture, and flat speed button.
class Button : public Control {
public:
    Button(Form& owner, const QString& kind = QStringLiteral("Button"));
    int ModalResult() const { return i("ModalResult"); }
    // Margin: the picture's distance from the left edge, -1 centred with the caption;
    // Spacing: between the picture and the caption.
    int Margin() const { return i("Margin", -1); }
    int Spacing() const { return i("Spacing", 4); }
    // Where the picture is drawn on the button (empty without a picture).
    QRect GlyphRect() const;
    void Click() override;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
    QAbstractButton* button_;
};

class Image : public Control {
public:
    explicit Image(Form& owner);
    // A picture file ("" clears the picture). False when it cannot be loaded.
    bool LoadFromFile(const QString& path);
    QString Picture() const { return s("Picture"); }
    bool HasPicture() const;
protected:
    void apply(const QString& key, const QJsonValue& v) override;
private:
    void refresh();
    void show(const QPixmap& pm);
    QLabel* label_;
};

class Panel : public Control {
public:
    Panel(Form& owner, const QString& kind = QStringLiteral("Panel"));
};

} // namespace tarnok::ui
