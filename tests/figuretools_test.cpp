// The Figura menu's tools in the window: every change of maps or view one step of undo and redo,
// the fit, opening an entry picked by name, saving with a question before replacing.
#include "Principale2.h"
#include "examples.h"
#include "figuretools.h"
#include "flamefile.h"
#include "ifsentries.h"
#include "ifsfile.h"
#include "numbertext.h"
#include "figuresession.h"
#include "pipe_guard.h"
#include "qt_helpers.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// What the user sees of a change: the maps and view in force, the dialog's fields, the view
// fields, the picture.
struct Seen {
    FigureSettings settings;
    QStringList dialog, view;
    QImage picture;
};

// Italian numbers: the dialog's first texts read "0,5".
class FigureTools_ : public ProgramWindowsTest {
protected:
    FigureTools_() : ProgramWindowsTest("it_IT.UTF-8") {}
    void SetUp() override {
        ASSERT_EQ(DecimalSeparator(), ',') << "locale it_IT.UTF-8 is not installed";
        ASSERT_TRUE(dir.isValid());
        form.show();
    }

    Seen Now() {
        Seen seen{form.Session->Settings(), {}, ViewFields(), form.ShownPicture().Image().copy()};
        for (const QLineEdit* edit : coefficients.Edits) seen.dialog << edit->text();
        return seen;
    }
    void ExpectShown(const Seen& expected, const char* when) {
        SCOPED_TRACE(when);
        const Seen seen = Now();
        EXPECT_TRUE(seen.settings == expected.settings);
        EXPECT_EQ(seen.dialog, expected.dialog);
        EXPECT_EQ(seen.view, expected.view);
        EXPECT_EQ(seen.picture, expected.picture);
    }
    QStringList ViewFields() const { return {form.Edit13->text(), form.Edit14->text(), form.Edit15->text(), form.Edit16->text()}; }
    void TypeView(const QStringList& texts) {
        QLineEdit* fields[] = {form.Edit13, form.Edit14, form.Edit15, form.Edit16};
        for (int k = 0; k < 4; ++k) fields[k]->setText(texts[k]);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static void Write(const QString& path, const std::string& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    static std::string Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
    }
    QAction* ExampleItem(const char* name) const {
        return form.Esempi1->findChild<QAction*>(QStringLiteral("Esempio_") + QLatin1String(name));
    }

    QTemporaryDir dir;
};

// Two entries that cannot be opened (three-dimensional, 101 maps), one of four maps, two of three
// (one keeps its view).
const std::string Library =
    "spazio (3D) {\n .5 0 0 0 .5 0 0 0 .5 0 0 0 .5\n .5 0 0 0 .5 0 0 0 .5 1 0 0 .5\n}\n"
    "troppe {\n" + [] {
        std::string rows;
        for (int k = 0; k < 101; ++k) rows += " 0.5 0 0 0.5 0 0 0.01\n";
        return rows;
    }() + "}\n"
    "quattro {\n 0 0 0 .16 0 0 .01\n .85 .04 -.04 .85 0 1.6 .85\n .2 -.26 .23 .22 0 1.6 .07\n"
    " -.15 .28 .26 .24 0 .44 .07\n}\n"
    "primo { 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0.5 1 0.4 }\n"
    "secondo {\n ; vista -1 3 -0.5 3.5\n 0.5 0 0 0.5 0 0 0.3\n 0 -0.5 0.5 0 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n}\n";

// Picks `name` in the entry list, after checking what the list shows.
void PickFromList(const QString& name) {
    WhenModalOpens<QDialog>([name](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("Voci"));
        if (!list || list->count() != 5) {
            ADD_FAILURE() << "the entry list is missing or incomplete";
            dialog->reject();
            return;
        }
        const QString texts[] = {QStringLiteral("spazio (3D) (tridimensionale)"),
                                 QStringLiteral("troppe (101 trasformazioni: al massimo 100)"), QStringLiteral("quattro"),
                                 QStringLiteral("primo"), QStringLiteral("secondo")};
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(list->item(row)->text(), texts[row]);
            EXPECT_EQ(static_cast<bool>(list->item(row)->flags() & Qt::ItemIsEnabled), row >= 2) << row;
        }
        EXPECT_EQ(list->currentRow(), 2);  // the first that opens
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == name) list->setCurrentRow(row);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

TEST_F(FigureTools_, EveryKindOfChangeIsOneStepToUndoAndRedo) {
    // The start-up maps hold b as +0, which the dialog would store as -0: begin from maps as stored.
    ExampleItem("sierpinski")->trigger();
    std::vector<Seen> states{Now()};
    std::vector<QString> captions{QStringLiteral("esempio \u00ABTriangolo di Sierpinski\u00BB")};
    auto step = [&](const char* caption) {
        states.push_back(Now());
        captions.push_back(QString::fromUtf8(caption));
        EXPECT_EQ(form.Session->UndoStack()->count(), static_cast<int>(captions.size()));
        EXPECT_EQ(form.Session->UndoStack()->index(), form.Session->UndoStack()->count());
        EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla ") + captions.back());
        EXPECT_TRUE(form.Annulla1->isEnabled());
        EXPECT_FALSE(form.Ripeti1->isEnabled());
    };
    coefficients.Edits[10]->setText(QStringLiteral("0,75"));  // e2
    coefficients.OKBtn->click();
    EXPECT_EQ(Maps[1].e, 0.75);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));  // OK still only resets
    step("coefficienti");

    ExampleItem("felce")->trigger();
    EXPECT_EQ(ViewFields(), (QStringList{"-0,5", "0,55", "0", "1,05"}));
    EXPECT_EQ(coefficients.Edits[0]->text(), QStringLiteral("0,85"));
    EXPECT_NE(form.Label2->text(), QStringLiteral("0"));  // the figure shown
    step("esempio \u00ABFelce\u00BB");

    TypeView({"-1", "1", "0", "2"});
    form.BitBtn1->click();
    step("vista");
    form.BitBtn1->click();  // the same view again: no step
    EXPECT_EQ(form.Session->UndoStack()->count(), 4);

    form.Adattalavista1->trigger();
    EXPECT_EQ(ViewFields(), (QStringList{"-0,5", "0,55", "0", "1,05"}));
    step("adatta la vista");

    Write(Path("lib.ifs"), Library);
    PickFromList(QStringLiteral("secondo"));
    form.RunCommand([&] { form.Tools->OpenFile(Path("lib.ifs")); });
    EXPECT_EQ(ViewFields(), (QStringList{"-1", "3", "-0,5", "3,5"}));
    EXPECT_EQ(coefficients.Edits[7]->text(), QStringLiteral("0,5"));  // b2 typed: held -0.5 negated
    step("apri \u00ABsecondo\u00BB");
    ASSERT_EQ(errors, QStringList());

    for (std::size_t k = states.size() - 1; k > 0; --k) {
        form.Annulla1->trigger();
        // The figure is shown after each undo: compare with a fresh showing of that state.
        Seen expected = states[k - 1];
        form.Session->Apply(form.Session->Settings());
        expected.picture = form.ShownPicture().Image().copy();
        ExpectShown(expected, "undo");
        EXPECT_EQ(form.Ripeti1->text(), QStringLiteral("&Ripeti ") + captions[k]);
    }
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla ") + captions[0]);
    form.Annulla1->trigger();
    EXPECT_FALSE(form.Annulla1->isEnabled());
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla"));
    form.Ripeti1->trigger();
    for (std::size_t k = 1; k < states.size(); ++k) {
        form.Ripeti1->trigger();
        Seen expected = states[k];
        form.Session->Apply(form.Session->Settings());
        expected.picture = form.ShownPicture().Image().copy();
        ExpectShown(expected, "redo");
    }
    EXPECT_FALSE(form.Ripeti1->isEnabled());
    EXPECT_EQ(errors, QStringList());
}

