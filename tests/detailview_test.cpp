// Figura > Vista dettagliata: the view's arithmetic, the window's zoom, pan and history, the
// main window's view taken from it, the live restart, the stop on closing, the export.
#include "qt_helpers.h"

#include "chaosgame.h"
#include "detailview.h"
#include "viewleaves.h"
#include "examples.h"
#include "figurehelp.h"
#include "figuresession.h"
#include "figuretools.h"
#include "fitview.h"
#include "imagefile.h"
#include "pipe_guard.h"
#include "planeview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// The grid's rule on a picture of columns 0..extent and rows 0..rows.
std::pair<long, long> GridPixel(const TViewWindow& v, int extent, int rows, WorldPoint p) {
    return {std::lround((p.x - v.x1) * extent / (v.x2 - v.x1)), rows - std::lround((p.y - v.y1) * rows / (v.y2 - v.y1))};
}

// The renderer draws the job's own W x H picture, not a square around it: each pixel of the job
// is the renderer's pixel at the same place, and one-pixel sides keep their first pixel.
TEST(PlaneView, APixelOfTheJobIsThePixelOfItsRendererInputByTheGridsRule) {
    const PlaneView view{0.3, -1.7, 0.0021};
    const QSize sizes[] = {{1280, 720}, {640, 480}, {301, 500}, {400, 400}, {257, 256}, {1, 90}, {90, 1}};
    for (const QSize size : sizes) {
        ChaosJob job;
        job.maps = {{0.5, 0, 0, 0.5, 0, 0}};
        job.weights = {1};
        job.view = view;
        job.width = size.width();
        job.height = size.height();
        const ChaosInput input = InputOf(job);
        EXPECT_EQ(input.extent, std::max(size.width(), 2) - 1);
        EXPECT_EQ(input.Rows(), std::max(size.height(), 2) - 1);
        EXPECT_EQ(input.points, static_cast<std::uint64_t>(50 * size.width() * size.height()));
        EXPECT_NO_THROW(CheckChaosInput(input));
        for (const QPoint pixel : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1), QPoint(size.width() / 3, size.height() / 2)}) {
            const auto [column, row] = GridPixel(input.view, input.extent, input.Rows(), PointAt(view, size.width(), size.height(), pixel.x(), pixel.y()));
            EXPECT_EQ(column, pixel.x()) << size.width() << "x" << size.height();
            EXPECT_EQ(row, pixel.y()) << size.width() << "x" << size.height();
        }
    }
}

TEST(PlaneView, TheBoundsShownHoldTheViewAskedForAndZoomKeepsThePointHeld) {
    const TViewWindow asked{-1, 3, 0.5, 1.5};
    const PlaneView view = ViewShowing(asked, 401, 201);
    const TViewWindow shown = BoundsOf(view, 401, 201);
    EXPECT_DOUBLE_EQ(shown.x1, -1);
    EXPECT_DOUBLE_EQ(shown.x2, 3);
    EXPECT_LE(shown.y1, 0.5);
    EXPECT_GE(shown.y2, 1.5);
    const PlaneView zoomed = ZoomedAbout(view, 401, 201, 30, 170, 1.25, 0);
    const WorldPoint before = PointAt(view, 401, 201, 30, 170), after = PointAt(zoomed, 401, 201, 30, 170);
    EXPECT_NEAR(after.x, before.x, 1e-14);
    EXPECT_NEAR(after.y, before.y, 1e-14);
    EXPECT_DOUBLE_EQ(zoomed.pixel, view.pixel / 1.25);
    EXPECT_DOUBLE_EQ(ZoomedAbout(view, 401, 201, 30, 170, 1e12, 1e-9).pixel, 1e-9);
}

// The lit pixels of a picture drawn in one colour on white.
std::set<Pixel> Lit(const QImage& image) {
    std::set<Pixel> lit;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) lit.emplace(x, y);
    return lit;
}

class DetailView : public ProgramWindowsTest {
protected:
    DetailView() {
        form.show();
        form.Vistadettagliata1->trigger();
        window = form.findChild<TDetailView*>();
    }

