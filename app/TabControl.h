// TTabControl: tabs along the bottom edge, in as many rows as their names need, over one
// client area that all tabs share (the texture browser shows one category at a time).
#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;

// One tab: its text is the name it shows whole, '&' included.
class TTabButton : public QAbstractButton {
public:
    explicit TTabButton(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TTabControl : public QWidget {
    Q_OBJECT

public:
    // Rows shown at most; past that the rows scroll and the client keeps the rest.
    static constexpr int MaxRows = 3;

    explicit TTabControl(QWidget* parent = nullptr);

    // One tab per name, in order; the first is current (none without names). Emits nothing.
    void SetTabs(const QStringList& names);
    int Count() const { return int(Tabs.size()); }
    QString TabText(int index) const;
    QStringList TabTexts() const;
    int CurrentIndex() const { return Current; }
    // Makes the tab current and brings it into view; emits CurrentChanged when it changed.
    void SetCurrentIndex(int index);
    TTabButton* Tab(int index) const { return Tabs[size_t(index)]; }
    // The rows of tabs there are, and the part of them in view.
    int Rows() const { return RowCount; }
    QRect VisibleTabArea() const;

    // Puts client into the area above the tabs; the control takes ownership.
    void SetClient(QWidget* client);

signals:
    void CurrentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutTabs();
    void ShowCurrent();

    QVBoxLayout* Layout;
    QScrollArea* Strip;
    QWidget* Rack; // the tabs' rows, scrolled by Strip
    std::vector<TTabButton*> Tabs;
    int Current = -1;
    int RowCount = 0;
};