TEST_F(FigureTools_, FitOfMapsThatDoNotShrinkChangesNothing) {
    coefficients.Edits[0]->setText(QStringLiteral("1"));  // a1 = 1: no shrinking along x
    coefficients.OKBtn->click();
    const Seen before = Now();
    const int steps = form.Session->UndoStack()->count();
    form.Adattalavista1->trigger();
    EXPECT_EQ(errors, QStringList{QStringLiteral(
                          "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito.")});
    ExpectShown(before, "after the refused fit");
    EXPECT_EQ(form.Session->UndoStack()->count(), steps);
}

TEST_F(FigureTools_, OpenTakesTheOnlyEntryThatOpensAndFitsItsView) {
    Write(Path("one.ifs"), "; a library\nspazio { 1 0 0 1 0 0 1 0 0 1 0 0 1\n2 0 0 2 0 0 2 0 0 2 0 0 1 }\n"
                           "primo { 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0.5 1 0.4 }\n");
    form.RunCommand([&] { form.Tools->OpenFile(Path("one.ifs")); });
    ASSERT_EQ(errors, QStringList());
    EXPECT_EQ(ViewFields(), (QStringList{"-0,1", "2,1", "-0,1", "2,1"}));  // the triangle (0,0) (2,0) (1,2)
    EXPECT_TRUE(std::memcmp(&Maps[2], &ParseIfs(Library, "lib", "primo")[2], sizeof(TAffineMap)) == 0);
}

