// The program as a desktop expects it: what it remembers from one start to the next (and what a
// fresh configuration folder gives), Figura > File recenti, files dropped onto its windows, and the
// plane's coordinates under the mouse in the editor and the detailed view.
#include "Principale2.h"
#include "detailview.h"
#include "editor.h"
#include "editordrawing.h"
#include "figurehelp.h"
#include "figuresession.h"
#include "figuretools.h"
#include "planecoordinates.h"
#include "qt_helpers.h"
#include "recentfiles.h"
#include "remembered.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A configuration folder of the test's own, named before any window reads it, and forgotten after.
struct FreshConfig {
    FreshConfig() : before(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); }
    ~FreshConfig() { qputenv("XDG_CONFIG_HOME", before); }
    FreshConfig(const FreshConfig&) = delete;
    FreshConfig& operator=(const FreshConfig&) = delete;

    QTemporaryDir config;
    QByteArray before;
};

class Desktop : public ::testing::Test, protected FreshConfig {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(pictures.isValid());
        ASSERT_TRUE(remembered::StorePath().startsWith(config.path()));
    }

    // An entry of `count` maps, each half as large, side by side: a figure told apart by its count.
    QString WriteEntry(const QString& name, int count) const {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "riga {\n";
        for (int k = 0; k < count; ++k) text += "0.5 0 0 0.5 " + QByteArray::number(k) + " 0 1\n";
        file.write(text + "}\n");
        return path;
    }

    QTemporaryDir files, pictures;
};

std::size_t MapCount(const ProgramWindows& windows) { return windows.form.Session->Settings().maps.size(); }

// Figura > Apri trasformazioni with `path` chosen in its dialog.
void OpenThroughTheDialog(ProgramWindows& windows, const QString& path) {
    WhenModalOpens<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    windows.form.Apritrasformazioni1->trigger();
}

template <typename Window>
Window* Opened(ProgramWindows& windows, QAction* item) {
    item->trigger();
    auto* window = windows.form.findChild<Window*>();
    EXPECT_NE(window, nullptr);
    return window;
}

TEST_F(Desktop, AFreshConfigurationFolderGivesTheDefaults) {
    ProgramWindows windows;
    windows.form.show();
    // Nothing is written before anything is chosen.
    EXPECT_FALSE(QFileInfo::exists(remembered::StorePath()));
    auto* detail = Opened<TDetailView>(windows, windows.form.Vistadettagliata1);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->Unico1->isChecked());
    EXPECT_TRUE(detail->Bianco1->isChecked());
    EXPECT_TRUE(detail->Proporzionali1->isChecked());
    // The dialogs open in the folder the program started in.
    EXPECT_EQ(QDir(windows.form.Tools->OpenDialog->directory()).absolutePath(), QDir::currentPath());
    EXPECT_EQ(QDir(windows.form.SavePictureDialog1->directory()).absolutePath(), QDir::currentPath());
    EXPECT_TRUE(remembered::RecentFiles().isEmpty());
    EXPECT_TRUE(windows.form.Recent->Empty->isVisible());
    for (const QAction* item : windows.form.Recent->Items) EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(windows.form.Recent->RemoveMissing->isEnabled());
}

