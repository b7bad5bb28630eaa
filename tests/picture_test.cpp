// The picture: canvas rules, clearing with the grid overlay, plotting, the caption and saving.
#include "canvas.h"
#include "figure.h"
#include "picture.h"
#include "qt_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <sys/fsuid.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Draws into a Picture or a bare Canvas and reads the pixels back, to hold the drawing rules, the
// overlay, the plotted points, the caption and the saved files to exact positions and colours. The
// grids, View and PointColor are state shared with the program's own code, so the fixture calls
// SetStartupValues before each of its tests. Colours come in two byte orders: QRgb as here when
// pixels are read, blue-green-red when they are drawn. Saved files go through ReadBmp, which picks
// the bytes apart itself, so that Qt's reader cannot hide an error in the layout.
constexpr QRgb White = 0xFFFFFFFF, Grey = 0xFF808080, Blue = 0xFF0000FF, Black = 0xFF000000;

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { SetStartupValues(); }
    Picture picture;
};

TEST(CanvasRules, RectangleCoversUpToButNotIncludingTheSecondCorner) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(White);
    Canvas canvas(image);
    canvas.PenColor = 0x000000;
    canvas.BrushColor = 0x808080;
    // Gives columns 2 to 6 and rows 3 to 7: 16 pixels of outline in the pen's colour round 9 in
    // the brush's.
    canvas.Rectangle(2, 3, 7, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x <= 6 && y >= 3 && y <= 7;
            const bool edge = inside && (x == 2 || x == 6 || y == 3 || y == 7);
            EXPECT_EQ(image.pixel(x, y), edge ? Black : inside ? Grey : White) << x << "," << y;
        }
}

TEST(CanvasRules, LineLeavesOutItsEndPoint) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(White);
    Canvas canvas(image);
    canvas.PenColor = 0x000000;
    canvas.MoveTo(1, 1);
    canvas.LineTo(1, 5);  // vertical: rows 1..4
    canvas.MoveTo(2, 8);
    canvas.LineTo(6, 8);  // horizontal: columns 2..5
    canvas.LineTo(6, 6);  // continues from the end point, which it now draws
    EXPECT_EQ(PixelsOf(image, Black), (std::set<Pixel>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 8}, {3, 8}, {4, 8},
                                                        {5, 8}, {6, 8}, {6, 7}}));
}

TEST(CanvasRules, ColoursAreBlueGreenRedFromTheTopByte) {
    EXPECT_EQ(ToRgb(0xFF0000), qRgb(0, 0, 255));
    EXPECT_EQ(ToRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(ToRgb(0x808080), qRgb(128, 128, 128));
    // Three different bytes show up a swap: red 1 ends in the lowest byte, blue 3 in the highest,
    // and the alpha byte of qRgb is dropped.
    EXPECT_EQ(FromRgb(qRgb(1, 2, 3)), 0x030201u);
}

TEST_F(PictureTest, StartsWhiteAndClearsWhite) {
    picture.StartupFill();
    EXPECT_EQ(PixelsOf(picture.Image(), White).size(), 501u * 501u);
    PlaceInitialSquare();
    // Puts something on the picture first; on a white one ClearImage could do nothing and still
    // pass.
    picture.PlotGrid(CurrentGrid);
    picture.ClearImage(false);
    EXPECT_EQ(picture.Image().size(), QSize(501, 501));
    EXPECT_EQ(PixelsOf(picture.Image(), White).size(), 501u * 501u);
}

TEST_F(PictureTest, GridOverlayLinesAndCentreDisc) {
    picture.ClearImage(true);
    const QImage& image = picture.Image();
    const QRect disc(247, 247, 7, 7);  // the box from (247, 247) to (253, 253)
    int discGrey = 0;
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) {
            // Each line leaves out its last pixel. Row 500 is grey through the second half of the
            // condition, column 500 through the first, and (500, 500), left out by both, stays
            // white.
            const bool line = (x % 50 == 0 && y <= 499) || (y % 50 == 0 && x <= 499);
            if (disc.contains(x, y)) {
                discGrey += image.pixel(x, y) == Grey;
                continue;
            }
            ASSERT_EQ(image.pixel(x, y), line ? Grey : White) << x << "," << y;
        }
    EXPECT_EQ(image.pixel(250, 250), Grey);
    EXPECT_EQ(image.pixel(249, 249), Grey);
    // The two grid lines crossing here give 7 + 7 - 1 = 13 of the box's 49 pixels by themselves,
    // so at least 12 more must come from the disc.
    EXPECT_GE(discGrey, 25);  // a filled disc, not just a ring
}

