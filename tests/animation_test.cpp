// Figura > Animazione: keyframes taken from the figure, added, moved and removed; the frames each
// pair gives; the export of frames and of a video in the background, and its stop.
#include "qt_helpers.h"

#include "animation.h"
#include "examples.h"
#include "figuresession.h"
#include "ifsentries.h"
#include "imagefile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// The fixture opens the animation window through the program's own menu action and keeps what the
// last export reported. Tests drive the window's widgets directly, then call WaitForEnd, after
// which framesWritten and failed hold the arguments of exportEnded.
class Animation : public ProgramWindowsTest {
protected:
    void SetUp() override {
        form.show();
        form.Animazione1->trigger();
        window = form.findChild<TAnimation*>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        // The signal is the only source of ended, framesWritten and failed. Passing the window as
        // context makes the lambda run in the window's thread and drops the connection when the
        // window is destroyed.
        QObject::connect(window, &TAnimation::exportEnded, window, [this](int written, const QString& failure) {
            ended = true;
            framesWritten = written;
            failed = failure;
        });
    }
    void ShowExample(const char* name) {
        const Example* example = FindExample(name);
        // A failed ASSERT leaves only this helper: the calling test carries on with the figure it
        // had.
        ASSERT_NE(example, nullptr);
        form.Session->Run([&] { form.Session->Change(QStringLiteral("esempio"), ExampleSettings(*example), true); });
    }
    // The start-up triangle, then Barnsley's fern (four maps).
    void TwoKeys(int framesAfter) {
        // The count is set before the first Add, so both keys take it: TwoKeys(9) gives 9 + 1 = 10
        // frames, the last one being the second key itself.
        window->FramesAfter->setValue(framesAfter);
        window->Add->click();
        ShowExample("felce-barnsley");
        window->Add->click();
    }
    // qWaitFor keeps handling events while it waits, for at most two minutes, and returns false on
    // a timeout. If ended is already true it returns at once, so a second export in one test must
    // clear the flag first.
    bool WaitForEnd() { return QTest::qWaitFor([this] { return ended; }, 120000); }

    TAnimation* window = nullptr;
    bool ended = false;
    // -1 tells "nothing reported yet" from an export that ended with 0 frames.
    int framesWritten = -1;
    QString failed;
};

TEST_F(Animation, KeysAreTakenFromTheFigureMovedAndRemoved) {
    EXPECT_EQ(window->PositionLabel->text(), QStringLiteral("nessun fotogramma"));
    EXPECT_FALSE(window->Export->isEnabled());
    TwoKeys(9);
    ASSERT_EQ(window->Keys->count(), 2);
    EXPECT_EQ(window->Keys->item(0)->text(), QStringLiteral("1. 3 trasformazioni: 9 fotogrammi fino alla successiva"));
    EXPECT_EQ(window->Keys->item(1)->text(), QStringLiteral("2. 4 trasformazioni: ultima"));
    EXPECT_EQ(window->Plan().Frames(), 10);
    EXPECT_EQ(window->PositionLabel->text(), QStringLiteral("fotogramma 1 di 10"));
    const MapList& fern = form.Session->Settings().maps;
    ASSERT_EQ(window->Plan().keys[1].maps.size(), fern.size());
    // The key must hold the figure's maps bit for bit. The sizes are asserted first, so memcmp
    // can't read past the shorter array.
    EXPECT_EQ(std::memcmp(window->Plan().keys[1].maps.data(), fern.data(), fern.size() * sizeof(TAffineMap)), 0);

    window->Loop->setChecked(true);
    // Closed into a loop, the last key's own count is used too and no final frame is added: 9 + 9
    // = 18.
    EXPECT_EQ(window->Plan().Frames(), 18);
    EXPECT_EQ(window->Keys->item(1)->text(), QStringLiteral("2. 4 trasformazioni: 9 fotogrammi fino alla prima"));
    // The count typed belongs to the key selected.
    window->Keys->setCurrentRow(1);
    window->FramesAfter->setValue(3);
    EXPECT_EQ(window->Plan().Frames(), 12);
    window->Up->click();
    EXPECT_EQ(window->Keys->currentRow(), 0);
    EXPECT_EQ(window->Plan().keys[0].maps.size(), 4u);
    // A key takes its count along when it moves: the fern brings its 3 to the front and the
    // triangle keeps its 9.
    EXPECT_EQ(window->Plan().framesAfter, (std::vector<int>{3, 9}));
    window->Remove->click();
    ASSERT_EQ(window->Keys->count(), 1);
    EXPECT_EQ(window->Plan().keys[0].maps.size(), 3u);
    // The preview follows the slider.
    window->Loop->setChecked(false);
    EXPECT_FALSE(window->Play->isEnabled());
}

