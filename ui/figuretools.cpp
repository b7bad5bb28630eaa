#include "figuretools.h"

#include "examples.h"
#include "figuresession.h"
#include "fitview.h"
#include "formlook.h"
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "imagefile.h"
#include "numbertext.h"

#include <QAction>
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
    dialog->setNameFilter(QStringLiteral("Parametri IFS (*.ifs)"));
    dialog->setDefaultSuffix(QStringLiteral("ifs"));
    return dialog;
}

// A name as the file holds it: UTF-8, or else Latin-1, which any bytes read as.
QString ShownName(const std::string& name) {
    const QString utf8 = QString::fromStdString(name);
    return utf8.toStdString() == name ? utf8 : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The entry to open, picked from the list by its place in the file (names may repeat): entries
// that cannot be opened (three-dimensional, too many maps) are listed greyed with the reason. -1
// when the user cancels.
int PickEntry(QWidget* parent, const QString& fileName, const std::vector<IfsEntryInfo>& entries) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SceltaVoce"));
    dialog.setWindowTitle(QStringLiteral("Scegli la voce"));
    FitTitle(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Voci di %1:").arg(QFileInfo(fileName).fileName()), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Voci"));
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const IfsEntryInfo& entry = entries[index];
        const QString name = ShownName(entry.name);
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, static_cast<int>(index));
        const std::string reason = Unopenable(entry);
        if (reason.empty()) {
            item->setText(name);
            if (!list->currentItem()) list->setCurrentItem(item);
        } else {
            item->setText(QStringLiteral("%1 (%2)").arg(name, QString::fromStdString(reason)));
            item->setFlags(Qt::NoItemFlags);
        }
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return -1;
    return list->currentItem()->data(Qt::UserRole).toInt();
}

}  // namespace

FigureTools::FigureTools(FigureSession* session, QWidget* window, const FigureItems& items)
    : QObject(window), session_(session), window_(window) {
    setObjectName(QStringLiteral("FigureTools"));
    OpenDialog = MakeIfsDialog(window, "OpenMapsDialog", QStringLiteral("Apri trasformazioni"), QFileDialog::AcceptOpen);
    OpenDialog->setNameFilters({QStringLiteral("Parametri IFS (*.ifs)"), QStringLiteral("Immagini PNG con le trasformazioni (*.png)")});
    SaveDialog = MakeIfsDialog(window, "SaveMapsDialog", QStringLiteral("Salva trasformazioni"), QFileDialog::AcceptSave);
    // The entry goes into the file, which is not replaced: the question, if any, is about the entry.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog->selectFile(QStringLiteral("trasformazioni.ifs"));

    for (const Example& example : Examples()) {
        QAction* item = items.examples->addAction(QString::fromUtf8(example.italian));
        item->setObjectName(QStringLiteral("Esempio_") + QString::fromLatin1(example.name));
        connect(item, &QAction::triggered, this, [this, &example] { session_->Run([&] { ShowExample(example); }); });
    }
    const std::pair<QAction*, void (FigureTools::*)()> commands[] = {
        {items.fit, &FigureTools::FitView},
        {items.open, &FigureTools::OpenMaps},
        {items.save, &FigureTools::SaveMaps},
    };
    for (const auto& [action, command] : commands)
        connect(action, &QAction::triggered, this, [this, command = command] { session_->Run([&] { (this->*command)(); }); });
}

void FigureTools::FitView() {
    // Computed before anything changes: maps without a finite extent leave all as it was.
    FigureSettings settings = session_->Settings();
    settings.view = FittedView(settings.maps);
    session_->Change(QStringLiteral("adatta la vista"), settings);
}

void FigureTools::ShowExample(const Example& example) {
    session_->Change(QStringLiteral("esempio \u00AB%1\u00BB").arg(QString::fromUtf8(example.italian)),
                     ExampleSettings(example));
}

void FigureTools::OpenMaps() {
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty()) return;
    OpenFile(OpenDialog->selectedFiles().first());
}

void FigureTools::OpenFile(const QString& fileName) {
    const std::string path = Local(fileName);
    // A picture of tavrel-render or of the detailed view carries its maps as an entry.
    const std::string text = IsPngName(path) ? IfsTextOfPng(path) : ReadIfsText(path);
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, path);
    const std::vector<std::size_t> openable = OpenableEntries(entries);
    std::size_t picked = openable.empty() ? 0 : openable.front();
    if (openable.size() > 1) {
        const int row = PickEntry(window_, fileName, entries);
        if (row < 0) return;
        picked = static_cast<std::size_t>(row);
    }
    // With no entry to open the reader says what is wrong with the first one.
    const IfsEntry entry = openable.empty() ? ParseIfsEntry(text, path) : ParseIfsEntryAt(text, path, entries[picked]);
    session_->Change(QStringLiteral("apri \u00AB%1\u00BB").arg(ShownName(entries[picked].name)), EntrySettings(entry));
}

void FigureTools::SaveMaps() {
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
    const QString fileName = SaveDialog->selectedFiles().first();
    SaveDialog->selectFile(fileName);
    QInputDialog ask(window_);
    ask.setObjectName(QStringLiteral("NomeVoce"));
    ask.setWindowTitle(QStringLiteral("Salva trasformazioni"));
    ask.setLabelText(QStringLiteral("Nome della voce:"));
    ask.setTextValue(QStringLiteral("tavrel"));
    FitTitle(&ask);
    if (ask.exec() != QDialog::Accepted) return;
    SaveFile(fileName, ask.textValue());
}

void FigureTools::SaveFile(const QString& fileName, const QString& entryName) {
    const IfsEntrySave save(Local(fileName), entryName.toStdString());
    // Asked before the save takes its lock; the file is read again under it.
    if (save.Replaces()) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Salva trasformazioni"),
                             QStringLiteral("La voce \u00AB%1\u00BB esiste già in %2. Sostituirla?")
                                 .arg(ShownName(save.Name()), QFileInfo(fileName).fileName()),
                             QMessageBox::Yes | QMessageBox::No, window_);
        question.setDefaultButton(QMessageBox::No);  // Enter keeps the file as it is
        if (question.exec() != QMessageBox::Yes) return;
    }
    // The view in force: bounds typed and not applied are not saved.
    save.Write(session_->Settings());
}
