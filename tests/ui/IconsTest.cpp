// Tests of the painted artwork: toolbar and scene-tree icons and the splash picture.
#include "art/Icons.h"

#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

// Toolbar indexes run from 0 to 21, so 22 is the first one past the end, which indexesOutOfRange
// expects to give a null icon.
constexpr int ToolbarImageCount = 22;
// Object indexes run from 0 to 12; index 13 and -1 must give the same picture as index 0 rather
// than a null icon.
constexpr int ObjectIconCount = 13;

// A pixel with alpha from 1 to 199 counts as neither, so anti-aliased edges add to no field.
struct TCoverage {
    int Opaque = 0;
    int Transparent = 0;
};

// Converting to ARGB32 first makes qAlpha read a real alpha channel whatever format the pixmap
// came in. A 16 x 16 icon passes the caller's checks with at least 8 pixels of alpha 200 or more
// and one pixel of alpha 0.
TCoverage CoverageOf(const QImage& image) {
    TCoverage coverage;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            coverage.Opaque += alpha >= 200;
            coverage.Transparent += alpha == 0;
        }
    return coverage;
}

// Every icon of both lists, named for the failure message.
QList<QPair<QString, QIcon>> AllIcons() {
    QList<QPair<QString, QIcon>> icons;
    for (int i = 0; i < ToolbarImageCount; ++i)
        icons.append({QString("toolbar %1").arg(i), ToolbarIcon(i)});
    for (int i = 0; i < ObjectIconCount; ++i)
        icons.append({QString("object %1").arg(i), ObjectIcon(i)});
    return icons;
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    // Each icon must list both 16 and 32 among its sizes. Asking for the pixmap at a ratio of 1.0
    // makes the image exactly the requested size on any screen.
    void everyIconIsPaintedOnATransparentGroundAtBothSizes() {
        for (const auto& [name, icon] : AllIcons()) {
            QVERIFY2(!icon.isNull(), qPrintable(name));
            const QList<QSize> sizes = icon.availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(name));
            for (int size : {16, 32}) {
                const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
                QCOMPARE(image.size(), QSize(size, size));
                const TCoverage coverage = CoverageOf(image);
                QVERIFY2(coverage.Opaque >= size / 2, qPrintable(name + " is blank"));
                QVERIFY2(coverage.Transparent > 0, qPrintable(name + " fills its square"));
            }
        }
    }

    // Identity is by raw bytes of the 16 x 16 image. The hash maps those bytes to the first icon
    // that had them, so a repeat names both icons in the failure.
    void noTwoIconsLookAlike() {
        QHash<QByteArray, QString> seen;
        for (const auto& [name, icon] : AllIcons()) {
            const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
            const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                    image.sizeInBytes());
            QVERIFY2(!seen.contains(pixels), qPrintable(name + " repeats " + seen.value(pixels)));
            seen.insert(pixels, name);
        }
    }

    // The toolbar rejects an out-of-range index with a null icon on both sides of the range, -1
    // and the count.
    void indexesOutOfRange() {
        QVERIFY(ToolbarIcon(-1).isNull());
        QVERIFY(ToolbarIcon(ToolbarImageCount).isNull());
        // An unknown type still shows in the tree, as a plain object.
        const QImage plain = ObjectIcon(0).pixmap(QSize(16, 16), 1.0).toImage();
        QCOMPARE(ObjectIcon(-1).pixmap(QSize(16, 16), 1.0).toImage(), plain);
        QCOMPARE(ObjectIcon(ObjectIconCount).pixmap(QSize(16, 16), 1.0).toImage(), plain);
    }

    void splashPictureIsFullSizeAndPainted() {
        const QImage picture = SplashPicture().toImage();
        // Sampling every third pixel gives 213 x 142 = 30246 samples, of which more than 100 must
        // be distinct colours.
        QCOMPARE(picture.size(), QSize(639, 426));
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 100, "the splash picture is nearly uniform");
        // A second call gives the same picture, not a repainted or emptied one.
        QCOMPARE(SplashPicture().toImage(), picture);
    }
};

// QTEST_MAIN supplies a main that builds the application object and runs every private slot in
// order.
QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
