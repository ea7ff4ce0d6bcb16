#pragma once
// The copy window: notes (".txt") and own links (".htm") of the working folder copied to
// any folder of any drive, and files of any folder copied back into the working folder.
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class TOknoKopy : public tarnok::ui::Form {
public:
    TOknoKopy();
    // Loads the layout and sizes the window to it.
    static std::unique_ptr<TOknoKopy> vytvor();
    static const tarnok::ui::HandlerRegistry& handlery();

    tarnok::ui::Label* Label1 = nullptr;
    tarnok::ui::FileListBox* FileListBox1 = nullptr;
    tarnok::ui::Label* Label2 = nullptr;
    tarnok::ui::Button* SpeedButton1 = nullptr;
    tarnok::ui::Button* SpeedButton2 = nullptr;
    tarnok::ui::Button* SpeedButton3 = nullptr;
    tarnok::ui::Button* SpeedButton4 = nullptr;
    tarnok::ui::DriveComboBox* DriveComboBox1 = nullptr;
    tarnok::ui::DirectoryListBox* DirectoryListBox1 = nullptr;
    tarnok::ui::FileListBox* FileListBox2 = nullptr;
    tarnok::ui::Label* Label3 = nullptr;
    tarnok::ui::Button* Button1 = nullptr;

    // The folder the left list showed when the window was first activated.
    QString PovodnyAdresar;

    void FormActivate(tarnok::ui::Event& e);
    void SpeedButton3Click(tarnok::ui::Event& e);
    void SpeedButton4Click(tarnok::ui::Event& e);
    void Button1Click(tarnok::ui::Event& e);
    void DirectoryListBox1Change(tarnok::ui::Event& e);

protected:
    void bindFields() override;

private:
    void velkostPodlaPrvkov();
    // A failed activation's error box is up: the activation it brings does not try again
    // (each box would bring the next).
    bool aktivaciaZlyhala_ = false;
};

// Opens the copy window and waits until it closes.
void OtvorKopirovanie();