// An entry of four maps opens whole, with its weights; saved, it reads back bit for bit, one row
// per map with the file's weight.
TEST_F(FigureTools_, FourMapEntryOpensAndSavesWithItsWeights) {
    Write(Path("lib.ifs"), Library);
    PickFromList(QStringLiteral("quattro"));
    form.RunCommand([&] { form.Tools->OpenFile(Path("lib.ifs")); });
    ASSERT_EQ(errors, QStringList());
    std::vector<double> weights;
    const MapList maps = ParseIfs(Library, "lib", "quattro", &weights);
    ASSERT_EQ(MapCount, 4);
    EXPECT_TRUE(std::memcmp(Maps, maps.data(), sizeof(TAffineMap) * 4) == 0);
    EXPECT_TRUE((form.Session->Settings() == FigureSettings{maps, weights, form.Session->Settings().view}));
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla apri \u00ABquattro\u00BB"));

    form.RunCommand([&] { form.Tools->SaveFile(Path("copia.ifs"), QStringLiteral("felce")); });
    ASSERT_EQ(errors, QStringList());
    const IfsEntry saved = ParseIfsEntry(Read(Path("copia.ifs")), "copia.ifs", "felce");
    EXPECT_TRUE((FigureSettings{saved.maps, saved.weights, *saved.view} == form.Session->Settings()));
    EXPECT_NE(Read(Path("copia.ifs")).find(" 0.01\n"), std::string::npos);
}

TEST_F(FigureTools_, OpenErrorsNameTheFileAndLineAndChangeNothing) {
    const Seen before = Now();
    const std::string path = Path("bad.ifs").toStdString();
    const std::pair<std::string, std::string> cases[] = {
        {"tri {\n0.5 0 0 0.5 0 0 1\n0.5 0 0 0.5 x 0 1\n0.5 0 0 0.5 0 1 1\n}\n",
         path + ", riga 3: voce \u00ABtri\u00BB: \u00ABx\u00BB non \u00E8 un numero valido."},
        {"spazio { 0.5 0 0 0.5 0 0 1\n .5 0 0 0 .5 0 0 0 .5 1 0 0 1 }\n",
         path + ", riga 2: voce \u00ABspazio\u00BB: \u00E8 tridimensionale (13 numeri per riga): si aprono solo figure "
                "piane, di 7 numeri per riga."},
        {"aperta {\n", path + ", riga 1: voce \u00ABaperta\u00BB: manca la \u00AB}\u00BB che la chiude."},
        {"grande { 2 0 0 2 0 0 1\n 0.5 0 0 0.5 1 0 1\n 0.5 0 0 0.5 0 1 1 }\n",
         "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito."},
        // no view kept: the fit meets a fixed point at 2e308
        {"crash {\n0.5 0 0 0.5 1e308 0 0.3\n0.5 0 0 0.5 0 0 0.3\n0.5 0 0 0.5 0 1 0.3\n}\n",
         "La figura è troppo grande: il suo contorno va oltre i numeri rappresentabili."},
    };
    for (const auto& [text, message] : cases) {
        Write(Path("bad.ifs"), text);
        errors.clear();
        form.RunCommand([&] { form.Tools->OpenFile(Path("bad.ifs")); });
        EXPECT_EQ(errors, QStringList{QString::fromStdString(message)});
        ExpectShown(before, message.c_str());
    }
    EXPECT_EQ(form.Session->UndoStack()->count(), 0);
}

