// The QPainter surface on offscreen images: upright text with ink that fits one panel line at
// any resolution and device pixel ratio, measured as wide as it is drawn, rectangles covering
// both corners, and the logical-to-device mapping every surface shares.
#include "qpainter_surface.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <optional>

using altiq::DeviceCaps;
using altiq::Pen;
using altiq::QPainterSurface;

namespace {

bool isInk(QRgb pixel) {
    return qGray(pixel) < 160;
}

// Bounding box of the dark pixels, in the image's physical pixels.
std::optional<QRect> inkBounds(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isInk(image.pixel(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage whiteImage(int width, int height, qreal ratio, int dpi) {
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

}  // namespace

class QPainterSurfaceTest : public QObject {
    Q_OBJECT

  private slots:
    void theFontIsTheInstalledDejaVuSans() {
        QFont font(QPainterSurface::fontFamily());
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    }

    void textFitsOneLineAtAnyResolution_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("lineHeight");  // thousandths of an inch
        QTest::newRow("screen, 620 x 420 page") << 1.0 << 96 << 175;
        QTest::newRow("screen, maximised") << 1.0 << 96 << 437;
        QTest::newRow("device pixel ratio 2") << 2.0 << 96 << 175;
        QTest::newRow("printer, 300 dpi") << 1.0 << 300 << 280;
    }

    void textFitsOneLineAtAnyResolution() {
        QFETCH(qreal, ratio);
        QFETCH(int, dpi);
        QFETCH(int, lineHeight);
        const int width = dpi * 6;
        const int height = dpi * 2;
        QImage image = whiteImage(width, height, ratio, dpi);
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(image));
            QCOMPARE(surface.device_caps().logpixels_y, dpi);
            surface.set_viewport_origin(0, height);
            surface.set_text_line_height(lineHeight);
            surface.set_transparent_background(true);
            // Top-left corner one inch up and half an inch in.
            surface.text_out(500, 1000, "Tg| max altitude: 256.0 ft. AGL");
        }
        const std::optional<QRect> ink = inkBounds(image);
        QVERIFY(ink.has_value());
        const double line = lineHeight * dpi / 1000.0 * ratio;
        const double top = (height - dpi) * ratio;
        QVERIFY2(ink->top() >= top - 1, qPrintable(QString::number(ink->top())));
        QVERIFY2(ink->bottom() < top + line + 1, qPrintable(QString::number(ink->bottom())));
        // Not a sliver either: capitals and descenders fill over half the line (the room of the
        // flight chart's right-hand labels keeps them from filling more on larger pages).
        QVERIFY(ink->height() > 0.5 * line);
        QVERIFY(ink->left() >= qFloor(dpi / 2 * ratio) - 1);
    }

    void textIsUpright() {
        QImage image = whiteImage(400, 200, 1.0, 96);
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(image));
            surface.set_viewport_origin(0, 200);
            surface.set_text_line_height(1000);
            surface.text_out(100, 1800, "T");
        }
        const QRect ink = *inkBounds(image);
        // The bar of a T is at its top: the first ink row is wider than the last.
        auto rowWidth = [&](int y) {
            int n = 0;
            for (int x = ink.left(); x <= ink.right(); ++x) n += isInk(image.pixel(x, y));
            return n;
        };
        QVERIFY(rowWidth(ink.top() + 1) > 3 * rowWidth(ink.bottom() - 1));
    }

    void theMeasuredWidthIsTheDrawnWidthAndPiecesContinue() {
        const QString whole = QStringLiteral("launch rod vel: 52.6 ft/sec");
        QImage one = whiteImage(600, 100, 1.0, 96);
        QImage pieces = whiteImage(600, 100, 1.0, 96);
        int extent = 0;
        {
            QPainter painter(&one);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(one));
            surface.set_viewport_origin(0, 100);
            surface.set_text_line_height(200);
            surface.text_out(100, 600, whole.toStdString());
            extent = surface.text_extent(whole.toStdString()).width;
        }
        {
            QPainter painter(&pieces);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(pieces));
            surface.set_viewport_origin(0, 100);
            surface.set_text_line_height(200);
            surface.set_text_align(altiq::TextAlign::update_current_position);
            surface.move_to(100, 600);
            for (const char* piece : {"launch rod vel: ", "52.6", " ft/sec"}) {
                surface.text_out(0, 0, piece);
            }
        }
        const QRect a = *inkBounds(one);
        const QRect b = *inkBounds(pieces);
        QVERIFY(qAbs(a.left() - b.left()) <= 1);
        QVERIFY2(qAbs(a.right() - b.right()) <= 2,
                 qPrintable(QString("%1 %2").arg(a.right()).arg(b.right())));
        // The extent (thousandths of an inch) spans the ink, give or take a side bearing.
        const int extentPixels = extent * 96 / 1000;
        QVERIFY2(qAbs(extentPixels - a.width()) <= 3,
                 qPrintable(QString("%1 %2").arg(extentPixels).arg(a.width())));
    }

    void rectanglesAreOutlinedWithThePenAndFilledWhite() {
        QImage image = whiteImage(200, 200, 1.0, 96);
        image.fill(QColor(192, 192, 192));
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(image));
            surface.set_viewport_origin(0, 200);
            surface.select_pen(Pen::red);
            // 10 px in from the left and bottom, 50 px square, given top-right first.
            surface.rectangle(625, 625, 104, 104);
        }
        const altiq::DevicePoint corner_a =
            altiq::map_logical_to_device({104, 104}, {0, 200}, 96, 96);
        const altiq::DevicePoint corner_b =
            altiq::map_logical_to_device({625, 625}, {0, 200}, 96, 96);
        QCOMPARE(image.pixelColor(corner_a.x, corner_a.y), QColor(Qt::red));
        QCOMPARE(image.pixelColor(corner_b.x, corner_b.y), QColor(Qt::red));
        QCOMPARE(image.pixelColor((corner_a.x + corner_b.x) / 2, (corner_a.y + corner_b.y) / 2),
                 QColor(Qt::white));
        QCOMPARE(image.pixelColor(corner_b.x + 1, corner_b.y - 1), QColor(192, 192, 192));
    }

    void linesRunBetweenTheMappedPointsInThePenColour() {
        QImage image = whiteImage(200, 200, 1.0, 96);
        {
            QPainter painter(&image);
            QPainterSurface surface(painter, QPainterSurface::capsForImage(image));
            surface.set_viewport_origin(0, 200);
            surface.offset_viewport_origin(10, -20);  // origin now (10, 180)
            QCOMPARE(surface.logical_to_device({1000, 1000}), (altiq::DevicePoint{106, 84}));
            QCOMPARE(surface.select_pen(Pen::blue), Pen::plain);
            surface.move_to(0, 500);
            surface.line_to(1000, 500);
            surface.select_pen(Pen::green);
            surface.line_to(1000, 0);
        }
        QCOMPARE(image.pixelColor(50, 132), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(106, 160), QColor(Qt::green));
        QCOMPARE(image.pixelColor(50, 160), QColor(Qt::white));
    }

    void anImageReportsItsSizeResolutionAndPhysicalSize() {
        const DeviceCaps caps = QPainterSurface::capsForImage(whiteImage(300, 150, 1.0, 300));
        QCOMPARE(caps.horz_res, 300);
        QCOMPARE(caps.vert_res, 150);
        QCOMPARE(caps.logpixels_x, 300);
        QCOMPARE(caps.horz_size, 25);
    }
};

QTEST_MAIN(QPainterSurfaceTest)
#include "qpainter_surface_test.moc"