// The windows' places, the detailed view's choices, the dialogs' folders and the recent files come
// back at the second start; the main window's figure is the start-up one all the same.
TEST_F(Desktop, ASecondStartReadsWhatTheFirstWrote) {
    const QString fern = WriteEntry(QStringLiteral("quattro.ifs"), 4);
    const QRect detailPlace(60, 70, 610, 470), editorPlace(30, 40, 700, 520);
    FigureSettings startup;
    QImage startupPicture;
    {
        ProgramWindows first;
        first.form.show();
        startup = first.form.Session->Settings();
        startupPicture = first.form.ShownPicture().Image().copy();
        auto* detail = Opened<TDetailView>(first, first.form.Vistadettagliata1);
        ASSERT_NE(detail, nullptr);
        detail->Densita1->trigger();
        detail->Nero1->trigger();
        detail->Uguali1->trigger();
        detail->setGeometry(detailPlace);
        detail->close();
        auto* editor = Opened<TEditor>(first, first.form.Editorgrafico1);
        ASSERT_NE(editor, nullptr);
        editor->setGeometry(editorPlace);
        editor->close();
        OpenThroughTheDialog(first, fern);
        ASSERT_EQ(MapCount(first), 4u);
        // The picture saved in another folder, after: each dialog keeps its own.
        WhenModalOpens<QFileDialog>([this](QFileDialog* dialog) {
            dialog->selectFile(pictures.filePath(QStringLiteral("immagine.bmp")));
            static_cast<QDialog*>(dialog)->accept();
        });
        first.form.Salvaimmagine1->trigger();
        EXPECT_TRUE(QFileInfo(pictures.filePath(QStringLiteral("immagine.bmp"))).isFile());
        EXPECT_EQ(first.errors, QStringList());
    }
    EXPECT_TRUE(QFileInfo(remembered::StorePath()).isFile());

    ProgramWindows second;
    second.form.show();
    EXPECT_TRUE(second.form.Session->Settings() == startup);
    EXPECT_EQ(second.form.ShownPicture().Image(), startupPicture);
    auto* detail = Opened<TDetailView>(second, second.form.Vistadettagliata1);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->Densita1->isChecked());
    EXPECT_TRUE(detail->Nero1->isChecked());
    EXPECT_TRUE(detail->Uguali1->isChecked());
    EXPECT_EQ(detail->geometry(), detailPlace);
    auto* editor = Opened<TEditor>(second, second.form.Editorgrafico1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), editorPlace);
    EXPECT_EQ(QDir(second.form.Tools->OpenDialog->directory()).absolutePath(), QDir(files.path()).absolutePath());
    EXPECT_EQ(QDir(second.form.SavePictureDialog1->directory()).absolutePath(), QDir(pictures.path()).absolutePath());
    EXPECT_EQ(second.form.Recent->Items[0]->text(), QStringLiteral("&1 quattro.ifs"));
    EXPECT_EQ(second.form.Recent->Items[0]->toolTip(), QDir::toNativeSeparators(fern));
}

// The last 8 files opened or saved, the latest first, with Ctrl+1 to Ctrl+8; a file gone is greyed
// and can be taken off the list.
TEST_F(Desktop, RecentFilesKeepTheLastEightAndGreyTheMissingOnes) {
    ProgramWindows windows;
    windows.form.show();
    QStringList paths;
    for (int count = 1; count <= 9; ++count) {
        paths << WriteEntry(QStringLiteral("voci%1.ifs").arg(count), count);
        windows.form.OpenFile(paths.back());
        ASSERT_EQ(MapCount(windows), static_cast<std::size_t>(count));
    }
    // A save goes first too.
    const QString saved = files.filePath(QStringLiteral("salvata.ifs"));
    windows.form.Tools->SaveFile(saved, QStringLiteral("tavrel"));
    ASSERT_EQ(windows.errors, QStringList());

    RecentFiles& recent = *windows.form.Recent;
    QStringList shown;
    for (const QAction* item : recent.Items)
        if (item->isVisible()) shown << item->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&1 salvata.ifs"), QStringLiteral("&2 voci9.ifs"), QStringLiteral("&3 voci8.ifs"),
                                  QStringLiteral("&4 voci7.ifs"), QStringLiteral("&5 voci6.ifs"), QStringLiteral("&6 voci5.ifs"),
                                  QStringLiteral("&7 voci4.ifs"), QStringLiteral("&8 voci3.ifs")}));
    for (int place = 0; place < remembered::RecentCount; ++place)
        EXPECT_EQ(recent.Items[place]->shortcut(), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + place)));
    EXPECT_FALSE(recent.Empty->isVisible());

    // Ctrl+4 opens the fourth: seven maps.
    windows.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.form, 10000));
    QTest::keyClick(&windows.form, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(MapCount(windows), 7u);
    // Opening it again moved it first.
    EXPECT_EQ(recent.Items[0]->text(), QStringLiteral("&1 voci7.ifs"));

    ASSERT_TRUE(QFile::remove(paths[5]));  // voci6.ifs
    emit windows.form.Filerecenti1->aboutToShow();
    QAction* gone = nullptr;
    for (QAction* item : recent.Items)
        if (item->isVisible() && item->text().contains(QLatin1String("voci6.ifs"))) gone = item;
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->isEnabled());
    EXPECT_TRUE(gone->text().endsWith(QStringLiteral("voci6.ifs (mancante)")));
    EXPECT_TRUE(recent.RemoveMissing->isEnabled());
    recent.RemoveMissing->trigger();
    EXPECT_FALSE(remembered::RecentFiles().contains(paths[5]));
    EXPECT_EQ(remembered::RecentFiles().size(), 7);
    EXPECT_FALSE(recent.RemoveMissing->isEnabled());

    // A second start shows the same list.
    const QStringList kept = remembered::RecentFiles();
    ProgramWindows second;
    EXPECT_EQ(second.form.Recent->Items[0]->toolTip(), QDir::toNativeSeparators(kept[0]));
    EXPECT_EQ(second.form.Recent->Items[6]->toolTip(), QDir::toNativeSeparators(kept[6]));
    EXPECT_FALSE(second.form.Recent->Items[7]->isVisible());
}