TEST_F(FigureTools_, SaveAppendsNewNamesAndAsksBeforeReplacing) {
    const QString path = Path("mie.ifs");
    Write(path, "; le mie figure\r\n");
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("tavrel")); });
    const std::string first = Read(path);
    // The entry's lines end as the file's do.
    std::string written = IfsEntryText("tavrel", form.Session->Settings().maps, {0, 2, 0, 2});
    for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 2))
        written.insert(at, "\r");
    EXPECT_EQ(first, "; le mie figure\r\n" + written);

    ExampleItem("terdrago")->trigger();
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("drago")); });  // new name: no question
    const std::string second = Read(path);
    EXPECT_EQ(second.substr(0, first.size()), first);

    auto answer = [](QMessageBox::StandardButton button) {
        WhenModalOpens<QMessageBox>([button](QMessageBox* box) {
            EXPECT_EQ(box->text(), QStringLiteral("La voce \u00ABtavrel\u00BB esiste già in mie.ifs. Sostituirla?"));
            box->button(button)->click();
        });
    };
    answer(QMessageBox::No);
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("  tavrel ")); });
    EXPECT_EQ(Read(path), second);
    // Enter on the question takes its default, which keeps the file.
    WhenModalOpens<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("tavrel")); });
    EXPECT_EQ(Read(path), second);
    answer(QMessageBox::Yes);
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("tavrel")); });
    const std::string third = Read(path);
    EXPECT_NE(third, second);
    EXPECT_EQ(third.substr(third.find("drago {")), second.substr(second.find("drago {")));

    // Read back by the reader: the maps bit for bit, the view as the fields show it.
    const IfsEntry entry = ParseIfsEntry(third, "mie.ifs", "tavrel");
    ASSERT_EQ(entry.maps.size(), form.Session->Settings().maps.size());
    EXPECT_TRUE(std::memcmp(entry.maps.data(), form.Session->Settings().maps.data(),
                            sizeof(TAffineMap) * entry.maps.size()) == 0);
    ASSERT_TRUE(entry.view.has_value());
    EXPECT_EQ(entry.view->x1, -0.12);
    EXPECT_EQ(entry.view->y2, 0.62);

    // A bound typed and not applied is not saved: the view in force is.
    form.Edit14->setText(QStringLiteral("due"));
    form.RunCommand([&] { form.Tools->SaveFile(path, QStringLiteral("altra")); });
    EXPECT_EQ(errors, QStringList());
    const IfsEntry other = ParseIfsEntry(Read(path), "mie.ifs", "altra");
    ASSERT_TRUE(other.view.has_value());
    EXPECT_EQ(other.view->x2, form.Session->Settings().view.x2);
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("due"));
}

TEST_F(FigureTools_, ExamplesSubmenuListsEveryExampleByItsItalianName) {
    const QList<QAction*> items = form.Esempi1->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(Examples().size()));
    for (std::size_t k = 0; k < Examples().size(); ++k)
        EXPECT_EQ(items[static_cast<qsizetype>(k)]->text(), QString::fromUtf8(Examples()[k].italian));
}

// The small dialogs are wide enough for their titles in a window manager's bold title font,
// beside its buttons: "Salva trasformazioni" shows whole, not as "Salva t…azioni".
TEST_F(FigureTools_, NameDialogShowsItsWholeTitle) {
    const QString path = Path("titolo.ifs");
    QString title;
    int width = 0;
    WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(path);
        WhenModalOpens<QInputDialog>([&](QInputDialog* ask) {
            title = ask->windowTitle();
            width = ask->width();
            ask->reject();
        });
        static_cast<QDialog*>(dialog)->accept();
    });
    form.Salvatrasformazioni1->trigger();
    EXPECT_EQ(title, QStringLiteral("Salva trasformazioni"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPixelSize(16);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 120);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(errors.isEmpty());
}