    // Waits for a picture of the job now running that is as far as `finished` asks.
    const ChaosFrame& NextFrame(bool finished) {
        const std::uint64_t seen = frames;
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames > seen && (!finished || window->View->Frame().finished); }, 120000));
        return window->View->Frame();
    }

    void SetUp() override {
        ASSERT_NE(window, nullptr);
        QObject::connect(window->View, &ChaosView::frameShown, window, [this] { ++frames; });
    }

    TDetailView* window = nullptr;
    std::uint64_t frames = 0;
};

TEST_F(DetailView, OpensBesideTheMainWindowAtTheFittedViewAndIsRaisedWhenChosenAgain) {
    EXPECT_EQ(form.Vistadettagliata1->text(), QStringLiteral("Vista &dettagliata..."));
    EXPECT_EQ(form.Vistadettagliata1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vista dettagliata"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    const TViewWindow fitted = FittedView(form.Session->Settings().maps);
    const TViewWindow shown = window->View->Bounds();
    EXPECT_LE(shown.x1, fitted.x1 + 1e-12);
    EXPECT_GE(shown.x2, fitted.x2 - 1e-12);
    EXPECT_LE(shown.y1, fitted.y1 + 1e-12);
    EXPECT_GE(shown.y2, fitted.y2 - 1e-12);
    const ChaosFrame& frame = NextFrame(true);
    EXPECT_EQ(frame.image.size(), window->View->size());
    EXPECT_GT(Lit(frame.image).size(), 1000U);
    // 50 points a pixel of the picture, counted on the pixels lit.
    EXPECT_GT(frame.pointsPerPixel, 50);
    EXPECT_TRUE(window->Status->text().startsWith(QStringLiteral("Punti: "))) << window->Status->text().toStdString();
    EXPECT_TRUE(window->Status->text().contains(QStringLiteral("per pixel acceso \u00B7 "))) << window->Status->text().toStdString();
    form.Vistadettagliata1->trigger();
    EXPECT_EQ(form.findChildren<TDetailView*>().size(), 1);
}

TEST_F(DetailView, AWheelNotchZoomsAboutThePointUnderTheCursor) {
    struct Case {
        QPointF at;
        int angle;
        double factor;
    };
    const Case cases[] = {{{40, 30}, 120, 1.25}, {{300, 200}, -120, 1 / 1.25}, {{5, 250}, 240, 1.25 * 1.25}};
    for (const Case& c : cases) {
        const QSize size = window->View->size();
        const PlaneView before = window->View->View();
        const WorldPoint held = PointAt(before, size.width(), size.height(), c.at.x(), c.at.y());
        Wheel(window->View, c.at, c.angle);
        const PlaneView after = window->View->View();
        const WorldPoint now = PointAt(after, size.width(), size.height(), c.at.x(), c.at.y());
        EXPECT_NEAR(now.x, held.x, 1e-12);
        EXPECT_NEAR(now.y, held.y, 1e-12);
        EXPECT_NEAR(before.pixel / after.pixel, c.factor, 1e-12);
    }
}

TEST_F(DetailView, TheKeysAndTheMouseWalkTheViewsAndBackspaceWalksBack) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->View->setFocus();
    const PlaneView home = window->View->View();
    std::vector<PlaneView> visited{home};
    QTest::keyClick(window->View, Qt::Key_Plus);
    visited.push_back(window->View->View());
    QTest::keyClick(window->View, Qt::Key_Left);
    visited.push_back(window->View->View());
    QTest::mouseDClick(window->View, Qt::LeftButton, {}, QPoint(50, 60));
    visited.push_back(window->View->View());
    QTest::mousePress(window->View, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
    QTest::mouseMove(window->View, QPoint(200, 160));
    QTest::mouseRelease(window->View, Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 160));
    visited.push_back(window->View->View());
    QTest::mousePress(window->View, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(window->View, QPoint(120, 100));
    QTest::mouseMove(window->View, QPoint(130, 90));
    QTest::mouseRelease(window->View, Qt::LeftButton, {}, QPoint(130, 90));
    visited.push_back(window->View->View());

    // Each step went somewhere new: zoomed, slid, centred, zoomed to the box, dragged.
    EXPECT_NEAR(visited[1].pixel, home.pixel / 1.25, 1e-15);
    EXPECT_NEAR(visited[2].cx, visited[1].cx - window->View->width() / 8.0 * visited[1].pixel, 1e-12);
    EXPECT_NEAR(visited[3].pixel, visited[2].pixel, 1e-15);
    EXPECT_LT(visited[4].pixel, visited[3].pixel / 2) << window->View->width() << "x" << window->View->height();
    EXPECT_NEAR(visited[5].cx, visited[4].cx - 30 * visited[4].pixel, 1e-12);
    EXPECT_NEAR(visited[5].cy, visited[4].cy - 10 * visited[4].pixel, 1e-12);
    for (std::size_t k = 1; k < visited.size(); ++k) EXPECT_FALSE(visited[k] == visited[k - 1]) << k;

    // A click alone moves nothing and is no step back.
    QTest::mouseClick(window->View, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_TRUE(window->View->View() == visited.back());
    for (std::size_t k = visited.size() - 1; k-- > 0;) {
        QTest::keyClick(window->View, Qt::Key_Backspace);
        EXPECT_TRUE(window->View->View() == visited[k]) << "back to view " << k;
    }
    QTest::keyClick(window->View, Qt::Key_Minus);
    QTest::keyClick(window->View, Qt::Key_Home);
    EXPECT_TRUE(window->View->View() == home);
    QTest::keyClick(window->View, Qt::Key_Backspace);
    EXPECT_NEAR(window->View->View().pixel, home.pixel * 1.25, 1e-15);
}

// Past a view 10^12 times narrower than the fitted one the zoom goes on until the doubles that
// hold the view's corners no longer tell its pixels apart; there it stops, and the status line
// says why, beside the depth.
TEST_F(DetailView, ZoomGoesPastATrillionAndStopsWhereThePixelsCannotBePlaced) {
    const double fitted = window->View->View().pixel;
    for (int k = 0; k < 200; ++k) window->View->Zoom(ZoomStep);
    const PlaneView deepest = window->View->View();
    EXPECT_LT(deepest.pixel, fitted / 1e12) << deepest.cx << " " << deepest.cy << " " << deepest.pixel;
    EXPECT_EQ(deepest.pixel, chaos::SmallestPlaceablePixel(deepest.cx, deepest.cy));
    NextFrame(false);
    const QString status = window->Status->text();
    EXPECT_TRUE(status.contains(QStringLiteral("ingrandimento massimo"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("profondit\u00E0 \u00D7"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("\u00B710\u00B9\u00B2"))) << status.toStdString();
    window->View->Zoom(1 / ZoomStep);
    EXPECT_TRUE(window->View->ZoomLimit().isEmpty());
}

TEST_F(DetailView, UseThisViewFillsTheMainFieldsAsOneUndoStep) {
    window->View->ZoomAbout({30, 40}, 2);
    const TViewWindow bounds = window->View->Bounds();
    const FigureSettings before = form.Session->Settings();
    const int steps = form.Session->UndoStack()->count();
    window->Usaquestavista1->trigger();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(SameView(form.Session->Settings().view, bounds));
    EXPECT_TRUE(SameView(View, bounds));
    const std::array<std::string, 4> texts = ViewTexts(bounds, '.');
    QLineEdit* const fields[] = {form.Edit13, form.Edit14, form.Edit15, form.Edit16};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fields[k]->text().toStdString(), texts[static_cast<std::size_t>(k)]);
    EXPECT_EQ(form.Session->UndoStack()->count(), steps + 1);
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla usa la vista dettagliata"));
    form.Annulla1->trigger();
    EXPECT_TRUE(form.Session->Settings() == before);
    EXPECT_EQ(form.Edit13->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Edit16->text(), QStringLiteral("2"));
}

// An example, a file or the undo of one is a figure of its own, framed whole whatever view was
// shown; an edit of the maps keeps the view, zoomed as it was.
TEST_F(DetailView, ANewFigureIsFramedWholeAndAnEditOfTheMapsKeepsTheView) {
    const QSize size = window->View->size();
    auto framed = [&](const FigureSettings& settings) {
        return window->View->View() == ViewShowing(FittedView(settings.maps), size.width(), size.height());
    };
    window->View->Zoom(4);
    window->View->Pan(60, -40);
    const PlaneView zoomed = window->View->View();
    FigureSettings edited = form.Session->Settings();
    edited.maps[0].e = 0.25;
    form.Session->Run([&] { form.Session->Change(QStringLiteral("modifica"), edited); });
    EXPECT_TRUE(window->View->View() == zoomed);

    const Example& example = Examples().back();
    auto* item = form.Esempi1->findChild<QAction*>(QStringLiteral("Esempio_") + QLatin1String(example.name));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    const FigureSettings shown = form.Session->Settings();
    EXPECT_TRUE(framed(shown));
    window->View->Zoom(3);
    form.Annulla1->trigger();  // back to the edited maps: framed too
    EXPECT_TRUE(form.Session->Settings() == edited);
    EXPECT_TRUE(framed(edited));
    window->View->Zoom(3);
    form.Ripeti1->trigger();
    EXPECT_TRUE(framed(shown));
    // Undoing the edit is an edit again: the view stays.
    form.Annulla1->trigger();
    window->View->Zoom(2);
    const PlaneView before = window->View->View();
    form.Annulla1->trigger();
    EXPECT_FALSE(form.Session->Settings() == edited);
    EXPECT_TRUE(window->View->View() == before);
}

// Indietro and Avanti walk the views both ways; a new step forgets the views ahead.
TEST_F(DetailView, AvantiRetracesWhatIndietroUndid) {
    EXPECT_EQ(window->Avanti1->text(), QStringLiteral("&Avanti"));
    const QList<QAction*> items = window->Vista1->actions();
    EXPECT_EQ(items.indexOf(window->Avanti1), items.indexOf(window->Indietro1) + 1);
    const PlaneView home = window->View->View();
    window->View->Zoom(2);
    const PlaneView zoomed = window->View->View();
    window->View->Pan(10, 0);
    const PlaneView panned = window->View->View();
    window->Indietro1->trigger();
    window->Indietro1->trigger();
    EXPECT_TRUE(window->View->View() == home);
    window->Avanti1->trigger();
    EXPECT_TRUE(window->View->View() == zoomed);
    window->Avanti1->trigger();
    EXPECT_TRUE(window->View->View() == panned);
    window->Avanti1->trigger();  // nothing further ahead
    EXPECT_TRUE(window->View->View() == panned);
    // A click that moves nothing is no step: the views ahead stay.
    window->Indietro1->trigger();
    QTest::mouseClick(window->View, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(window->View->View() == zoomed);
    window->Avanti1->trigger();
    EXPECT_TRUE(window->View->View() == panned);
    window->Indietro1->trigger();
    window->View->Zoom(1 / ZoomStep);
    const PlaneView fresh = window->View->View();
    window->Avanti1->trigger();
    EXPECT_TRUE(window->View->View() == fresh);
}

// "Dal file" is offered only for weights that came with the maps; a figure without them goes
// back to the area rule.
TEST_F(DetailView, DalFileOnlyWhenTheFigureHasItsWeights) {
    EXPECT_FALSE(window->Dalfile1->isEnabled());
    FigureSettings weighted = form.Session->Settings();
    weighted.weights = {0.6, 0.2, 0.2};
    form.Session->Run([&] { form.Session->Change(QStringLiteral("pesi"), weighted); });
    EXPECT_TRUE(window->Dalfile1->isEnabled());
    window->Dalfile1->trigger();
    EXPECT_TRUE(window->Dalfile1->isChecked());
    form.Annulla1->trigger();
    EXPECT_FALSE(window->Dalfile1->isEnabled());
    EXPECT_TRUE(window->Proporzionali1->isChecked());
}

// A width the largest side cannot follow: the dialog says the size that will be written.
TEST_F(DetailView, TheExportDialogSaysTheSizeItWillWrite) {
    window->View->setFixedSize(400, 800);
    QStringList said;
    WhenModalOpens<QDialog>([&said](QDialog* dialog) {
        auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("Larghezza"));
        auto* height = dialog->findChild<QLabel*>(QStringLiteral("Altezza"));
        if (width && height) {
            width->setValue(4000);
            said << height->text();
            width->setValue(16384);
            said << height->text();
        }
        dialog->reject();
    });
    window->ExportImage();
    EXPECT_EQ(said, (QStringList{QStringLiteral("\u00D7 8000"),
                                 QStringLiteral("\u00D7 16384: l'immagine sar\u00E0 di 8192 \u00D7 16384 pixel (al massimo 16384 per lato)")}));
}

// Figura > Guida opens one window, no modal one, on the manual's page of the windows, which names
// every item of the Figura menu and of the detailed view's menus and tells of the editor; the
// Info dialog is left as it is.
TEST_F(DetailView, TheGuideNamesEveryItemOfTheFiguraMenuAndOfTheDetailedView) {
    form.Guida1->trigger();
    auto* guide = form.findChild<TFigureHelp*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(guide->isModal());
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("Guida agli strumenti della figura"));
    form.Guida1->trigger();
    EXPECT_EQ(form.findChildren<TFigureHelp*>().size(), 1);
    const QString text = guide->Text->toPlainText();
    auto named = [this, &text](QMenu* menu) {
        QStringList missing;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action == form.Guida1) continue;
            const QString caption = action->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
            if (!text.contains(caption)) missing << caption;
        }
        return missing;
    };
    for (QMenu* menu : {form.Figura1, window->Vista1, window->Colore1, window->Pesi1})
        EXPECT_EQ(named(menu), QStringList()) << menu->title().toStdString();
    // The manual is English: it names the keys as an English keyboard does.
    for (const char* editor : {"Editor grafico", "Aggiungi", "Duplica", "Elimina", "Escape", "Ctrl", "Shift", "Enter"})
        EXPECT_TRUE(text.contains(QLatin1String(editor))) << editor;
}