// A drag over `target` that brings `data`, then its drop; the file opens once the drop is over.
bool Drop(QWidget* target, const QMimeData& data) {
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return enter.isAccepted();
}

QMimeData* Files(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

TEST_F(Desktop, AFileDroppedOntoAnyWindowOpensAndAnythingElseIsRefusedWithTheReason) {
    ProgramWindows windows;
    windows.form.show();
    const QString four = WriteEntry(QStringLiteral("quattro.ifs"), 4);
    const QString five = WriteEntry(QStringLiteral("cinque.IFS"), 5);
    const QString note = files.filePath(QStringLiteral("nota.txt"));
    ASSERT_TRUE(QFile(note).open(QIODevice::WriteOnly));
    auto* detail = Opened<TDetailView>(windows, windows.form.Vistadettagliata1);
    auto* editor = Opened<TEditor>(windows, windows.form.Editorgrafico1);
    auto* help = Opened<TFigureHelp>(windows, windows.form.Guida1);
    ASSERT_TRUE(detail && editor && help);

    // Every window, and a part of one that takes text drops of its own.
    const std::pair<QWidget*, std::size_t> targets[] = {
        {&windows.form, 4}, {detail->View, 5}, {editor, 4}, {help, 5}, {windows.form.Edit13, 4}};
    for (const auto& [target, count] : targets) {
        SCOPED_TRACE(target->objectName().toStdString());
        const std::unique_ptr<QMimeData> data(Files({QUrl::fromLocalFile(count == 4 ? four : five)}));
        EXPECT_TRUE(Drop(target, *data));
        EXPECT_EQ(MapCount(windows), count);
        EXPECT_EQ(windows.errors, QStringList());
    }
    EXPECT_FALSE(windows.form.Edit13->text().contains(QLatin1String("ifs")));  // the path was not typed into it

    std::unique_ptr<QMimeData> text(new QMimeData);
    text->setText(QStringLiteral("0.5 0 0 0.5 0 0"));
    const struct {
        const char* what;
        std::unique_ptr<QMimeData> data;
        QString said;
    } refused[] = {
        {"another kind of file", std::unique_ptr<QMimeData>(Files({QUrl::fromLocalFile(note)})),
         QStringLiteral("\u00ABnota.txt\u00BB non si pu\u00F2 aprire: si pu\u00F2 aprire solo un file di trasformazioni (.ifs, .flame) "
                        "o un'immagine PNG che le contiene.")},
        {"two files", std::unique_ptr<QMimeData>(Files({QUrl::fromLocalFile(four), QUrl::fromLocalFile(five)})),
         QStringLiteral("Si pu\u00F2 aprire un file alla volta: ne sono stati trascinati 2.")},
        {"a folder", std::unique_ptr<QMimeData>(Files({QUrl::fromLocalFile(files.path())})),
         QStringLiteral("\u00AB%1\u00BB \u00E8 una cartella: si pu\u00F2 aprire solo un file di trasformazioni (.ifs, .flame) o "
                        "un'immagine PNG che le contiene.").arg(QFileInfo(files.path()).fileName())},
        {"a file elsewhere", std::unique_ptr<QMimeData>(Files({QUrl(QStringLiteral("https://example.org/felce.ifs"))})),
         QStringLiteral("\u00ABhttps://example.org/felce.ifs\u00BB non \u00E8 un file di questo computer.")},
        {"text", std::move(text),
         QStringLiteral("Qui si pu\u00F2 trascinare solo un file di trasformazioni (.ifs, .flame) o un'immagine PNG che le contiene.")},
    };
    for (const auto& drop : refused) {
        SCOPED_TRACE(drop.what);
        windows.errors.clear();
        Drop(detail, *drop.data);
        EXPECT_EQ(windows.errors, QStringList{drop.said});
        EXPECT_EQ(MapCount(windows), 4u);  // the last file dropped stays
    }
}

// The text the status line should show at (column, row) of `view`: the bounds' x and y there, with
// `decimals` decimals.
QString Expected(const ChaosView& view, int column, int row, int decimals) {
    const TViewWindow bounds = view.Bounds();
    const double x = bounds.x1 + column * (bounds.x2 - bounds.x1) / (view.width() - 1);
    const double y = bounds.y2 - row * (bounds.y2 - bounds.y1) / (view.height() - 1);
    return QStringLiteral("x = %1  y = %2").arg(QString::number(x, 'f', decimals), QString::number(y, 'f', decimals));
}

void MoveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(PlaneCoordinatesDecimals, AsManyAsTellNeighbouringPixelsApart) {
    const std::pair<double, int> cases[] = {{5, 0},    {1, 0},      {0.5, 1},     {0.1, 1},      {0.0999, 2},
                                            {0.004, 3}, {0.0001, 4}, {2.5e-9, 9}, {1e-300, 17}, {0, 0}};
    for (const auto& [pixel, decimals] : cases) EXPECT_EQ(PlaneCoordinates::DecimalsFor(pixel), decimals) << pixel;
}

TEST_F(Desktop, TheDetailedViewAndTheEditorShowTheCoordinatesUnderTheMouse) {
    ProgramWindows windows;
    windows.form.show();
    auto* detail = Opened<TDetailView>(windows, windows.form.Vistadettagliata1);
    ASSERT_NE(detail, nullptr);
    ChaosView& view = *detail->View;
    view.ShowView(PlaneView{0.5, -0.25, 0.004});
    for (const QPoint at : {QPoint(0, 0), QPoint(view.width() - 1, view.height() - 1), QPoint(37, 81)}) {
        MoveMouse(&view, at);
        EXPECT_EQ(detail->Coordinates->text(), Expected(view, at.x(), at.y(), 3));
    }
    // Zoomed 100 times, two more decimals, and a zoom under the resting mouse shows the new point.
    view.ShowView(PlaneView{0.5, -0.25, 0.00004});
    EXPECT_EQ(detail->Coordinates->text(), Expected(view, 37, 81, 5));
    // The points' line keeps its own label.
    EXPECT_FALSE(detail->Status->text().contains(QLatin1String("x =")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(detail->Coordinates->text(), QString());

    auto* editor = Opened<TEditor>(windows, windows.form.Editorgrafico1);
    ASSERT_NE(editor, nullptr);
    editor->resize(editor->sizeHint());
    QCoreApplication::processEvents();
    EditorDrawing& drawing = *editor->Drawing;
    const int decimals = PlaneCoordinates::DecimalsFor(drawing.View().pixel);
    EXPECT_EQ(decimals, 3);  // the main view of width 2 at 1:1
    MoveMouse(&drawing, QPoint(120, 140));
    EXPECT_EQ(editor->Coordinates->text(), Expected(drawing, 120, 140, decimals));
}

// F1 opens the manual's page of the windows; its links lead to the other pages.
TEST_F(Desktop, HelpShowsTheManualsPageOfTheWindows) {
    ProgramWindows windows;
    EXPECT_EQ(windows.form.Guida1->shortcut(), QKeySequence(Qt::Key_F1));
    auto* help = Opened<TFigureHelp>(windows, windows.form.Guida1);
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(TFigureHelp::ManualFolder().isEmpty());
    EXPECT_EQ(QFileInfo(help->Text->source().toLocalFile()).fileName(), QStringLiteral("windows.md"));
    EXPECT_TRUE(help->Text->toPlainText().startsWith(QStringLiteral("Using the windows")));
    help->Text->setSource(QUrl(QStringLiteral("command-line.md")));
    EXPECT_TRUE(help->Text->toPlainText().startsWith(QStringLiteral("The command line")));
}

}  // namespace