// Through the menu: the file dialog asks nothing about a file that exists (the entry is added, the
// file not replaced); one question comes only when the entry exists, and Enter keeps the file.
TEST_F(FigureTools_, SavingIntoAnExistingFileAsksOnlyWhenTheEntryExists) {
    const QString path = Path("lib.ifs");
    Write(path, Library);
    for (const QString& name : {QStringLiteral("nuova"), QStringLiteral("primo")}) {
        SCOPED_TRACE(name.toStdString());
        const std::string before = Read(path);
        QStringList seen;
        std::function<void()> answerNext = [&] {
            WhenModalOpens([&](QWidget* dialog) {
                if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                    seen << QStringLiteral("file");
                    answerNext();
                    files->selectFile(path);
                    static_cast<QDialog*>(files)->accept();  // as the Save button does
                    if (files->isVisible()) files->reject();
                } else if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
                    seen << QStringLiteral("nome");
                    if (name == QStringLiteral("primo")) answerNext();
                    input->setTextValue(name);
                    input->accept();
                } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                    seen << box->text();
                    QTest::keyClick(box, Qt::Key_Return);
                }
            });
        };
        answerNext();
        form.Salvatrasformazioni1->trigger();
        if (name == QStringLiteral("nuova")) {
            EXPECT_EQ(seen, (QStringList{"file", "nome"}));
            EXPECT_EQ(Read(path), before + IfsEntryText("nuova", form.Session->Settings().maps, {0, 2, 0, 2}));
        } else {
            EXPECT_EQ(seen, (QStringList{"file", "nome", "La voce \u00ABprimo\u00BB esiste già in lib.ifs. Sostituirla?"}));
            EXPECT_EQ(Read(path), before);
        }
    }
    EXPECT_EQ(errors, QStringList());
}

// Names as the file holds them: Latin-1 ones shown decoded and opened, and of two entries with one
// name the one picked, by its place.
TEST_F(FigureTools_, PickerOpensTheEntryPickedWhateverItsName) {
    const std::string rows = " 0.5 0 0 0.5 0 0 1\n 0.5 0 0 0.5 0 1 1\n";
    Write(Path("nomi.ifs"), "caf\xe9 {\n 0.5 0 0 0.5 1 0 1\n" + rows + "}\nna\xefve {\n 0.5 0 0 0.5 2 0 1\n" + rows +
                                "}\ndoppio {\n 0.5 0 0 0.5 3 0 1\n" + rows + "}\ndoppio {\n 0.5 0 0 0.5 4 0 1\n" +
                                rows + "}\n");
    const QStringList shown{QStringLiteral("caf\u00E9"), QStringLiteral("na\u00EFve"), QStringLiteral("doppio"),
                            QStringLiteral("doppio")};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        WhenModalOpens<QDialog>([&](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("Voci"));
            QStringList texts;
            for (int k = 0; list && k < list->count(); ++k) texts << list->item(k)->text();
            EXPECT_EQ(texts, shown);
            if (list) list->setCurrentRow(row);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        form.RunCommand([&] { form.Tools->OpenFile(Path("nomi.ifs")); });
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(Maps[0].e, row + 1);  // the entry's own maps
        EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla apri \u00AB") + shown[row] + QStringLiteral("\u00BB"));
    }
}

// An entry the reader refuses (rows of 6 numbers) is checked when the file is listed: greyed with
// the line and the fault, the whole message in its tooltip, never offered to open; every reason
// shows whole in the list, the 101-map entry's too.
TEST_F(FigureTools_, PickerGreysAnEntryTheReaderRefusesAndShowsEveryReasonWhole) {
    const std::string rows = " 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0.5 1 0.4\n";
    Write(Path("sei.ifs"), Library + "corta {\n 0.5 0 0 0.5 0 0\n 0.5 0 0 0.5 1 0\n}\n");
    QStringList texts, tips;
    std::vector<bool> enabled;
    bool whole = true;
    WhenModalOpens<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("Voci"));
        for (int k = 0; list && k < list->count(); ++k) {
            texts << list->item(k)->text();
            tips << list->item(k)->toolTip();
            enabled.push_back((list->item(k)->flags() & Qt::ItemIsEnabled) != 0);
            whole = whole && list->visualItemRect(list->item(k)).width() >= list->fontMetrics().horizontalAdvance(texts.back()) &&
                    list->visualItemRect(list->item(k)).right() <= list->viewport()->width();
        }
        dialog->reject();
    });
    form.RunCommand([&] { form.Tools->OpenFile(Path("sei.ifs")); });
    EXPECT_EQ(errors, QStringList());
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[5], QStringLiteral("corta (riga 124: attesi 7 numeri, trovati 6)"));
    EXPECT_FALSE(enabled[5]);
    EXPECT_EQ(tips[5], Path("sei.ifs") + QStringLiteral(", riga 124: voce \u00ABcorta\u00BB: attesi 7 numeri, trovati 6"));
    EXPECT_EQ(texts[1], QStringLiteral("troppe (101 trasformazioni: al massimo 100)"));
    EXPECT_EQ(tips[1], QStringLiteral("101 trasformazioni: al massimo 100"));
    EXPECT_TRUE(whole);

    // With one other entry that opens, that one opens without asking.
    Write(Path("due.ifs"), "corta {\n 0.5 0 0 0.5 0 0\n}\nbuona {\n" + rows + "}\n");
    form.RunCommand([&] { form.Tools->OpenFile(Path("due.ifs")); });
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla apri \u00ABbuona\u00BB"));
}