TEST_F(PictureTest, PlottedSquareAndDrawnSquareLightTheSamePixels) {
    std::set<Pixel> lattice;
    for (int x = 200; x <= 300; x += 5)
        for (int y = 200; y <= 300; y += 5) lattice.emplace(x, y);

    picture.PlotGrid(CurrentGrid);  // start-up: the initial square
    EXPECT_EQ(PixelsOf(picture.Image(), Blue), lattice);

    Picture drawn;
    drawn.PlotInitialSquare();
    EXPECT_EQ(PixelsOf(drawn.Image(), Blue), lattice);
}

TEST_F(PictureTest, PlotGridPutsRowZeroAtTheBottomAndKeepsOtherPixels) {
    // The start-up values leave the initial square in CurrentGrid, which would add its points to
    // the set below.
    ClearGrids();
    CurrentGrid[0][0] = 1;
    CurrentGrid[500][500] = 1;
    CurrentGrid[10][20] = 1;
    CurrentGrid[11][20] = 2;  // only 1 means "in the set"
    PointColor = 0x00FF00;
    picture.DrawingCanvas().SetPixel(100, 100, 0x000000);
    picture.PlotGrid(CurrentGrid);
    // The first index is x and the second counts rows from the bottom: [10][20] lands at x = 10, y
    // = 500 - 20 = 480.
    EXPECT_EQ(PixelsOf(picture.Image(), qRgb(0, 255, 0)), (std::set<Pixel>{{0, 500}, {500, 0}, {10, 480}}));
    EXPECT_EQ(picture.Image().pixel(100, 100), Black);
}

TEST(ViewCaptionText, StartupView) {
    const auto [x, y] = ViewCaption({0, 2, 0, 2}, ',');
    EXPECT_EQ(x, "[x1,x2]=[0,2]");
    EXPECT_EQ(y, "[y1,y2]=[0,2]");
}

TEST(ViewCaptionText, ItalianSettingsDoNotSeparateTheNumbers) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr);
    const auto [x, y] = ViewCaption({0.5, 2, -1.25, 12345});
    // Set back before the checks, so that the locale is restored whether or not they pass.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(x, "[x1,x2]=[0,5,2]");
    EXPECT_EQ(y, "[y1,y2]=[-1,3,1,2E4]");
}

TEST_F(PictureTest, CaptionIsBlackOnWhiteInTheTopLeftCorner) {
    picture.ClearImage(true);
    const QImage before = picture.Image().copy();
    picture.DrawViewCaption();
    const QImage& after = picture.Image();
    int black = 0;
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) {
            if (after.pixel(x, y) == before.pixel(x, y)) continue;
            // Only the two text lines change, and only to black text on a white background.
            ASSERT_TRUE(x >= 1 && x < 120 && y >= 1 && y < 40) << x << "," << y;
            ASSERT_TRUE(after.pixel(x, y) == Black || after.pixel(x, y) == White) << x << "," << y;
            black += after.pixel(x, y) == Black;
        }
    EXPECT_GT(black, 50);
    // The background covers the grid line at x = 0 only from column 1 on.
    EXPECT_EQ(after.pixel(0, 10), Grey);
}

// The caption's two lines stand at (1, 1) and (1, 20), each on its own white background: on a
// grey picture the backgrounds show where the lines begin, and the text matches the canvas's
// own text drawn there, and only there.
TEST_F(PictureTest, CaptionLinesStartAtOneOneAndOneTwenty) {
    auto greyPicture = [] {
        QImage image(501, 501, QImage::Format_RGB32);
        image.fill(Grey);
        return image;
    };
    Canvas& canvas = picture.DrawingCanvas();
    // Grey reads the same in either byte order, and with pen and brush alike no outline shows.
    canvas.PenColor = canvas.BrushColor = 0x808080;
    canvas.Rectangle(0, 0, 501, 501);
    picture.DrawViewCaption();
    const QImage& shown = picture.Image();

    // The first white row and column of each line's background.
    auto firstWhiteRow = [&shown](int from) {
        for (int y = from; y < 501; ++y)
            if (shown.pixel(5, y) != Grey) return y;
        return -1;
    };
    EXPECT_EQ(firstWhiteRow(0), 1);
    // Walks down column 5 from inside the first background to the grey below it, from where the
    // next search starts. Were there no grey row between the two lines, that search would miss row
    // 20.
    int gap = 1;
    while (gap < 501 && shown.pixel(5, gap) != Grey) ++gap;
    EXPECT_EQ(firstWhiteRow(gap), 20);
    for (int y : {1, 20}) {
        EXPECT_EQ(shown.pixel(0, y), Grey) << y;
        EXPECT_NE(shown.pixel(1, y), Grey) << y;
    }

    const auto [x, y] = ViewCaption(View);
    // x and y are structured bindings, which a lambda may not capture by name before C++20, hence
    // the copies.
    auto drawnAt = [&, x = x, y = y](int secondTop) {
        QImage image = greyPicture();
        Canvas expected(image);
        expected.PenColor = 0x000000;
        expected.BrushColor = 0xFFFFFF;
        expected.TextOut(1, 1, QString::fromStdString(x));
        expected.TextOut(1, secondTop, QString::fromStdString(y));
        return image;
    };
    EXPECT_EQ(shown, drawnAt(20));
    // The comparison sees a line moved by one pixel.
    EXPECT_NE(shown, drawnAt(21));
    EXPECT_NE(shown, drawnAt(19));
}