// The whole picture of a job, as the window's worker draws it.
QImage Whole(const ChaosJob& job) {
    const ChaosImage square = RenderChaos(InputOf(job));
    return JobPicture(job, square).copy();
}

QImage PictureOf(const ChaosImage& picture) {
    return QImage(picture.rgb.data(), picture.width, picture.height, static_cast<qsizetype>(picture.stride), QImage::Format_RGB888).copy();
}

// A 16:9 picture is drawn at its own shape, its points counted on its own pixels: the same as the
// renderer drawing that region directly, and the figure where the square around it, cut down, had
// it.
TEST_F(DetailView, AWideJobDrawsItsOwnPixelsShowingTheRegionOfTheSquareAroundIt) {
    constexpr int W = 640, H = 360;
    const ChaosJob job = window->View->JobFor(QSize(W, H));
    ChaosInput direct;
    direct.maps = job.maps;
    direct.weights = job.weights;
    direct.view = BoundsOf(job.view, W, H);
    direct.extent = W - 1;
    direct.rows = H - 1;
    direct.points = static_cast<std::uint64_t>(std::ceil(job.pointsPerPixel * W * H));
    direct.color = job.color;
    direct.blackBackground = job.blackBackground;
    direct.pointColor = job.pointColor;
    direct.threads = job.threads;
    direct.tone = job.tone;
    direct.palette = job.palette;
    direct.supersample = job.supersample;
    const QImage picture = Whole(job);
    ASSERT_EQ(picture.size(), QSize(W, H));
    EXPECT_EQ(picture, PictureOf(RenderChaos(direct)));

    // The square that once held it: W a side, the picture in its middle rows.
    ChaosInput square = direct;
    const int top = (W - H) / 2;
    const WorldPoint corner = PointAt(job.view, W, H, 0, -top);
    square.view = {corner.x, corner.x + (W - 1) * job.view.pixel, corner.y - (W - 1) * job.view.pixel, corner.y};
    square.rows = -1;
    square.points = static_cast<std::uint64_t>(std::ceil(job.pointsPerPixel * W * W));
    const std::set<Pixel> shown = Lit(picture), cut = Lit(PictureOf(RenderChaos(square)).copy(0, top, W, H));
    ASSERT_GT(shown.size(), 2000U);
    std::size_t both = 0;
    for (const Pixel& p : shown) both += cut.count(p);
    EXPECT_GE(both, shown.size() * 995 / 1000);
    EXPECT_GE(both, cut.size() * 995 / 1000);
}