// A pipe as the file to open or to save into: no wait for a writer, a message instead.
TEST_F(FigureTools_, PipeIsNeitherWaitedOnNorWrittenAsALibrary) {
    const QString fifo = Path("lib.ifs");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Seen before = Now();
    form.RunCommand([&] { form.Tools->SaveFile(fifo, QStringLiteral("tavrel")); });
    form.RunCommand([&] { form.Tools->OpenFile(fifo); });
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], fifo + QStringLiteral(": non è un file ordinario; le trasformazioni si salvano solo in un "
                                               "file ordinario."));
    EXPECT_TRUE(errors[1].startsWith(fifo + QStringLiteral(":"))) << errors[1].toStdString();  // read as empty
    ExpectShown(before, "after the pipe");
}

// A pipe named as a picture was opened as one, and the window's thread waited for a writer.
TEST_F(FigureTools_, PipeNamedAsAPictureIsRefusedAtOnce) {
    const QString fifo = Path("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Seen before = Now();
    PipeGuard guard(QFile::encodeName(fifo).toStdString());
    form.RunCommand([&] { form.Tools->OpenFile(fifo); });
    EXPECT_FALSE(guard.Stop()) << "the window waited on the pipe";
    EXPECT_EQ(errors, QStringList{fifo + QStringLiteral(": non è un file normale.")});
    ExpectShown(before, "after the pipe");
}

}  // namespace

// A flame file, whatever its name: its entries listed by name (or place), one that is not affine
// greyed with the reason, the one picked opened with the camera's view, mirrored in y.
TEST_F(FigureTools_, FlameFileOpensThePickedEntryAndGreysOneThatIsNotAffine) {
    const std::string camera = R"(size="501 501" center="0.5 -0.5" scale="250")";
    Write(Path("fiamme.txt"), "<flames>\n<flame name=\"sfera\" " + camera +
                                  R"(><xform weight="1" spherical="1" coefs="1 0 0 1 0 0"/></flame>
<flame )" + camera + R"(><xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/><xform weight="1" linear="1" coefs="0.5 0 0 0.5 1 0"/></flame>
<flame name="due" )" + camera + R"(><xform weight="1" linear="1" coefs="0.5 0.25 0 0.5 0 0"/><xform weight="3" linear="1" coefs="0.5 0 0 0.5 0 -1"/></flame>
</flames>
)");
    QStringList texts, tips;
    std::vector<bool> enabled;
    WhenModalOpens<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("Voci"));
        for (int k = 0; list && k < list->count(); ++k) {
            texts << list->item(k)->text();
            tips << list->item(k)->toolTip();
            enabled.push_back((list->item(k)->flags() & Qt::ItemIsEnabled) != 0);
        }
        if (list) list->setCurrentRow(2);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    form.RunCommand([&] { form.Tools->OpenFile(Path("fiamme.txt")); });
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("sfera (usa la variazione \u00ABspherical\u00BB: si aprono solo trasformazioni affini)"),
                                  QStringLiteral("n. 2"), QStringLiteral("due")}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(tips[0], QStringLiteral("la voce \u00ABsfera\u00BB usa la variazione \u00ABspherical\u00BB: si aprono solo trasformazioni affini"));
    EXPECT_EQ(form.Annulla1->text(), QStringLiteral("A&nnulla apri \u00ABdue\u00BB"));
    const FigureSettings& settings = form.Session->Settings();
    ASSERT_EQ(settings.maps.size(), 2u);
    // coefs "A B C D E F" as a = A, b = -C, c = -B, d = D, e = E, f = -F.
    EXPECT_TRUE(SameMap(settings.maps[0], {0.5, -0.0, -0.25, 0.5, 0, -0.0}));
    EXPECT_TRUE(SameMap(settings.maps[1], {0.5, -0.0, -0.0, 0.5, 0, 1}));
    EXPECT_EQ(settings.weights, (std::vector<double>{1, 3}));
    EXPECT_EQ(settings.view.x1, -0.5);
    EXPECT_EQ(settings.view.x2, 1.5);
    EXPECT_EQ(settings.view.y1, -0.5);
    EXPECT_EQ(settings.view.y2, 1.5);
    EXPECT_EQ(ViewFields(), (QStringList{QStringLiteral("-0,5"), QStringLiteral("1,5"), QStringLiteral("-0,5"), QStringLiteral("1,5")}));
}

