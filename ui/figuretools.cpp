#include "figuretools.h"

#include "examples.h"
#include "figure.h"
#include "figuresession.h"
#include "fitview.h"
#include "flamefile.h"
#include "formlook.h"
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "imagefile.h"
#include "messages.h"
#include "numbertext.h"
#include "remembered.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <vector>

namespace {

std::string Local(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

QFileDialog* MakeIfsDialog(QWidget* parent, const char* name, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilter(QCoreApplication::translate("FigureTools", "Parametri IFS (*.ifs)"));
    dialog->setDefaultSuffix(QStringLiteral("ifs"));
    return dialog;
}

// A name as the file holds it: UTF-8, or else Latin-1, which any bytes read as.
QString ShownName(const std::string& name) {
    const QString utf8 = QString::fromStdString(name);
    return utf8.toStdString() == name ? utf8 : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Why an entry cannot be opened, empty when it can: each is read in full when the file is
// listed, so that an entry the reader refuses (a row of 6 numbers) is not offered. The reader's
// message is shortened to the line and the fault; `full` gets it whole.
QString EntryFault(std::string_view text, const std::string& path, const IfsEntryInfo& entry, QString* full) {
    const std::string reason = Unopenable(entry);
    if (!reason.empty()) {
        *full = TranslatedMessage(QString::fromStdString(reason));
        return *full;
    }
    try {
        ParseIfsEntryAt(text, path, entry);
        return {};
    } catch (const std::exception& error) {
        *full = QString::fromUtf8(error.what());
        QString shown = *full;
        *full = TranslatedMessage(*full);
        // "<file>, riga <n>: voce «<name>»: <fault>" as "riga <n>: <fault>".
        if (const qsizetype line = shown.indexOf(QStringLiteral(", riga ")); line >= 0) shown = shown.mid(line + 2);
        if (const qsizetype voce = shown.indexOf(QStringLiteral("voce \u00AB")); voce >= 0)
            if (const qsizetype end = shown.indexOf(QStringLiteral("\u00BB: "), voce); end >= 0) shown.remove(voce, end + 3 - voce);
        return TranslatedMessage(shown);
    }
}

// The entry to open, picked from the list by its place in the file (names may repeat): entries
// that cannot be opened (three-dimensional, too many maps, rows the reader refuses) are listed
// greyed with the reason, whole in their tooltip. -1 when the user cancels.
int PickEntry(QWidget* parent, const QString& fileName, const std::vector<IfsEntryInfo>& entries,
              const std::vector<QString>& faults, const std::vector<QString>& fullFaults) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SceltaVoce"));
    dialog.setWindowTitle(QCoreApplication::translate("FigureTools", "Scegli la voce"));
    FitTitle(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QCoreApplication::translate("FigureTools", "Voci di %1:").arg(QFileInfo(fileName).fileName()), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Voci"));
    // Long reasons wrap where the screen is too narrow for them.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    int widest = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const IfsEntryInfo& entry = entries[index];
        const QString name = ShownName(entry.name);
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, static_cast<int>(index));
        if (faults[index].isEmpty()) {
            item->setText(name);
            if (!list->currentItem()) list->setCurrentItem(item);
        } else {
            item->setText(QStringLiteral("%1 (%2)").arg(name, faults[index]));
            item->setToolTip(fullFaults[index]);
            item->setFlags(Qt::NoItemFlags);
        }
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(item->text()));
    }
    // As wide as the longest line, within the screen.
    const int room = parent && parent->screen() ? parent->screen()->availableGeometry().width() * 3 / 4 : 800;
    list->setMinimumWidth(std::min(widest + 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16, room));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("FigureTools", "Annulla"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return -1;
    return list->currentItem()->data(Qt::UserRole).toInt();
}

}  // namespace

bool IsFigureFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("ifs") || suffix == QLatin1String("png") || suffix == QLatin1String("flame") ||
           suffix == QLatin1String("flam3");
}