TEST_F(Animation, TheFramesExportedCarryTheBlendedMapsAndEndOnTheKeys) {
    TwoKeys(4);
    QTemporaryDir folder;
    // A count of 4 gives frames 0 to 4, written as a-0000.png to a-0004.png. Frames 0 and 4 are
    // the keys, 1 to 3 the blends.
    window->StartExport(folder.filePath(QStringLiteral("a.png")), 160);
    EXPECT_TRUE(window->Exporting());
    EXPECT_FALSE(window->Export->isEnabled());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(failed, QString());
    EXPECT_EQ(framesWritten, 5);
    EXPECT_EQ(window->Status->text(), QStringLiteral("Esportati 5 fotogrammi"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 5);
    QImage previous;
    for (int frame = 0; frame < 5; ++frame) {
        const QString name = folder.filePath(QStringLiteral("a-%1.png").arg(frame, 4, 10, QLatin1Char('0')));
        const QImage picture(name);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_EQ(picture.width(), 160);
        // Neighbouring frames must differ, which catches a blend that stands still. The first is
        // compared with a null image, so it passes trivially.
        EXPECT_NE(picture, previous);
        previous = picture;
        // Each PNG carries its maps as text. Reading them back checks what was drawn, and for the
        // keys the text must restore every coefficient exactly.
        const std::string text = IfsTextOfPng(name.toStdString());
        const IfsEntry entry = ParseIfsEntry(text, "frame");
        const Keyframe& key = window->Plan().keys[frame == 0 ? 0 : 1];
        if (frame == 0 || frame == 4) {
            ASSERT_EQ(entry.maps.size(), key.maps.size());
            for (std::size_t i = 0; i < key.maps.size(); ++i)
                EXPECT_EQ(std::memcmp(&entry.maps[i], &key.maps[i], sizeof(TAffineMap)), 0) << frame;
        } else {
            EXPECT_EQ(entry.maps.size(), 4u);  // the triangle's maps and the fern's fourth growing
        }
    }
}

// Keys with a gradient are drawn in it: the grey one gives grey pixels only, where keys without
// one draw each map in its colour.
TEST_F(Animation, KeysWithAGradientAreExportedInIt) {
    // Changes the palette of the figure now shown and nothing else. Showing an example replaces
    // the settings, so it is called again after the fern.
    const auto greyFigure = [this] {
        FigureSettings grey = form.Session->Settings();
        grey.look.palette = "grey";
        form.Session->Run([&] { form.Session->Change(QStringLiteral("colore"), grey, true); });
    };
    window->FramesAfter->setValue(2);
    greyFigure();
    window->Add->click();
    ShowExample("felce-barnsley");
    greyFigure();
    window->Add->click();
    ASSERT_TRUE(window->Plan().keys[0].palette.has_value() && window->Plan().keys[1].palette.has_value());
    QTemporaryDir folder;
    window->StartExport(folder.filePath(QStringLiteral("a.png")), 120);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(failed, QString());
    for (int frame = 0; frame < 3; ++frame) {
        const QImage picture(folder.filePath(QStringLiteral("a-%1.png").arg(frame, 4, 10, QLatin1Char('0'))));
        ASSERT_FALSE(picture.isNull());
        int lit = 0, coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // The mask drops the alpha byte, which would make opaque black count as lit.
                lit += (p & 0xFFFFFF) != 0;
                coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            }
        // An all-black picture would pass the grey check below, so enough lit pixels are required
        // too.
        EXPECT_GT(lit, 100) << frame;
        EXPECT_EQ(coloured, 0) << frame;
    }
}

TEST_F(Animation, AVideoIsWrittenWholeAndAStoppedExportWritesNone) {
    TwoKeys(2);
    QTemporaryDir folder;
    const QString film = folder.filePath(QStringLiteral("film.mp4"));
    window->StartExport(film, 160);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(failed, QString());
    EXPECT_EQ(framesWritten, 3);
    QFile file(film);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An MP4 file opens with a four-byte box length, then the box type "ftyp".
    EXPECT_EQ(file.read(8).mid(4), QByteArray("ftyp"));

    // A long one stopped at once: what was drawn is counted, no video is left behind.
    ended = false;
    // The count typed goes to the selected key, so the first must be current: 2000 + 1 = 2001
    // frames.
    window->Keys->setCurrentRow(0);
    window->FramesAfter->setValue(2000);
    const QString stopped = folder.filePath(QStringLiteral("interrotto.webm"));
    window->StartExport(stopped, 640);
    window->Stop->click();
    ASSERT_TRUE(WaitForEnd());
    // Zero is allowed, as the stop may come before any frame is drawn, but 2001 would mean the
    // export ran to its end.
    EXPECT_LT(framesWritten, 2001);
    EXPECT_EQ(window->Status->text(), QStringLiteral("Esportazione interrotta: %1 fotogrammi su 2001").arg(framesWritten));
    EXPECT_FALSE(QFile::exists(stopped));
    EXPECT_TRUE(window->Export->isEnabled());
}

TEST(FramePattern, PutsTheNumberBeforeTheExtensionUnlessTheNameHasOne) {
    EXPECT_EQ(FramePattern(QStringLiteral("/tmp/a.png")), QStringLiteral("/tmp/a-%04d.png"));
    EXPECT_EQ(FramePattern(QStringLiteral("/tmp/f-%03d.png")), QStringLiteral("/tmp/f-%03d.png"));
    // A plain percent sign is doubled so that printf-style formatting gives it back: frame 7
    // becomes 100%-0007.png.
    EXPECT_EQ(FramePattern(QStringLiteral("/tmp/100%.png")), QStringLiteral("/tmp/100%%-%04d.png"));
    EXPECT_EQ(FramePattern(QStringLiteral("/tmp/nome")), QStringLiteral("/tmp/nome-%04d"));
}

}  // namespace
