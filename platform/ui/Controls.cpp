/*
 * Turns a kind's name into a new control by exact, case-sensitive comparison. Several names can
 * share one class: Button, Edit and Panel get the name as well, so the control still knows which
 * kind it was asked for. The caller owns the raw pointer and must expect null; Form's load()
 * refuses the layout on it, and createKind() hands it back.
 */
#include "platform/ui/Controls.h"

namespace tarnok::ui {

// ---- Factory ----

Control* createControl(Form& owner, const QString& kind) {
    if (kind == u"Label") return new Label(owner);
    if (kind == u"Button" || kind == u"BitBtn" || kind == u"SpeedButton") return new Button(owner, kind);
    if (kind == u"Image") return new Image(owner);
    if (kind == u"RichEdit") return new RichEdit(owner);
    if (kind == u"Memo") return new Memo(owner);
    if (kind == u"Edit" || kind == u"MaskEdit") return new Edit(owner, kind);
    if (kind == u"ComboBox") return new ComboBox(owner);
    if (kind == u"ListBox") return new ListBox(owner);
    if (kind == u"DirectoryListBox") return new DirectoryListBox(owner);
    if (kind == u"FileListBox") return new FileListBox(owner);
    if (kind == u"DriveComboBox") return new DriveComboBox(owner);
    if (kind == u"Panel" || kind == u"Bevel") return new Panel(owner, kind);
    if (kind == u"FontDialog") return new FontDialog(owner);
    if (kind == u"TreeView") return new TreeView(owner);
    if (kind == u"MenuItem") return new MenuItem(owner);
    if (kind == u"MainMenu") return new MainMenu(owner);
    return nullptr;
}

} // namespace tarnok::ui
