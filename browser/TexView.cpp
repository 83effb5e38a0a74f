// TTexView: the texture browser's thumbnail grid.
#include "browser/TexView.h"

#include "editing/TextureBrowser.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

// The black window colour, filled automatically, gives the grid its black background; mouse
// tracking makes mouseMoveEvent arrive without a button held, which OnHover needs.
TTexView::TTexView(QWidget* parent) : QWidget(parent) {
    setObjectName("TexView");
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMouseTracking(true);
}

// FitHeight runs before update, so the repaint already sees the height for the new file count.
void TTexView::SetPage(const QStringList& files, const std::vector<QImage>& thumbnails) {
    Files = files;
    Thumbnails = thumbnails;
    FitHeight();
    update();
}

void TTexView::SetThumbnail(int index, const QImage& thumbnail) {
    // An index outside the current page is ignored; the resize lets a thumbnail arrive for a page
    // whose thumbnails vector was given shorter than its files.
    if (index < 0 || index >= int(Files.size()))
        return;
    Thumbnails.resize(size_t(Files.size()));
    Thumbnails[size_t(index)] = thumbnail;
    const int columns = ThumbColumns();
    // Only this cell is repainted: with 5 columns, index 12 is column 2, row 2, so the rectangle
    // starts at (2 * ThumbCellWidth, 2 * ThumbCellHeight).
    update((index % columns) * ThumbCellWidth, (index / columns) * ThumbCellHeight, ThumbCellWidth,
           ThumbCellHeight);
}

std::pair<int, int> TTexView::CellsIn(const QRect& rect) const {
    const int columns = ThumbColumns();
    // Whole rows are returned, so last can pass the final file and paintEvent clamps it. With 4
    // columns and a rect over rows 1 to 2 the result is 4 ... 11; a negative top counts as row 0.
    const int firstRow = std::max(0, rect.top() / ThumbCellHeight);
    const int lastRow = std::max(firstRow, rect.bottom() / ThumbCellHeight);
    return {firstRow * columns, (lastRow + 1) * columns - 1};
}

int TTexView::ThumbColumns() const {
    return ThumbColumnsFor(width());
}

void TTexView::FollowWidthOf(QWidget* viewport) {
    Viewport = viewport;
    viewport->installEventFilter(this);
    resize(viewport->width(), height());
}

// Only a resize of the followed viewport is acted on; the event still goes on to the base filter,
// so the viewport handles it as usual.
bool TTexView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Viewport && event->type() == QEvent::Resize)
        resize(Viewport->width(), height());
    return QWidget::eventFilter(watched, event);
}

// Resizing calls resizeEvent, which calls this again; the height comparison ends that round after
// one step.
void TTexView::FitHeight() {
    const int height = ThumbGridHeight(int(Files.size()), ThumbColumns());
    if (height != this->height())
        resize(width(), height);
}

void TTexView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitHeight(); // the column count follows the width
}

void TTexView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font());
    const auto width = [&metrics](const QString& s) { return metrics.horizontalAdvance(s); };
    const int columns = ThumbColumns();
    // Only the rows in the region: a category may hold thousands of files.
    const auto [first, last] = CellsIn(event->rect() & visibleRegion().boundingRect());
    // CellsIn gives full rows, so the loop stops at the last file.
    for (int i = first; i <= std::min(last, int(Files.size()) - 1); ++i) {
        const int x = (i % columns) * ThumbCellWidth, y = (i / columns) * ThumbCellHeight;
        // A thumbnail not yet arrived leaves its cell empty, but the caption is still drawn.
        if (i < int(Thumbnails.size()) && !Thumbnails[i].isNull())
            painter.drawImage(QPoint(x + 8, y + 2), Thumbnails[i]);
        painter.drawText(QPoint(x + 10, y + 68 + metrics.ascent()), ThumbCaption(Files[i], width));
    }
}

int TTexView::IndexAt(QPoint p) const {
    return ThumbIndexAt(p.x(), p.y(), ThumbColumns(), int(Files.size()));
}

void TTexView::mouseMoveEvent(QMouseEvent* event) {
    // IndexAt is negative off any thumbnail, and then no hover is reported.
    const int index = IndexAt(event->position().toPoint());
    if (index >= 0 && OnHover)
        OnHover(index);
}

void TTexView::mouseReleaseEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    // Only a left-button release over a thumbnail picks it.
    if (event->button() == Qt::LeftButton && index >= 0 && OnPick)
        OnPick(index);
}
