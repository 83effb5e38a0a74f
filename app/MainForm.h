// TMainForm: Tessarine's main window: toolbar, main menu, side pages, view tab set and
// the OpenGL viewport, with the shell's and the camera's commands.
#pragma once

#include "app/surface/CgWindow.h"
#include "editing/EditorState.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QTabBar;
class QTabWidget;
class QToolBar;
class QWidget;
class TAboutDlg;
class TPrompter;
class TProgressForm;
class TSplashWindow;

class TMainForm : public TCGForm {
public:
    explicit TMainForm(TPrompter& prompter, QWidget* parent = nullptr);
    ~TMainForm() override;

    TEditorState& State() { return EditorState; }
    TPrompter& Prompter() { return UserPrompter; }

    // The program-wide redraw request: lays out the size-dependent controls, re-arms
    // the mouse-move swallowing and asks the viewport to repaint.
    void FormResize();
    // A new, empty scene with every view and display default, shown in the window.
    void ResetScene();
    void UpdateEditCommands();
    void FillModifyPanel();
    void RebuildSceneTree();
    void SelectTreeNode();

    // Shell commands.
    void Exit1Click();
    void Refresh1Click();
    void CreateTab1Click();
    void ModifyTab1Click();
    void SelectTab1Click();
    void PageControl1MouseMove();
    void AboutTessarine1Click();

    // Camera commands.
    void TabSet1Change(int newTab);
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnDefaultZoomClick();
    void btnRotateLeftClick();
    void btnRotateRightClick();
    void btnCenterClick();

    // Display switches.
    void SetRenderMode(int mode);
    void Shaded1Click();
    void Textured1Click();
    void btnGridClick();
    void btnSnapClick();
    void btnAxesClick();
    void btnAxisClick();
    void SetGridSize(int size);

    // The Create page's twelve buttons, by type id 1..12.
    void CreateButtonClick(int typeId);

    // Keys the window handles before any control: F2..F5 choose the view. True when
    // the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void InitializeSurface() override;
    void PaintSurface(int width, int height) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void BuildMainMenu();
    void BuildToolBar();
    void BuildPageControl();
    void BuildClientArea();
    void LayoutTexturesPage();
    QAbstractButton* ToolButton(const char* name) const;

    TPrompter& UserPrompter;
    TEditorState EditorState;
    bool WarningShown = false;

    TSplashWindow* Splash = nullptr;
    TAboutDlg* AboutDlg = nullptr;
    TProgressForm* ProgressForm = nullptr;

    QWidget* ClientArea = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QButtonGroup* RenderModeGroup = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabBar* TabSet1 = nullptr;
    QWidget* TexturesPage = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
};