TEST_F(DetailView, AChangeOfMapsRestartsAndTheFirstPictureShowsTheNewMaps) {
    // Large enough for the coarse first picture.
    window->resize(900, 700);
    NextFrame(true);
    const ChaosJob oldJob = window->View->JobFor(window->View->size());
    ASSERT_LT(PreviewOf(oldJob).width, oldJob.width);
    // The start-up maps with T1 shrunk and T3 moved: a figure of its own at the same view.
    FigureSettings changed = form.Session->Settings();
    changed.maps[2].e += 0.5;
    changed.maps[0].a *= 0.6;
    form.Session->Run([&] { form.Session->Change(QStringLiteral("coefficienti"), changed); });
    EXPECT_TRUE(window->View->Rendering());
    const ChaosJob job = window->View->JobFor(window->View->size());

    // First the whole figure, coarse; the old one's coarse picture differs from it. On a busy
    // machine the finished picture may come first, replacing the coarse one.
    const ChaosFrame first = NextFrame(false);
    if (first.coarse) {
        EXPECT_EQ(first.image, Whole(PreviewOf(job)));
        EXPECT_NE(first.image, Whole(PreviewOf(oldJob)));
    }

    // Then the picture at the window's pixels, every point of it on the new figure.
    const QImage fine = first.coarse ? NextFrame(false).image : first.image;
    ASSERT_EQ(fine.size(), window->View->size());
    const std::set<Pixel> shown = Lit(fine), fresh = Lit(Whole(job)), before = Lit(Whole(oldJob));
    ASSERT_GT(shown.size(), 100U);
    int onNew = 0, onOldOnly = 0;
    for (const Pixel& p : shown) {
        onNew += fresh.count(p) != 0;
        onOldOnly += fresh.count(p) == 0 && before.count(p) != 0;
    }
    EXPECT_EQ(onNew, static_cast<int>(shown.size()));
    EXPECT_EQ(onOldOnly, 0);
    // The figures differ enough for the check to tell them apart.
    int newOnly = 0;
    for (const Pixel& p : fresh) newOnly += before.count(p) == 0;
    EXPECT_GT(newOnly, 1000);
}

