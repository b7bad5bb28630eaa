// The program for an English speaker: the windows' menus and titles, and the messages of the layers
// without Qt, translated by their Italian templates with the values put back in.
#include "animateoptions.h"
#include "detailview.h"
#include "editor.h"
#include "errorbox.h"
#include "flamefile.h"
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "keyframes.h"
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
    // The order matters: the four variables are set first, and InstallTranslation then picks the
    // language from an environment that no longer depends on the shell running the tests.
    EnglishSettings() {
        // In POSIX locale lookup LC_ALL and LC_MESSAGES outrank LANG, so a value inherited from
        // the shell would win over the English one set below.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        // The last argument 1 overwrites a value already present; with 0 an inherited LANGUAGE
        // would stay.
        setenv("LANGUAGE", "en", 1);
        setenv("LANG", "en_US.UTF-8", 1);
        InstallTranslation();
    }
};

// Bases are constructed in the order listed, so EnglishSettings has installed the translation
// before ProgramWindowsTest and its windows exist. Swapped, the windows would take their texts
// before the language was set.
class English : private EnglishSettings, public ProgramWindowsTest {};

// Texts keep their "&" mnemonic marks, so the expected strings must carry them too and a moved
// shortcut letter shows as a failure.
QStringList Titles(const QMenuBar* bar) {
    QStringList titles;
    for (const QAction* action : bar->actions()) titles << action->text();
    return titles;
}

// A submenu counts as one item under its own title, which is how "E&xamples" appears among the
// items of "&Figure"; its contents need a second call on that submenu.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text();
    return items;
}

// The title must match exactly, mnemonic mark included. Without a match the result is null, and
// Items dereferences its argument, so a nested call relies on the title being there.
QMenu* MenuTitled(const QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

// Checks one way only: each expected text must be shown, while extra items and their order are
// ignored, so a new menu entry doesn't break these tests. A missing text is reported with the
// whole list and the loop goes on to the next.
void ExpectAll(const QStringList& shown, const QStringList& expected) {
    for (const QString& text : expected)
        EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " not in " << shown.join(" | ").toStdString();
}

TEST_F(English, MainWindowMenusAndTitles) {
    // Stops here if the language choice didn't take effect, since every text compared below would
    // then differ for that one reason.
    ASSERT_TRUE(SpeaksEnglish());
    EXPECT_EQ(form.windowTitle(), "Building fractals with three maps");
    const QStringList titles = Titles(form.menuBar());
    ExpectAll(titles, {"&Main", "&Picture", "&Options", "&Figure"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Main")), {"&Coefficients", "E&xit"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Picture")), {"&Next step", "&Draw", "C&lear", "&Reset"});
    ExpectAll(Items(MenuTitled(form.menuBar(), "&Options")),
              {"&Save picture ...", "Cartesian a&xes", "&Colour ...", "&Info ..."});
    // Kept in a variable because the submenu search below walks its actions as well, and checked
    // first because that walk needs a real menu.
    QMenu* figure = MenuTitled(form.menuBar(), "&Figure");
    ASSERT_NE(figure, nullptr);
    ExpectAll(Items(figure), {"&Graphic editor...", "&Detailed view...", "&Fit the view", "E&xamples", "&Open maps...",
                              "Sa&ve maps...", "&Undo", "&Redo", "&Help..."});
    QMenu* examples = nullptr;
    // MenuTitled searches a menu bar, so a submenu inside another menu is looked up by hand
    // through its action.
    for (QAction* action : figure->actions())
        if (action->text() == "E&xamples") examples = action->menu();
    ASSERT_NE(examples, nullptr);
    ExpectAll(Items(examples), {"Sierpinski triangle", "Barnsley fern", "Heighway dragon"});
    EXPECT_EQ(coefficients.windowTitle(), "Coefficients of the maps");
    EXPECT_TRUE(info.Lines().contains("INSTRUCTIONS"));
}

TEST_F(English, DetailedViewAndEditorMenusAndTitles) {
    // The action is found by its object name, which doesn't change with the language as its text
    // does. Triggering it opens the window as a user's click would, and findChild then looks for
    // that window among the form's descendants.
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
    // The order in which the buttons are found doesn't matter, as ExpectAll only asks whether each
    // text is present.
    for (const QPushButton* button : editor->findChildren<QPushButton*>()) buttons << button->text();
    ExpectAll(buttons, {"&Add", "&Duplicate", "&Remove", "Main &view"});
}

