// TTabControl: a row of tabs along the bottom edge over one client area that all tabs
// share (the texture browser shows one category at a time in it).
#include "app/TabControl.h"

#include <QTabBar>
#include <QVBoxLayout>

TTabControl::TTabControl(QWidget* parent)
    : QWidget(parent), Layout(new QVBoxLayout(this)), Tabs(new QTabBar(this)) {
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Tabs->setShape(QTabBar::RoundedSouth);
    Tabs->setExpanding(false);
    Tabs->setUsesScrollButtons(true);
    Layout->addWidget(Tabs);
}

void TTabControl::SetClient(QWidget* client) {
    Layout->insertWidget(0, client, 1);
}