TEST_F(DetailView, ClosingTheWindowWhileItDrawsStopsTheWorkerAtOnce) {
    window->View->Zoom(ZoomStep);
    ASSERT_TRUE(window->View->Rendering());
    window->close();
    EXPECT_FALSE(window->View->Rendering());
    const std::uint64_t seen = frames;
    QTest::qWait(200);
    EXPECT_EQ(frames, seen);
    // Opened again, it draws again.
    form.Vistadettagliata1->trigger();
    EXPECT_TRUE(window->isVisible());
    NextFrame(false);
}

TEST_F(DetailView, TheColourModesAndBackgrounds) {
    struct Case {
        QAction* mode;
        QAction* background;
        QRgb corner;            // the background
        std::vector<QRgb> seen;  // colours that must show
    };
    auto rgb = [](TColor c) { return qRgb(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF)); };
    const Case cases[] = {
        {window->Unico1, window->Bianco1, qRgb(255, 255, 255), {qRgb(0, 0, 255)}},
        {window->Pertrasformazione1, window->Nero1, qRgb(0, 0, 0), {rgb(MapColor(0)), rgb(MapColor(1)), rgb(MapColor(2))}},
        {window->Densita1, window->Nero1, qRgb(0, 0, 0), {rgb(DensityColor(1, true))}},
        {window->Densita1, window->Bianco1, qRgb(255, 255, 255), {rgb(DensityColor(1, false))}},
    };
    for (const Case& c : cases) {
        c.mode->trigger();
        c.background->trigger();
        const QImage image = NextFrame(true).image.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.pixel(0, 0) | 0xFF000000, c.corner) << c.mode->text().toStdString();
        for (const QRgb colour : c.seen)
            EXPECT_FALSE(PixelsOf(image, colour).empty()) << c.mode->text().toStdString() << " " << std::hex << colour;
    }
}