FigureTools::FigureTools(FigureSession* session, QWidget* window, const FigureItems& items)
    : QObject(window), session_(session), window_(window) {
    setObjectName(QStringLiteral("FigureTools"));
    OpenDialog = MakeIfsDialog(window, "OpenMapsDialog", tr("Apri trasformazioni"), QFileDialog::AcceptOpen);
    OpenDialog->setNameFilters({tr("Parametri IFS (*.ifs)"), tr("Immagini PNG con le trasformazioni (*.png)"),
                                tr("File di flame (*.flame *.flam3)")});
    SaveDialog = MakeIfsDialog(window, "SaveMapsDialog", tr("Salva trasformazioni"), QFileDialog::AcceptSave);
    // The entry goes into the file, which is not replaced: the question, if any, is about the entry.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    remembered::FollowFolder(OpenDialog, QStringLiteral("apri_trasformazioni"));
    remembered::FollowFolder(SaveDialog, QStringLiteral("salva_trasformazioni"));
    SaveDialog->selectFile(tr("trasformazioni.ifs"));
    FlameDialog = MakeIfsDialog(window, "SaveFlameDialog", tr("Salva come flame"), QFileDialog::AcceptSave);
    FlameDialog->setNameFilter(tr("File di flame (*.flame *.flam3)"));
    FlameDialog->setDefaultSuffix(QStringLiteral("flame"));
    FlameDialog->setOption(QFileDialog::DontConfirmOverwrite);
    FlameDialog->selectFile(tr("trasformazioni.flame"));

    for (const Example& example : Examples()) {
        QAction* item = items.examples->addAction(QCoreApplication::translate("Esempi", example.italian));
        item->setObjectName(QStringLiteral("Esempio_") + QString::fromLatin1(example.name));
        connect(item, &QAction::triggered, this, [this, &example] { session_->Run([&] { ShowExample(example); }); });
    }
    const std::pair<QAction*, void (FigureTools::*)()> commands[] = {
        {items.fit, &FigureTools::FitView},
        {items.open, &FigureTools::OpenMaps},
        {items.save, &FigureTools::SaveMaps},
        {items.saveFlame, &FigureTools::SaveFlame},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, [this, command = command] { session_->Run([&] { (this->*command)(); }); });
}

void FigureTools::FitView() {
    // Computed before anything changes: maps without a finite extent leave all as it was.
    FigureSettings settings = session_->Settings();
    settings.view = FittedView(settings.maps);
    session_->Change(tr("adatta la vista"), settings);
}

void FigureTools::ShowExample(const Example& example) {
    session_->Change(tr("esempio \u00AB%1\u00BB").arg(QCoreApplication::translate("Esempi", example.italian)),
                     ExampleSettings(example), true);
}

void FigureTools::OpenMaps() {
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty()) return;
    OpenFile(OpenDialog->selectedFiles().first());
}

void FigureTools::OpenFile(const QString& fileName) {
    const std::string path = Local(fileName);
    // A picture of tavrel-render or of the detailed view carries its maps as an entry.
    const std::string text = IsPngName(path) ? IfsTextOfPng(path) : ReadIfsText(path);
    if (IsFlameText(text)) return OpenFlame(fileName, text);
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, path);
    std::vector<QString> faults(entries.size()), fullFaults(entries.size());
    std::vector<std::size_t> openable;
    for (std::size_t place = 0; place < entries.size(); ++place) {
        faults[place] = EntryFault(text, path, entries[place], &fullFaults[place]);
        if (faults[place].isEmpty()) openable.push_back(place);
    }
    std::size_t picked = openable.empty() ? 0 : openable.front();
    if (openable.size() > 1) {
        const int row = PickEntry(window_, fileName, entries, faults, fullFaults);
        if (row < 0) return;
        picked = static_cast<std::size_t>(row);
    }
    // With no entry to open the reader says what is wrong with the first one.
    const IfsEntry entry = openable.empty() ? ParseIfsEntry(text, path) : ParseIfsEntryAt(text, path, entries[picked]);
    session_->Change(tr("apri \u00AB%1\u00BB").arg(ShownName(entries[picked].name)), EntrySettings(entry), true);
    emit fileUsed(fileName);
}