// The error box shows the layers' Italian message in English, values and all.
TEST_F(English, ErrorBoxTranslatesTheMessage) {
    ShowError(QStringLiteral("figura.ifs, riga 3: voce «felce»: attesi 7 numeri, trovati 6"));
    // An assertion rather than an expectation, because errors[0] is read next and needs an
    // element.
    ASSERT_EQ(errors.size(), 1);
    // The values 3, felce, 7 and 6 return in their places. The box's text also ends in a full stop
    // that the message passed in lacks; the texts compared through TranslatedMessage below have
    // none.
    EXPECT_EQ(errors[0], "figura.ifs, line 3: entry «felce»: 7 numbers expected, found 6.");
}

// Messages the layers really build, so that a template changed there and not here shows.
TEST_F(English, MessagesOfTheLayersWithoutQt) {
    // Each case pairs a call that must throw with the English for its message.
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
             // 7 is a whole number but below the minimum of 100, so this covers the wording with
             // two bounds, where --steps above has only a lower one.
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
             // One map against an empty list of weights: the counts differ, and the check refuses
             // the input.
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
            // The layers throw different exception types, so the catch takes their common base.
            // The text is decoded as UTF-8 because the messages hold «» and accented letters.
            EXPECT_EQ(TranslatedMessage(QString::fromUtf8(error.what())), c.english) << error.what();
        }
    }
    // Why an entry cannot be opened, as the list of entries shows it.
    IfsEntryInfo entry;
    // 150 exceeds the limit of 100 maps, so the count is the reason given.
    entry.maps = 150;
    EXPECT_EQ(TranslatedMessage(QString::fromStdString(Unopenable(entry))), "150 maps: 100 at most");
    // Back within the limit, so that being three-dimensional is the only reason left to report.
    entry.maps = 3;
    entry.space = true;
    EXPECT_EQ(TranslatedMessage(QString::fromStdString(Unopenable(entry))), "three-dimensional");
    // A name holding a template's words or a "%1" stays as it is.
    EXPECT_EQ(TranslatedMessage("il file non esiste: %1: permesso negato"),
              "the file does not exist: %1: permission denied");
}

// The flame reader's refusals name the entry first and the map after; the XML reader's faults, the
// frames' names and the newer options come through their templates too.
TEST_F(English, MessagesOfTheFlameReaderAndTheAnimation) {
    // Reads and then picks, as a fault may be raised by either step; the result is dropped because
    // only the exception counts.
    const auto flame = [](const std::string& text) {
        const std::vector<FlameEntry> entries = ReadFlameEntries(text, "x.flame");
        PickFlameEntry(entries, "x.flame", "");
    };
    // Size and scale shared by most of the flames below, so that each is refused for the fault its
    // case is about.
    const std::string camera = "size=\"10 10\" scale=\"1\"";
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { flame("<flame name=\"a\" " + camera + "><xform weight=\"1\" coefs=\"1 0 0 1 0 0\" linear=\"1\"/><symmetry kind=\"2\"/></flame>"); },
         "x.flame, line 1: entry «a» uses symmetry («symmetry»)"},
        {[&] { flame("<flame name=\"b c\" " + camera + "><xform weight=\"1\" coefs=\"1 0 0 1 0 0\" spherical=\"1\"/></flame>"); },
         "x.flame, line 1: entry «b c» uses the variation «spherical»: only affine maps open"},
        {[&] { flame("<flame " + camera + ">\n<xform coefs=\"1 0 0 1 0 0\" linear=\"1\"/></flame>"); },
         "x.flame, line 2: entry no. 1 has map 1 without a weight («weight»)"},
        {[&] { flame("<flame a=\"1\" a=\"2\"/>"); }, "x.flame, line 1: attribute «a» repeated"},
        {[&] { flame("<flames>\n<flame " + camera); }, "x.flame, line 2: element «flame» without an end"},
        {[] { FrameFileName("fotogramma-%q.png", 1); }, "the frames' name needs a number such as %d or %04d, found «fotogramma-%q.png»"},
        {[] { FrameFileName("fotogramma.png", 1); },
         "the frames' name needs a single number such as %d or %04d, found «fotogramma.png»"},
        {[] { TakeRandomOptions({"--random", "10", "--gamma", "20"}); }, "--gamma: a number from 0.5 to 10 expected, found «20»"},
        {[] { TakeAnimateOptions({"--animate", "a.ifs", "--frames", "0"}); },
         "--frames: a number from 1 to 1000000 expected, found «0»"},
        {[] { ParseOptions({"a.png", "b.png"}); }, "extra argument «b.png»"},
    };
    for (const auto& [fail, english] : cases) {
        try {
            fail();
            ADD_FAILURE() << "no error for " << english.toStdString();
        } catch (const std::exception& error) {
            // On a mismatch the Italian original is printed too, showing which template failed to
            // match.
            EXPECT_EQ(TranslatedMessage(QString::fromUtf8(error.what())), english) << error.what();
        }
    }
}

}  // namespace