TEST_F(DetailView, TheWeightsChosenChangeThePicture) {
    // T1 shrunk: the maps' areas differ.
    FigureSettings changed = form.Session->Settings();
    changed.maps[0].a *= 0.4;
    changed.maps[0].d *= 0.4;
    form.Session->Run([&] { form.Session->Change(QStringLiteral("coefficienti"), changed); });
    window->Densita1->trigger();
    const QImage area = NextFrame(true).image;
    window->Uguali1->trigger();
    const QImage equal = NextFrame(true).image;
    EXPECT_NE(area, equal);
    // The start-up maps carry no weights of a file: "Dal file" is not offered.
    EXPECT_FALSE(window->Dalfile1->isEnabled());
    window->Proporzionali1->trigger();
    EXPECT_EQ(NextFrame(true).image, area);
    // Weights given (by a file or the editor's table) are the ones drawn with.
    changed.weights = {1.0 / 3, 1.0 / 3, 1.0 / 3};
    form.Session->Run([&] { form.Session->Change(QStringLiteral("pesi"), changed); });
    window->Dalfile1->trigger();
    EXPECT_EQ(NextFrame(true).image, equal);
    window->Proporzionali1->trigger();
    EXPECT_EQ(NextFrame(true).image, area);
}

TEST_F(DetailView, ExportWritesThePictureWithItsMapsAndApriTrasformazioniOpensIt) {
    QTemporaryDir folder;
    window->View->ZoomAbout({20, 20}, 1.25);
    const FigureSettings exported = form.Session->Settings();
    const QString png = folder.filePath(QStringLiteral("vista.png")), bmp = folder.filePath(QStringLiteral("vista.bmp"));
    const QSize size = window->ExportSize(400);
    EXPECT_EQ(size.height(), std::lround(400.0 * window->View->height() / window->View->width()));
    ASSERT_TRUE(window->ExportTo(png, size));
    ASSERT_TRUE(window->ExportTo(bmp, window->View->size()));
    const QImage picture(png);
    EXPECT_EQ(picture.size(), size);
    EXPECT_GT(Lit(picture).size(), 1000U);
    EXPECT_EQ(QImage(bmp).size(), window->View->size());
    QFile bmpFile(bmp);
    ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(bmpFile.read(2), QByteArray("BM"));
    const TViewWindow bounds = BoundsOf(window->View->JobFor(size).view, size.width(), size.height());

    // Another figure, then the picture opened as the maps' file: the maps and the view come back.
    form.Session->Run([&] { form.Tools->ShowExample(Examples().front()); });
    form.Session->Run([&] { form.Tools->OpenFile(png); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    const FigureSettings opened = form.Session->Settings();
    FigureSettings expected = opened;
    expected.maps = exported.maps;
    EXPECT_TRUE(expected == opened);
    EXPECT_TRUE(SameView(opened.view, bounds));
}

// A PNG file's bit depth and colour type, from its header.
std::pair<int, int> DepthAndColourType(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {0, 0};
    const QByteArray bytes = file.read(26);
    if (bytes.size() < 26) return {0, 0};
    return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

// The export's choices give tavrel-render's formats: alpha 0 exactly where the opaque picture has
// its background, 16 bits a channel on request; a BMP stays as it was.
TEST_F(DetailView, ExportWritesTransparentAnd16BitPngs) {
    QTemporaryDir folder;
    const QSize size = window->ExportSize(320);
    const QString plain = folder.filePath(QStringLiteral("piena.png"));
    ASSERT_TRUE(window->ExportTo(plain, size));
    EXPECT_EQ(DepthAndColourType(plain), std::make_pair(8, 2));
    const QImage opaque(plain);
    const std::set<Pixel> lit = Lit(opaque);
    ASSERT_GT(lit.size(), 1000U);
    const struct {
        ExportFormat format;
        int depth, type;
    } cases[] = {{{true, false}, 8, 6}, {{false, true}, 16, 2}, {{true, true}, 16, 6}};
    for (const auto& c : cases) {
        const QString name = folder.filePath(QStringLiteral("vista-%1-%2.png").arg(c.depth).arg(c.type));
        ASSERT_TRUE(window->ExportTo(name, size, c.format));
        EXPECT_EQ(DepthAndColourType(name), std::make_pair(c.depth, c.type)) << name.toStdString();
        const QImage image(name);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.depth(), c.depth == 16 ? 64 : 32) << name.toStdString();
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const bool drawn = lit.count({x, y}) != 0;
                // Nothing drawn: transparent (or white when opaque); drawn: the point's colour.
                if (c.format.transparent ? (qAlpha(p) == 0) == drawn : (p & 0xFFFFFF) != (opaque.pixel(x, y) & 0xFFFFFF)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << name.toStdString();
    }
    const QString bmp = folder.filePath(QStringLiteral("vista.bmp"));
    ASSERT_TRUE(window->ExportTo(bmp, size, {true, true}));
    EXPECT_EQ(QImage(bmp).convertToFormat(QImage::Format_RGB32), opaque.convertToFormat(QImage::Format_RGB32));
}

TEST_F(DetailView, TheExportSizeKeepsTheWindowsAspectWithinTheLargestSide) {
    struct Case {
        QSize window;
        int width;
        QSize expected;
    };
    const Case cases[] = {{{800, 600}, 256, {256, 192}}, {{800, 600}, 16384, {16384, 12288}},
                          {{400, 800}, 1000, {1000, 2000}}, {{400, 800}, 16384, {8192, 16384}}};
    for (const Case& c : cases) {
        window->View->setFixedSize(c.window);
        EXPECT_EQ(window->ExportSize(c.width), c.expected) << c.window.width() << "x" << c.window.height() << " at " << c.width;
    }
}

TEST_F(DetailView, ACancelledExportWritesNothing) {
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("grande.png"));
    WhenModalOpens<QProgressDialog>([](QProgressDialog* progress) { progress->cancel(); });
    EXPECT_FALSE(window->ExportTo(name, window->ExportSize(8000)));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// An export onto a pipe kept the window's thread waiting for a reader.
TEST_F(DetailView, ExportOntoAPipeIsRefusedAtOnce) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("vista.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PipeGuard guard(QFile::encodeName(fifo).toStdString());
    QString message;
    try {
        window->ExportTo(fifo, window->ExportSize(400));
    } catch (const std::runtime_error& error) {
        message = QString::fromUtf8(error.what());
    }
    EXPECT_FALSE(guard.Stop()) << "the export waited on the pipe";
    EXPECT_EQ(message, fifo + QStringLiteral(": non è un file ordinario; le immagini si salvano solo in un file ordinario"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("vista.png")});
}

}  // namespace

// Colore › Tono e tavolozza: each setting redraws the picture at once; the palette mode draws the
// figure in the gradient's colours.
TEST_F(DetailView, TheColourDialogChangesThePictureLive) {
    window->Densita1->trigger();
    window->Nero1->trigger();
    const QImage flat = NextFrame(true).image;
    window->Tonoetavolozza1->trigger();
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("ColoreDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Colore"));
    dialog->findChild<QCheckBox*>(QStringLiteral("Tono"))->setChecked(true);
    const QImage toned = NextFrame(true).image;
    EXPECT_NE(toned, flat);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Gamma"))->setValue(5);
    const QImage brighter = NextFrame(true).image;
    EXPECT_NE(brighter, toned);

    window->Tavolozza1->trigger();
    auto* palette = dialog->findChild<QComboBox*>(QStringLiteral("Tavolozza"));
    EXPECT_GE(palette->count(), 12);
    palette->setCurrentText(QStringLiteral("grey"));
    const QImage grey = NextFrame(true).image.convertToFormat(QImage::Format_RGB32);
    int lit = 0, greys = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            if ((c & 0xFFFFFF) == 0) continue;
            ++lit;
            greys += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(greys, lit);
    palette->setCurrentText(QStringLiteral("fire"));
    EXPECT_NE(NextFrame(true).image.convertToFormat(QImage::Format_RGB32), grey);
}

namespace {

// The figure's colours are the detailed view's: places set with the figure recolour the palette
// picture, a palette that comes with the figure is drawn, and the Colore window's palette becomes
// the figure's (saved with it).
TEST_F(DetailView, TheFiguresLookColoursThePaletteMode) {
    window->Tavolozza1->trigger();
    const QImage spread = NextFrame(true).image.copy();
    FigureSettings placed = form.Session->Settings();
    placed.look.tints = {{1, 0.5}, {0.5, 0.5}, {0, 0.5}};
    form.Session->Run([&] { form.Session->Change(QStringLiteral("colore"), placed); });
    const QImage turned = NextFrame(true).image.copy();
    EXPECT_NE(turned, spread);

    placed.look.palette = "grey";
    form.Session->Run([&] { form.Session->Change(QStringLiteral("tavolozza"), placed); });
    const QImage grey = NextFrame(true).image.convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(grey, turned.convertToFormat(QImage::Format_RGB32));
    int greys = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << ' ' << y;
            greys += qRed(p) < 255 ? 1 : 0;
            if (HasFailure()) return;
        }
    EXPECT_GT(greys, 1000);

    window->Tonoetavolozza1->trigger();
    auto* dialog = window->findChild<QDialog*>(QStringLiteral("ColoreDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* palette = dialog->findChild<QComboBox*>(QStringLiteral("Tavolozza"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->currentText(), QStringLiteral("grey"));
    palette->setCurrentText(QStringLiteral("magma"));
    EXPECT_EQ(form.Session->Settings().look.palette, "magma");
    EXPECT_EQ(form.Session->Settings().look.tints, placed.look.tints);
}

}  // namespace
