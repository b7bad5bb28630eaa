// A long run of seeded random commands through the real window, checking after each one what
// must always hold. The seed is printed on failure; TAVREL_SOAK_SEED and TAVREL_SOAK_COMMANDS
// reproduce or shorten a run.
#include "Principale2.h"
#include "coefficienti.h"
#include "errorbox.h"
#include "figure.h"
#include "info.h"
#include "qt_helpers.h"
#include "soak_run.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// The full stop sits outside the group, so each alternative must end with it, and the anchors
// leave no room for other words around a message. The option lets .* run across line breaks in a
// quoted text or a file name.
const QRegularExpression SystemMessage(QStringLiteral(
    "^('.*' is not a valid floating point value|Floating point division by zero|Invalid floating point operation|"
    "Floating point overflow|Cannot create file .*|Stream write error)\\.$"),
                                       QRegularExpression::DotMatchesEverythingOption);

// Decimals are written with a comma here, beside texts that are no number at all and extremes of
// size: 1E300 fits a double, 1E500 exceeds its limit of about 1.8E308.
const char* const ViewTexts[] = {"0",  "2",     "-1", "1,5",  "0,5",   "3",   "-2,5", "1E-17", "1E300", "-1E300",
                                 "1",  "abc",   "",   "1.5",  "1E500", " 2 ", "2e",   "1E5000", "0,001", "100"};
// Near the top of a double's range on purpose: 1E308 is still finite, but doubling it overflows.
const char* const CoefficientTexts[] = {"0,5", "0", "1", "-0,5", "0,3", "0,7", "2", "-1", "0,25",
                                        "1E17", "1E308", "x", "", "0,5,", "-0", "0,45", "1,5", "0,1"};

