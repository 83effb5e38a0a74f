// TTabControl: a row of tabs along the bottom edge over one client area that all tabs
// share (the texture browser shows one category at a time in it).
#pragma once

#include <QWidget>

class QTabBar;
class QVBoxLayout;

class TTabControl : public QWidget {
public:
    explicit TTabControl(QWidget* parent = nullptr);

    QTabBar* TabBar() const { return Tabs; }
    // Puts client into the area above the tabs; the control takes ownership.
    void SetClient(QWidget* client);

private:
    QVBoxLayout* Layout;
    QTabBar* Tabs;
};
