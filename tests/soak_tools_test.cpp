// A long run of seeded random uses of the Figura menu, as a user reaches it: examples, fitting the
// view, opening and saving entries of IFS files, undo and redo, drags in the graphical editor. After
// each one, what must always hold; at the end, resident memory no larger than a bound above what
// the warmed-up window held. TAVREL_SOAK_SEED and TAVREL_SOAK_COMMANDS reproduce or lengthen a run.
#include "editor.h"
#include "editordrawing.h"
#include "figure.h"
#include "ifsentries.h"
#include "qt_helpers.h"
#include "soak_run.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// The menu items under the bar, found by their text without the accelerator mark; an item whose
// caption names its step ("Annulla esempio …") is found by its first words.
QAction* Item(const TForm1& form, const QString& text) {
    // Through the menus, as a user reaches them: some items belong to other objects.
    for (const QMenu* menu : form.menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions()) {
            const QString caption = action->text().remove(QLatin1Char('&'));
            if (caption == text || caption.startsWith(text + QLatin1Char(' '))) return action;
        }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

std::vector<QAction*> Examples(const TForm1& form) {
    for (QMenu* menu : form.menuBar()->findChildren<QMenu*>())
        if (menu->title().remove(QLatin1Char('&')) == QLatin1String("Esempi")) {
            const QList<QAction*> items = menu->actions();
            return {items.begin(), items.end()};
        }
    ADD_FAILURE() << "no Esempi menu";
    return {};
}

// How the user answers the dialogs a command opens.
struct Answers {
    QString file;        // chosen in a file dialog
    int entry = 0;       // the row picked among the entries offered, -1 to cancel
    QString name;        // typed as the entry's name, empty to cancel
    bool replace = true; // to a question
};

// Answers every modal dialog as it opens while a command runs; a file dialog that comes back after
// being answered (a file it will not take) is cancelled.
class Answerer {
public:
    explicit Answerer(const Answers& answers) : answers_(answers) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenDialog(); });
        timer_.start();
    }

private:
    // Answered from the event loop, not from the timer: an answer may open a dialog of its own (a
    // question before overwriting), and the timer is not run again while it is inside its slot.
    void AnswerOpenDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || waiting_) return;
        waiting_ = true;
        QMetaObject::invokeMethod(
            modal,
            [this, modal] {
                waiting_ = false;
                Answer(modal);
            },
            Qt::QueuedConnection);
    }

    void Answer(QWidget* modal) {
        const bool again = ++seen_[modal] > 1;
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (again) return files->reject();
            // The folder chosen, then the name typed, as a user does: a name chosen before stays
            // in the field otherwise.
            const QFileInfo chosen(answers_.file);
            files->setDirectory(chosen.path());
            if (auto* typed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) typed->setText(chosen.fileName());
            static_cast<QDialog*>(files)->accept();  // public there, and still the file dialog's own
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            if (answers_.name.isEmpty()) return input->reject();
            input->setTextValue(answers_.name);
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A question, or a note with a single button (a file the open dialog cannot find).
            QAbstractButton* button = box->button(answers_.replace ? QMessageBox::Yes : QMessageBox::No);
            if (!button) button = box->buttons().value(0);
            if (!button) return box->reject();
            button->click();
        } else if (auto* list = modal->findChild<QListWidget*>(); list && qobject_cast<QDialog*>(modal)) {
            std::vector<QListWidgetItem*> open;
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->flags() & Qt::ItemIsEnabled) open.push_back(list->item(row));
            if (answers_.entry < 0 || open.empty()) return static_cast<QDialog*>(modal)->reject();
            list->setCurrentItem(open[static_cast<std::size_t>(answers_.entry) % open.size()]);
            static_cast<QDialog*>(modal)->accept();
        } else {
            ADD_FAILURE() << "an unexpected dialog: " << modal->metaObject()->className();
            modal->close();
        }
    }

    Answers answers_;
    QTimer timer_;
    std::map<QWidget*, int> seen_;
    bool waiting_ = false;
};