// N is deduced from the array, so a list can grow without a change here. Adding or removing an
// entry alters what a given seed replays.
template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&choices)[N]) {
    // Both bounds of the distribution are inclusive, hence N - 1: for the 20 view texts the index
    // runs from 0 to 19.
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// CurrentGrid may hold points only where both indices are at most 500: a mark at [500][500]
// passes, one at [501][0] fails. The cells beyond are scanned too, up to the grid's full extent.
bool GridsAsTheyMustBe() {
    for (int i = 0; i < GridExtentX; ++i)
        for (int j = 0; j < GridExtentY; ++j) {
            if (NextGrid[i][j] != 0) return false;  // empty between steps
            if ((i > 500 || j > 500) && CurrentGrid[i][j] != 0) return false;
        }
    return true;
}

// Italian numbers, as the texts above are written.
class Soak : public ProgramWindowsTest {
protected:
    Soak() : ProgramWindowsTest("it_IT.UTF-8") {}
};

TEST_F(Soak, RandomCommandsKeepTheWindowSound) {
    // The count does not feed the generator, so the same seed with fewer commands replays the same
    // beginning: a failure after command 137 needs a count of at least 138.
    const auto [seed, commands] = SoakRunFromEnvironment(20000);
    SCOPED_TRACE("TAVREL_SOAK_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    form.show();
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir().mkdir(locked);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Permission bits do not stop root, so the locked folder alone would not make its save fail.
    const bool root = geteuid() == 0;
    QLineEdit* const viewFields[] = {form.Edit13, form.Edit14, form.Edit15, form.Edit16};
    int saves = 0;

    for (int n = 0; n < commands; ++n) {
        // The limits below are cumulative percentages: under 30 is a 30% share, 30 to 44 is 15%,
        // and 96 to 99 falls to the last branch.
        const int command = std::uniform_int_distribution<int>(0, 99)(random);
        QString saved;
        if (command < 30) {
            QTest::mouseClick(form.BitBtn11, Qt::LeftButton);
        } else if (command < 45) {
            form.Disegna2->trigger();
        } else if (command < 50) {
            form.Passosucc1->trigger();
        } else if (command < 54) {
            form.Disegna1->trigger();
        } else if (command < 60) {
            (command % 2 ? form.Reset1->trigger() : QTest::mouseClick(form.BitBtn1, Qt::LeftButton));
        } else if (command < 72) {
            // The field is drawn before the text, because the object expression is evaluated
            // before the call's arguments; splitting the line the other way round would change the
            // replay of a seed.
            Pick(random, viewFields)->setText(QString::fromUtf8(Pick(random, ViewTexts)));
            form.Reset1->trigger();
        } else if (command < 84) {
            // Type a few coefficients, then OK or Cancel.
            const int typed = std::uniform_int_distribution<int>(1, 4)(random);
            const bool ok = std::uniform_int_distribution<int>(0, 3)(random) != 0;
            // Drawn in full before the dialog opens, so the handler uses no random numbers itself.
            // A field may come up twice, and then its later text stands.
            std::vector<std::pair<int, QString>> entries;
            for (int t = 0; t < typed; ++t)
                entries.emplace_back(std::uniform_int_distribution<int>(0, 17)(random),
                                     QString::fromUtf8(Pick(random, CoefficientTexts)));
            // Set up before the trigger, since this handler is what closes the dialog.
            WhenModalOpens<TOKBottomDlg>([this, entries, ok](TOKBottomDlg*) {
                for (const auto& [field, text] : entries) coefficients.Edits[field]->setText(text);
                QTest::mouseClick(ok ? coefficients.OKBtn : coefficients.CancelBtn, Qt::LeftButton);
            });
            form.Coefficienti1->trigger();
        } else if (command < 88) {
            form.Assicartesiani1->trigger();
        } else if (command < 92) {
            // The mask keeps 24 bits, eight each for red, green and blue.
            const QColor color = QColor::fromRgb(random() & 0xFFFFFF);
            WhenModalOpens<QColorDialog>([color](QColorDialog* dialog) {
                dialog->setCurrentColor(color);
                dialog->accept();
            });
            form.Colore1->trigger();
        } else if (command < 96) {
            // Save, now and then into a folder that does not exist.
            const bool good = std::uniform_int_distribution<int>(0, 3)(random) != 0;
            // Each file is removed once checked, so no save asks before overwriting. The locked
            // folder cannot be written (root is checked as an ordinary user meanwhile).
            saved = good ? dir.filePath(QStringLiteral("soak%1.bmp").arg(++saves))
                         : locked + QStringLiteral("/soak.bmp");
            WhenModalOpens<QFileDialog>([saved](QFileDialog* dialog) {
                dialog->selectFile(saved);
                // QFileDialog's accept is protected while QDialog's is public; the call is
                // virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
            });
            const int before = errors.size();
            // Switched back right after the trigger and before the assertions: a failed ASSERT
            // returns from the test and would leave the thread with the other uid for file access.
            if (!good && root) setfsuid(65534);
            form.Salvaimmagine1->trigger();
            if (!good && root) setfsuid(0);
            if (!good) {
                ASSERT_EQ(errors.size(), before + 1) << "after command " << n;
                // The slash after the folder makes the message name a file inside it, not just the
                // folder.
                ASSERT_TRUE(errors.back().startsWith(QStringLiteral("Cannot create file %1/").arg(locked)))
                    << errors.back().toStdString();
            }
            // The dialog may keep a name typed before; what it chose is what was written.
            saved = errors.size() > before ? QString() : form.SavePictureDialog1->selectedFiles().value(0);
        } else {
            // Values typed straight into the view, then several steps drawn over each other.
            for (QLineEdit* field : viewFields) field->setText(QString::fromUtf8(Pick(random, ViewTexts)));
            form.BitBtn1->click();
            for (int s = 0; s < 3; ++s) form.Disegna2->trigger();
        }

        ASSERT_TRUE(GridsAsTheyMustBe()) << "after command " << n << " (" << command << ")";
        ASSERT_EQ(form.Label2->text(), QString::number(StepCount)) << "after command " << n;
        for (const QString& error : errors)
            ASSERT_TRUE(SystemMessage.match(error).hasMatch()) << "after command " << n << ": " << error.toStdString();
        // Cleared only after the check above, so that each command answers for its own messages.
        errors.clear();
        // Empty for commands other than a save and for a save that reported an error, so only a
        // picture that was written is read back.
        if (!saved.isEmpty()) {
            const QImage back(saved, "BMP");
            ASSERT_FALSE(back.isNull()) << saved.toStdString() << " after command " << n;
            // Images of different formats never compare equal, so the one read from the file is
            // converted first.
            ASSERT_EQ(back.convertToFormat(QImage::Format_RGB32), form.ShownPicture().Image()) << "after command " << n;
            QFile::remove(saved);
        }
        // A modal dialog left open would block the window's input and make the following clicks
        // meaningless.
        ASSERT_FALSE(QApplication::activeModalWidget()) << "a dialog was left open after command " << n;
    }
}

}  // namespace
