#pragma once
// The about window: the about text of the installation and its contact address.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <memory>

class TOknoAbout : public tarnok::ui::Form {
public:
    TOknoAbout();
    static std::unique_ptr<TOknoAbout> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::RichEdit* Memo1 = nullptr;
    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::Button* c = nullptr;

    void FormCreate(tarnok::ui::Event& e);
    void FormActivate(tarnok::ui::Event& e);
    void Label1Click(tarnok::ui::Event& e);
    void cClick(tarnok::ui::Event& e);

protected:
    void bindFields() override;
};

// The about text's lines: each ";" ends a line, two in a row give an empty line, and a ";"
// at the very end adds none.
QStringList RiadkyOAplikacii(const QString& text);
