// TMainForm's main menu: File, Edit, View and Help with their items and shortcuts.
#include "app/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Each menu gets an object name as well as its caption, so findChild can look it up by that name.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// An empty shortcut, the default, leaves the item without one. Otherwise the text is parsed by
// QKeySequence, so "Ctrl+X" becomes Ctrl with X.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QString& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    return item;
}

// Separators are named too, through the separator action that addSeparator returns.
void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}
} // namespace

void TMainForm::BuildMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    // File's New, Open, Save and Save As are not connected here. ConnectSceneCommands finds them
    // with menuBar()->findChild by these object names, so this must run before it, and the names
    // must stay as they are.
    QMenu* file = AddMenu(bar, "File1", "&File");
    AddItem(file, "New1", "&New");
    AddItem(file, "Open1", "&Open...");
    AddItem(file, "Save1", "&Save");
    AddItem(file, "SaveAs1", "Save &As...");
    AddSeparator(file, "N4");
    // Export hangs under File, not under the bar, so it is added and named here rather than
    // through AddMenu.
    QMenu* exportMenu = file->addMenu("&Export");
    exportMenu->setObjectName("Export1");
    connect(AddItem(exportMenu, "Bitmap1", "&Bitmap"), &QAction::triggered, this,
            [this] { Bitmap1Click(); });
    AddSeparator(file, "N3");
    connect(AddItem(file, "Exit1", "E&xit"), &QAction::triggered, this, [this] { Exit1Click(); });

    QMenu* edit = AddMenu(bar, "Edit1", "&Edit");
    // The Edit items are kept in fields and connected only after all four are added. Items show in
    // the order of their addAction calls, so connecting later does not change the menu.
    mnuCut = AddItem(edit, "mnuCut", "&Cut", "Ctrl+X");
    mnuCopy = AddItem(edit, "mnuCopy", "C&opy", "Ctrl+C");
    mnuPaste = AddItem(edit, "mnuPaste", "&Paste", "Ctrl+V");
    AddSeparator(edit, "N2");
    Undo1 = AddItem(edit, "Undo1", "&Undo", "Ctrl+Z");
    connect(mnuCut, &QAction::triggered, this, [this] { mnuCutClick(); });
    connect(mnuCopy, &QAction::triggered, this, [this] { mnuCopyClick(); });
    connect(mnuPaste, &QAction::triggered, this, [this] { mnuPasteClick(); });
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });

    QMenu* view = AddMenu(bar, "View1", "&View");
    connect(AddItem(view, "CreateTab1", "&Create Tab"), &QAction::triggered, this,
            [this] { CreateTab1Click(); });
    connect(AddItem(view, "ModifyTab1", "&Modify Tab"), &QAction::triggered, this,
            [this] { ModifyTab1Click(); });
    connect(AddItem(view, "SelectTab1", "&Select Tab"), &QAction::triggered, this,
            [this] { SelectTab1Click(); });
    AddSeparator(view, "N1");
    connect(AddItem(view, "Shaded1", "S&haded"), &QAction::triggered, this,
            [this] { Shaded1Click(); });
    connect(AddItem(view, "Textured1", "&Textured"), &QAction::triggered, this,
            [this] { Textured1Click(); });
    AddSeparator(view, "N27");
    connect(AddItem(view, "Refresh1", "&Refresh"), &QAction::triggered, this,
            [this] { Refresh1Click(); });

    QMenu* help = AddMenu(bar, "Help1", "&Help");
    connect(AddItem(help, "AboutTessarine1", "&About Tessarine..."), &QAction::triggered, this,
            [this] { AboutTessarine1Click(); });
}