// What the user sees of the figure: the view and coefficient fields and the picture.
struct Shown {
    QStringList fields;
    QByteArray maps;  // T1..TK as held, bit for bit
    QImage picture;
    bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(ProgramWindows& windows) {
    Shown shown;
    for (const char* name : {"Edit13", "Edit14", "Edit15", "Edit16"})
        shown.fields << windows.form.findChild<QLineEdit*>(QLatin1String(name))->text();
    // The coefficients dialog's 18 fields hold a figure of three maps only.
    if (MapCount == 3)
        for (const QLineEdit* edit : windows.coefficients.Edits) shown.fields << edit->text();
    shown.maps = QByteArray(reinterpret_cast<const char*>(Maps), static_cast<qsizetype>(sizeof(TAffineMap)) * MapCount);
    shown.picture = windows.form.ShownPicture().Image();
    return shown;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Files to open: several entries (of two, three and four maps, and a three-dimensional one, greyed),
// lines ended by CR alone, a broken one.
void WriteLibraries(const QTemporaryDir& dir) {
    const std::string rows = " 0.5 0 0 0.5 0 0 0.333\n 0.5 0 0 0.5 1 0 0.333\n 0.5 0 0 0.5 0 1 0.334\n";
    std::ofstream(dir.filePath(QStringLiteral("many.ifs")).toStdString(), std::ios::binary)
        << "; several\nsier {\n ; vista -0.5 2.5 -0.5 2.5\n" + rows + "}\nfour {\n" + rows +
               " 0.1 0 0 0.1 0 0 0.1\n}\ntree {\n 0.01 0 0 0.45 0 0 0.1\n -0.01 0 0 -0.45 0 0.4 0.1\n"
               " 0.42 -0.42 0.42 0.42 0 0.4 0.8\n}\nspace {\n .5 0 0 0 .5 0 0 0 .5 0 0 0 .5\n}\nsier {\n" +
               rows + "}\n";
    std::ofstream(dir.filePath(QStringLiteral("cr.ifs")).toStdString(), std::ios::binary)
        << "; made elsewhere\rcr {\r 0.5 0 0 0.5 0 0 0.3\r 0.4 0 0 0.4 1 0 0.3\r 0.5 0 0 0.5 0 1 0.4\r}\r";
    std::ofstream(dir.filePath(QStringLiteral("broken.ifs")).toStdString(), std::ios::binary)
        << "broken {\n" + rows;
}

class SoakTools : public ::testing::Test, protected ProgramWindows {
protected:
    void SetUp() override {
        std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
        ASSERT_TRUE(dir.isValid());
        WriteLibraries(dir);
        form.show();
        Item(form, QStringLiteral("Editor grafico..."))->trigger();
        editor = form.findChild<TEditor*>();
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    void Run(QAction* item, const Answers& answers) {
        Answerer answerer(answers);
        item->trigger();
        QApplication::processEvents();
    }
    // Press, a few moves, release somewhere in the drawing, with or without a modifier.
    void Drag(std::mt19937& random) {
        QWidget* drawing = editor->Drawing;
        auto point = [&] {
            return QPointF(std::uniform_int_distribution<int>(0, drawing->width() - 1)(random),
                           std::uniform_int_distribution<int>(0, drawing->height() - 1)(random));
        };
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::AltModifier, Qt::ShiftModifier};
        const Qt::KeyboardModifiers held = modifiers[std::uniform_int_distribution<int>(0, 2)(random)];
        const QPointF from = point(), to = point();
        auto send = [&](QEvent::Type type, QPointF at) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, drawing->mapToGlobal(at), button, buttons, held);
            QApplication::sendEvent(drawing, &event);
        };
        send(QEvent::MouseButtonPress, from);
        for (int i = 1; i <= 3; ++i) {
            send(QEvent::MouseMove, from + (to - from) * i / 3);
            QApplication::processEvents();
        }
        send(QEvent::MouseButtonRelease, to);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    TEditor* editor = nullptr;
};

// A saved entry holds the maps in force, under the name typed, and the file still reads whole.
void ExpectSaved(const QString& file, const std::string& name, int command) {
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "after command " << command;
    const std::string text = saved.readAll().toStdString();
    const MapList maps = ParseIfs(text, "lib.ifs", name);
    ASSERT_EQ(maps.size(), static_cast<std::size_t>(MapCount)) << "'" << name << "' after command " << command;
    for (std::size_t k = 0; k < maps.size(); ++k)
        ASSERT_TRUE(SameMap(maps[k], Maps[k]))
            << "T" << k + 1 << " of '" << name << "' after command " << command;
}

TEST_F(SoakTools, RandomFigureToolsKeepTheWindowSoundInBoundedMemory) {
    const auto [seed, commands] = SoakRunFromEnvironment(600);
    SCOPED_TRACE("TAVREL_SOAK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    const std::vector<QAction*> examples = Examples(form);
    ASSERT_FALSE(examples.empty());
    QAction* const fit = Item(form, QStringLiteral("Adatta la vista"));
    QAction* const open = Item(form, QStringLiteral("Apri trasformazioni..."));
    QAction* const save = Item(form, QStringLiteral("Salva trasformazioni..."));
    QAction* const undo = Item(form, QStringLiteral("Annulla"));
    QAction* const redo = Item(form, QStringLiteral("Ripeti"));
    const QString opened[] = {QStringLiteral("many.ifs"), QStringLiteral("cr.ifs"), QStringLiteral("broken.ifs"),
                              QStringLiteral("lib.ifs")};
    const QString names[] = {QStringLiteral("tavrel"), QStringLiteral("felce mia"), QStringLiteral("a{b"),
                             QString(), QStringLiteral("  albero  ")};
    const QString library = dir.filePath(QStringLiteral("lib.ifs"));
    long warmedUp = 0;
    int checkedSaves = 0, checkedUndos = 0, draggedMaps = 0;

    for (int n = 0; n < commands; ++n) {
        if (n == commands / 10) warmedUp = ResidentKilobytes();
        const int command = below(100);
        Answers answers;
        answers.entry = below(5) - 1;
        answers.replace = below(3) != 0;
        if (command < 20) {
            Run(examples[static_cast<std::size_t>(below(static_cast<int>(examples.size())))], answers);
        } else if (command < 30) {
            Run(fit, answers);
        } else if (command < 42) {
            answers.file = dir.filePath(opened[below(4)]);
            Run(open, answers);
        } else if (command < 54) {
            answers.file = library;
            answers.name = names[below(5)];
            const int before = static_cast<int>(errors.size());
            Run(save, answers);
            const bool written = !answers.name.isEmpty() && !answers.name.contains('{') &&
                                 static_cast<int>(errors.size()) == before;
            if (written && answers.replace) {
                ExpectSaved(library, CheckedEntryName(answers.name.toStdString()), n);
                ++checkedSaves;
            }
        } else if (command < 64) {
            // Undo, then redo: the figure comes back as it was shown.
            const Shown before = WhatIsShown(*this);
            const bool could = undo->isEnabled();
            Run(undo, answers);
            if (could) {
                ASSERT_TRUE(redo->isEnabled()) << "after command " << n;
                Run(redo, answers);
                if (errors.isEmpty()) {
                    ASSERT_TRUE(WhatIsShown(*this) == before) << "undo and redo, command " << n;
                    ++checkedUndos;
                }
            }
        } else if (command < 70) {
            Run(undo, answers);
        } else {
            const QStringList before = WhatIsShown(*this).fields;
            Drag(random);
            draggedMaps += WhatIsShown(*this).fields != before;
        }

        ASSERT_FALSE(QApplication::activeModalWidget()) << "a dialog was left open after command " << n;
        ASSERT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString::number(StepCount))
            << "after command " << n;
        for (const QString& error : errors) {
            ASSERT_FALSE(error.isEmpty()) << "after command " << n;
            for (const QChar c : error) ASSERT_GE(c.unicode(), 0x20) << error.toStdString() << " after command " << n;
        }
        errors.clear();
    }
    // The undo history and the pictures grow with the commands; a bound of 64 MB above the warmed-up
    // window catches a leak of a picture (a megabyte) per command.
    const long grown = ResidentKilobytes() - warmedUp;
    RecordProperty("ResidentGrowthKilobytes", static_cast<int>(grown));
    EXPECT_LT(grown, 64 * 1024) << "warmed up at " << warmedUp << " kB";
    // The run did what it is for: entries saved and read back, undo and redo compared, maps dragged.
    EXPECT_GT(checkedSaves, 0);
    EXPECT_GT(checkedUndos, 0);
    EXPECT_GT(draggedMaps, 0);
}

}  // namespace
