// TTexView: the texture browser's thumbnail grid, black, with white captions; it reports
// the thumbnail under the pointer and the one picked with the left button.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class TTexView : public QWidget {
public:
    explicit TTexView(QWidget* parent = nullptr);

    // Shows a page: file names and their thumbnails (a null one stays empty).
    void SetPage(const QStringList& files, const std::vector<QImage>& thumbnails);
    // One thumbnail that arrived; only its cell is drawn again.
    void SetThumbnail(int index, const QImage& thumbnail);
    // The first and last index of the cells that rect (in the grid's coordinates) touches.
    std::pair<int, int> CellsIn(const QRect& rect) const;
    int ThumbColumns() const;
    // Keeps the grid as wide as viewport (the scroll box's client area) whenever that
    // changes; the height follows from the thumbnails.
    void FollowWidthOf(QWidget* viewport);

    std::function<void(int index)> OnHover; // TexViewMouseMove over a thumbnail
    std::function<void(int index)> OnPick;  // TexViewMouseUp with the left button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitHeight();
    int IndexAt(QPoint p) const;

    QWidget* Viewport = nullptr;
    QStringList Files;
    std::vector<QImage> Thumbnails;
};