void FigureTools::OpenFlame(const QString& fileName, const std::string& text) {
    const std::string path = Local(fileName);
    const std::vector<FlameEntry> flames = ReadFlameEntries(text, path);
    // Listed as the IFS entries are: by name (or place), those refused greyed with the reason.
    std::vector<IfsEntryInfo> entries(flames.size());
    std::vector<QString> faults(flames.size()), fullFaults(flames.size());
    std::size_t openable = 0;
    for (std::size_t place = 0; place < flames.size(); ++place) {
        const FlameEntry& flame = flames[place];
        entries[place].name = flame.name.empty() ? "n. " + std::to_string(flame.place) : flame.name;
        fullFaults[place] = QString::fromStdString(flame.refusal);
        // "la voce «x» usa ..." shown beside the name as "usa ...".
        if (!flame.refusal.empty()) faults[place] = QString::fromStdString(flame.refusal.substr(FlameEntryTitle(flame).size() + 1));
        openable += flame.refusal.empty() ? 1 : 0;
    }
    const FlameEntry* picked = &PickFlameEntry(flames, path);  // the first that opens; throws when none does
    if (openable > 1) {
        const int row = PickEntry(window_, fileName, entries, faults, fullFaults);
        if (row < 0) return;
        picked = &flames[static_cast<std::size_t>(row)];
    }
    session_->Change(tr("apri \u00AB%1\u00BB").arg(ShownName(entries[static_cast<std::size_t>(picked - flames.data())].name)),
                     picked->settings, true);
    emit fileUsed(fileName);
}

void FigureTools::SaveMaps() {
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
    const QString fileName = SaveDialog->selectedFiles().first();
    SaveDialog->selectFile(fileName);
    QInputDialog ask(window_);
    ask.setObjectName(QStringLiteral("NomeVoce"));
    ask.setWindowTitle(tr("Salva trasformazioni"));
    ask.setLabelText(tr("Nome della voce:"));
    ask.setTextValue(QStringLiteral("tavrel"));
    FitTitle(&ask);
    if (ask.exec() != QDialog::Accepted) return;
    SaveFile(fileName, ask.textValue());
}

void FigureTools::SaveFile(const QString& fileName, const QString& entryName) {
    const IfsEntrySave save(Local(fileName), entryName.toStdString());
    // Asked before the save takes its lock; the file is read again under it.
    if (save.Replaces()) {
        QMessageBox question(QMessageBox::Question, tr("Salva trasformazioni"),
                             tr("La voce \u00AB%1\u00BB esiste già in %2. Sostituirla?")
                                 .arg(ShownName(save.Name()), QFileInfo(fileName).fileName()),
                             QMessageBox::Yes | QMessageBox::No, window_);
        question.setDefaultButton(QMessageBox::No);  // Enter keeps the file as it is
        if (question.exec() != QMessageBox::Yes) return;
    }
    // The view in force: bounds typed and not applied are not saved.
    save.Write(session_->Settings());
    emit fileUsed(fileName);
}

void FigureTools::SaveFlame() {
    if (FlameDialog->exec() != QDialog::Accepted || FlameDialog->selectedFiles().isEmpty()) return;
    const QString fileName = FlameDialog->selectedFiles().first();
    FlameDialog->selectFile(fileName);
    QInputDialog ask(window_);
    ask.setObjectName(QStringLiteral("NomeVoce"));
    ask.setWindowTitle(tr("Salva come flame"));
    ask.setLabelText(tr("Nome della voce:"));
    ask.setTextValue(QStringLiteral("tavrel"));
    FitTitle(&ask);
    if (ask.exec() != QDialog::Accepted) return;
    SaveFlameFile(fileName, ask.textValue());
}

void FigureTools::SaveFlameFile(const QString& fileName, const QString& entryName) {
    const FlameEntrySave save(Local(fileName), entryName.toStdString());
    if (save.Replaces()) {
        QMessageBox question(QMessageBox::Question, tr("Salva come flame"),
                             tr("La voce \u00AB%1\u00BB esiste già in %2. Sostituirla?")
                                 .arg(ShownName(save.Name()), QFileInfo(fileName).fileName()),
                             QMessageBox::Yes | QMessageBox::No, window_);
        question.setDefaultButton(QMessageBox::No);  // Enter keeps the file as it is
        if (question.exec() != QMessageBox::Yes) return;
    }
    // The main picture's camera (501 pixels a side), the figure's gradient and places when it has
    // them, else the points' colour ($00BBGGRR).
    const auto channel = [](TColor color, int shift) { return static_cast<std::uint8_t>(color >> shift & 0xFF); };
    const FigureSettings& settings = session_->Settings();
    save.Write(FlameEntryText(save.Name(), settings, 500, FlameColorsOf(settings.look, settings.maps.size()),
                              {channel(PointColor, 0), channel(PointColor, 8), channel(PointColor, 16)}));
}