// Reads a BMP file by its published layout, not through Qt.
struct Bmp {
    std::int32_t width = 0, height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0, dataOffset = 0, fileSize = 0;
    QByteArray bytes;
    QRgb At(int x, int y) const {  // y from the top
        // Rows are padded to a multiple of 4 bytes: for 501 pixels (1503 + 3) / 4 * 4 = 1504.
        const int rowSize = (width * 3 + 3) / 4 * 4;
        // A positive height means the bottom row comes first: with 501 rows, y = 0 is stored as
        // row 500.
        const int row = height > 0 ? height - 1 - y : y;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + dataOffset + row * rowSize + x * 3;
        return qRgb(p[2], p[1], p[0]);
    }
};

Bmp ReadBmp(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    Bmp bmp;
    bmp.bytes = file.readAll();
    const char* d = bmp.bytes.constData();
    EXPECT_EQ(bmp.bytes.left(2), QByteArray("BM"));
    // The header's numbers are little-endian and not all aligned for direct access, so they are
    // copied out; this needs a little-endian machine.
    std::memcpy(&bmp.fileSize, d + 2, 4);
    std::memcpy(&bmp.dataOffset, d + 10, 4);
    std::memcpy(&bmp.width, d + 18, 4);
    std::memcpy(&bmp.height, d + 22, 4);
    std::memcpy(&bmp.bitsPerPixel, d + 28, 2);
    std::memcpy(&bmp.compression, d + 30, 4);
    return bmp;
}

TEST_F(PictureTest, SavedBitmapReadsBackPixelForPixel) {
    picture.ClearImage(true);
    picture.PlotInitialSquare();
    // Red points beside the blue square: white, grey and black alone would look right even with
    // red and blue swapped in the file.
    PointColor = 0x0000FF;
    NextStep();
    picture.PlotGrid(CurrentGrid);
    picture.DrawViewCaption();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.png"));  // the extension does not matter
    picture.Save(path);
    const Bmp bmp = ReadBmp(path);
    EXPECT_EQ(bmp.width, 501);
    EXPECT_EQ(bmp.height, 501);  // positive: rows stored bottom-up
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.fileSize, static_cast<std::uint32_t>(bmp.bytes.size()));
    EXPECT_EQ(bmp.bytes.size(), static_cast<qsizetype>(bmp.dataOffset + 1504 * 501));  // rows padded to 4 bytes
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) ASSERT_EQ(bmp.At(x, y), picture.Image().pixel(x, y)) << x << "," << y;
    // No temporary file may stay behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("figura.png")});
}

TEST_F(PictureTest, FailedSaveNamesTheFileAndKeepsWhatWasThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("immagine.bmp"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture saved before");
    }
    // Without write permission no new file can appear in the folder; others get read and search
    // rights so that the ordinary user below can still reach the old file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Root may write anywhere: check file access as an ordinary user for the save.
    const bool root = geteuid() == 0;
    // Changes just the identity used for file access; the effective user stays root, so the switch
    // back below is allowed.
    if (root) setfsuid(65534);
    // Stays empty if Save does not throw, and the comparison below then fails.
    std::string message;
    try {
        picture.Save(path);
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    if (root) setfsuid(0);
    // The folder must be writable again for QTemporaryDir to remove it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(message, "Cannot create file " + path.toStdString());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the picture saved before"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("immagine.bmp")});
}

TEST_F(PictureTest, SaveIntoAMissingFolderFails) {
    try {
        picture.Save(QStringLiteral("/nonexistent-folder/immagine.bmp"));
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create file /nonexistent-folder/immagine.bmp");
    }
}

}  // namespace