// Figura > Salva come flame: the figure in force as a flame entry, added, or replaced once asked.
TEST_F(FigureTools_, SaveAsFlameAddsTheEntryAndAsksBeforeReplacing) {
    EXPECT_EQ(form.Salvacomeflame1->text(), QStringLiteral("Salva &come flame..."));
    ExampleItem("terdrago")->trigger();
    const QString path = Path("mie.flame");
    form.RunCommand([&] { form.Tools->SaveFlameFile(path, QStringLiteral("drago")); });
    EXPECT_EQ(errors, QStringList());
    const std::string first = Read(path);
    const auto entries = ReadFlameEntries(first, "mie.flame");
    ASSERT_EQ(entries.size(), 1u);
    const FigureSettings& settings = form.Session->Settings();
    ASSERT_EQ(entries[0].settings.maps.size(), settings.maps.size());
    for (std::size_t k = 0; k < settings.maps.size(); ++k) EXPECT_TRUE(SameMap(entries[0].settings.maps[k], settings.maps[k])) << k;
    EXPECT_EQ(entries[0].width, 501);
    EXPECT_NEAR(entries[0].settings.view.x1, settings.view.x1, 1e-12);
    EXPECT_NEAR(entries[0].settings.view.y2, settings.view.y2, 1e-12);

    WhenModalOpens<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("La voce \u00ABdrago\u00BB esiste già in mie.flame. Sostituirla?"));
        box->button(QMessageBox::No)->click();
    });
    form.RunCommand([&] { form.Tools->SaveFlameFile(path, QStringLiteral("drago")); });
    EXPECT_EQ(Read(path), first);
    form.RunCommand([&] { form.Tools->SaveFlameFile(path, QStringLiteral("altra")); });  // new name: no question
    EXPECT_EQ(Read(path).substr(0, first.size() - 10), first.substr(0, first.size() - 10));
    EXPECT_EQ(ReadFlameEntries(Read(path), "mie.flame").size(), 2u);
}

// The flame carries the figure's look: its gradient and each map's place and speed in it; a figure
// without one, the points' colour alone and the places spread evenly.
TEST_F(FigureTools_, SaveAsFlameCarriesTheFiguresGradientAndPlaces) {
    ExampleItem("terdrago")->trigger();
    const QString path = Path("colori.flame");
    form.RunCommand([&] { form.Tools->SaveFlameFile(path, QStringLiteral("senza")); });
    FigureSettings placed = form.Session->Settings();
    ASSERT_EQ(placed.maps.size(), 3u);
    placed.look.palette = "magma";
    placed.look.tints = {{1, 0.25}, {0.5, 1}, {0, 0}};
    form.Session->Run([&] { form.Session->Change(QStringLiteral("colore"), placed); });
    form.RunCommand([&] { form.Tools->SaveFlameFile(path, QStringLiteral("con")); });
    EXPECT_EQ(errors, QStringList());
    const auto entries = ReadFlameEntries(Read(path), "colori.flame");
    ASSERT_EQ(entries.size(), 2u);
    const FlameColors& plain = entries[0].colors;
    EXPECT_EQ(plain.color, (std::vector<double>{0, 0.5, 1}));
    ASSERT_TRUE(plain.palette);
    EXPECT_EQ((*plain.palette)[0], (*plain.palette)[255]);  // one colour throughout
    const FlameColors& looked = entries[1].colors;
    EXPECT_EQ(looked.color, (std::vector<double>{1, 0.5, 0}));
    EXPECT_EQ(looked.speed, (std::vector<double>{0.25, 1, 0}));
    ASSERT_TRUE(looked.palette);
    EXPECT_EQ(*looked.palette, FindPalette("magma")->colours);
}

