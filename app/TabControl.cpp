// TTabControl: rows of tabs along the bottom edge over one client area.
#include "app/TabControl.h"

#include "editing/Captions.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {
QStyleOptionTab TabOption(const TTabButton& tab) {
    QStyleOptionTab option;
    option.initFrom(&tab);
    option.shape = QTabBar::RoundedSouth;
    option.position = QStyleOptionTab::OnlyOneTab;
    // Shown as it is: no '&' of a folder name becomes a shortcut mark.
    option.text = ShownAsWritten(tab.text());
    option.rect = tab.rect();
    if (tab.isChecked())
        option.state |= QStyle::State_Selected;
    if (tab.hasFocus())
        option.state |= QStyle::State_HasFocus;
    return option;
}
} // namespace

TTabButton::TTabButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setShortcut({}); // the '&' a button's text takes as an Alt shortcut is part of the name
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}

QSize TTabButton::sizeHint() const {
    const QFontMetrics metrics(font());
    QStyleOptionTab option = TabOption(*this);
    const QSize contents(metrics.horizontalAdvance(text()) +
                             style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
                         metrics.height() +
                             style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
}

void TTabButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_TabBarTab, TabOption(*this));
}

TTabControl::TTabControl(QWidget* parent)
    : QWidget(parent), Layout(new QVBoxLayout(this)), Strip(new QScrollArea(this)),
      Rack(new QWidget) {
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Strip->setFrameShape(QFrame::NoFrame);
    Strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Strip->setWidgetResizable(false);
    Strip->setWidget(Rack);
    Layout->addWidget(Strip);
}

void TTabControl::SetClient(QWidget* client) {
    Layout->insertWidget(0, client, 1);
}

void TTabControl::SetTabs(const QStringList& names) {
    for (TTabButton* tab : Tabs)
        delete tab;
    Tabs.clear();
    for (const QString& name : names) {
        auto* tab = new TTabButton(name, Rack);
        const int index = int(Tabs.size());
        connect(tab, &QAbstractButton::clicked, this, [this, index] { SetCurrentIndex(index); });
        tab->installEventFilter(this);
        tab->show();
        Tabs.push_back(tab);
    }
    Current = Tabs.empty() ? -1 : 0;
    if (Current >= 0)
        Tabs[0]->setChecked(true);
    setFocusProxy(Current >= 0 ? Tabs[0] : nullptr);
    LayOutTabs();
}

QString TTabControl::TabText(int index) const {
    return index >= 0 && index < Count() ? Tabs[size_t(index)]->text() : QString();
}

QStringList TTabControl::TabTexts() const {
    QStringList texts;
    for (const TTabButton* tab : Tabs)
        texts << tab->text();
    return texts;
}

void TTabControl::SetCurrentIndex(int index) {
    if (index < 0 || index >= Count())
        return;
    Tabs[size_t(index)]->setChecked(true); // a click unchecks a checked tab first
    if (index == Current) {
        ShowCurrent();
        return;
    }
    if (Current >= 0)
        Tabs[size_t(Current)]->setChecked(false);
    Current = index;
    setFocusProxy(Tabs[size_t(index)]);
    ShowCurrent();
    emit CurrentChanged(index);
}

QRect TTabControl::VisibleTabArea() const {
    return QRect(Strip->viewport()->mapTo(this, QPoint(0, 0)), Strip->viewport()->size());
}

void TTabControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutTabs();
}

// Left to right, a new row when the next tab would pass the edge; a tab wider than the
// whole row gets a row of its own. The strip shows MaxRows rows at most.
void TTabControl::LayOutTabs() {
    const int scrollBar = Strip->verticalScrollBar()->sizeHint().width();
    const auto place = [this](int width) {
        int x = 0, y = 0, rowHeight = 0, rows = Tabs.empty() ? 0 : 1;
        for (TTabButton* tab : Tabs) {
            const QSize size = tab->sizeHint();
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += rowHeight;
                ++rows;
            }
            tab->setGeometry(x, y, size.width(), size.height());
            rowHeight = std::max(rowHeight, size.height());
            x += size.width();
        }
        return std::pair{rows, rowHeight};
    };
    auto [rows, rowHeight] = place(width());
    if (rows > MaxRows)
        std::tie(rows, rowHeight) = place(width() - scrollBar); // beside the scroll bar
    RowCount = rows;
    Rack->resize(rows > MaxRows ? width() - scrollBar : width(), rows * rowHeight);
    Strip->setVerticalScrollBarPolicy(rows > MaxRows ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
    Strip->setFixedHeight(std::min(rows, MaxRows) * rowHeight);
    ShowCurrent();
}

void TTabControl::ShowCurrent() {
    if (Current >= 0)
        Strip->ensureWidgetVisible(Tabs[size_t(Current)], 0, 0);
}

// The arrow keys move between the tabs as in a tab bar: left and up to the one before,
// right and down to the next; Home and End to the first and the last.
bool TTabControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    int next = -1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        next = std::max(0, Current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = std::min(Count() - 1, Current + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = Count() - 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    SetCurrentIndex(next);
    if (Current >= 0)
        Tabs[size_t(Current)]->setFocus(Qt::TabFocusReason);
    return true;
}
