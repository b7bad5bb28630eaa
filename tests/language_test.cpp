// The program for an English speaker: the windows' menus and titles, and the messages of the layers
// without Qt, translated by their Italian templates with the values put back in.
#include "detailview.h"
#include "editor.h"
#include "errorbox.h"
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "language.h"
#include "messages.h"
#include "options.h"
#include "qt_helpers.h"
#include "randomoptions.h"

#include "chaosinput.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// An English-speaking user's settings, in place before the first text is translated (the choice
// is made once a process).
struct EnglishSettings {
    EnglishSettings() {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANGUAGE", "en", 1);
        setenv("LANG", "en_US.UTF-8", 1);
        InstallTranslation();
    }
};

class English : private EnglishSettings, public ProgramWindowsTest {};

QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    for (const QAction* action : bar->actions()) titles << action->text();
    return titles;
}

QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text();
    return items;
}

QMenu* MenuTitled(const QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

void ExpectAll(const QStringList& shown, const QStringList& expected) {
    for (const QString& text : expected)
        EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not in " << shown.join(" | ").toStdString();
}

TEST_F(English, MainWindowMenusAndTitles) {
    ASSERT_TRUE(SpeaksEnglish());
    EXPECT_EQ(form.windowTitle(), "Building fractals with three maps");
    const QStringList titles = Titles(form.menuBar());
    ExpectAll(titles, {"&Main", "&Picture", "&Options", "&Figure"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Main")), {"&Coefficients", "E&xit"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Picture")), {"&Next step", "&Draw", "C&lear", "&Reset"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Options")),
              {"&Save picture ...", "Cartesian a&xes", "&Colour ...", "&Info ..."});
    QMenu* figure = MenuTitled(form.menuBar(), "&Figure");
    ASSERT_NE(figure, nullptr);
    ExpectAll(Items(figure), {"&Graphic editor...", "&Detailed view...", "&Fit the view", "E&xamples", "&Open maps...",
                              "Sa&ve maps...", "&Undo", "&Redo", "&Help..."});
    QMenu* examples = nullptr;
    for (QAction* action : figure->actions())
        if (action->text() == "E&xamples") examples = action->menu();
    ASSERT_NE(examples, nullptr);
    ExpectAll(Items(examples), {"Sierpinski triangle", "Barnsley fern", "Heighway dragon"});
    EXPECT_EQ(coefficients.windowTitle(), "Coefficients of the maps");
    EXPECT_TRUE(info.Lines().contains("INSTRUCTIONS"));
}

TEST_F(English, DetailedViewAndEditorMenusAndTitles) {
    form.findChild<QAction*>("Vistadettagliata1")->trigger();
    auto* detail = form.findChild<TDetailView*>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->windowTitle(), "Detailed view");
    ExpectAll(Titles(detail->menuBar()), {"&View", "&Colour", "&Weights"});
    ExpectAll(Items(MenuTitled(detail->menuBar(), "&View")), {"Zoom &in", "Zoom &out", "&Whole view", "&Back", "&Forward",
                                                              "&Use this view", "&Export picture...", "&Close"});
    ExpectAll(Items(MenuTitled(detail->menuBar(), "&Weights")), {"Proportional to &area", "&Equal", "From the &file"});

    form.findChild<QAction*>("Editorgrafico1")->trigger();
    auto* editor = form.findChild<TEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Map editor");
    QStringList buttons;
    for (const QPushButton* button : editor->findChildren<QPushButton*>()) buttons << button->text();
    ExpectAll(buttons, {"&Add", "&Duplicate", "&Remove", "Main &view"});
}

// The error box shows the layers' Italian message in English, values and all.
TEST_F(English, ErrorBoxTranslatesTheMessage) {
    ShowError(QStringLiteral("figura.ifs, riga 3: voce «felce»: attesi 7 numeri, trovati 6"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "figura.ifs, line 3: entry «felce»: 7 numbers expected, found 6.");
}

// Messages the layers really build, so that a template changed there and not here shows.
TEST_F(English, MessagesOfTheLayersWithoutQt) {
    struct Case {
        std::function<void()> fail;
        QString english;
    };
    const std::string fern = "felce { 0.5 0 0 0.5 0 0 0.5\n0.5 0 0 0.5 x 0 0.5 }\n";
    const Case cases[] = {
        {[] {
             ParseOptions({"--steps", "molti", "a.bmp"});
         },
         "--steps: a whole number from 0 up expected, found «molti»"},
        {[] {
             ParseOptions({"--size", "7", "a.bmp"});
         },
         "--size: a whole number from 100 to 8000 expected, found «7»"},
        {[] {
             ParseOptions({"--t1", "1 2", "a.bmp"});
         },
         "--t1: 6 numbers expected, found 2"},
        {[] {
             ParseOptions({"--pippo", "a.bmp"});
         },
         "unknown option «--pippo»"},
        {[] { ParseOptions({}); }, "the picture file is missing"},
        {[] {
             TakeRandomOptions({"--random", "10", "--color-by", "rosso"});
         },
         "--color-by: none, map, density or palette expected, found «rosso»"},
        {[] { ReadIfsText("/nonexistent/figura.ifs"); }, "/nonexistent/figura.ifs: cannot be read: the file does not exist"},
        {[&] { ParseIfsEntry(fern, "figura.ifs"); }, "figura.ifs, line 2: entry «felce»: «x» is not a valid number"},
        {[] { ParseIfsEntry("felce { 1 2 3 }", "figura.ifs"); },
         "figura.ifs, line 1: entry «felce»: 7 numbers expected, found 3"},
        {[] { ParseIfsEntry("", "figura.ifs"); }, "figura.ifs: no entries"},
        {[] {
             ChaosInput input;
             input.maps = {TAffineMap{}};
             input.weights = {};
             CheckChaosInput(input);
         },
         "every map needs a weight"},
    };
    for (const Case& c : cases) {
        try {
            c.fail();
            ADD_FAILURE() << "no error for " << c.english.toStdString();
        } catch (const std::exception& error) {
            EXPECT_EQ(TranslatedMessage(QString::fromUtf8(error.what())), c.english) << error.what();
        }
    }
    // Why an entry cannot be opened, as the list of entries shows it.
    IfsEntryInfo entry;
    entry.maps = 150;
    EXPECT_EQ(TranslatedMessage(QString::fromStdString(Unopenable(entry))), "150 maps: 100 at most");
    entry.maps = 3;
    entry.space = true;
    EXPECT_EQ(TranslatedMessage(QString::fromStdString(Unopenable(entry))), "three-dimensional");
    // A name holding a template's words or a "%1" stays as it is.
    EXPECT_EQ(TranslatedMessage("il file non esiste: %1: permesso negato"),
              "the file does not exist: %1: permission denied");
}

}  // namespace
