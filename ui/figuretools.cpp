#include "figuretools.h"

#include "Principale2.h"
#include "examples.h"
#include "fitview.h"
#include "ifsfigure.h"
#include "ifsfile.h"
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
#include <QUndoStack>
#include <QVBoxLayout>

#include <vector>

namespace {

std::string Local(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

std::array<QString, 4> FieldTexts(const TViewWindow& view) {
    const std::array<std::string, 4> texts = ViewTexts(view, DecimalSeparator());
    return {QString::fromStdString(texts[0]), QString::fromStdString(texts[1]), QString::fromStdString(texts[2]),
            QString::fromStdString(texts[3])};
}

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

// The entry to open, picked by name: entries of another number of maps are listed greyed with the
// reason. Empty when the user cancels.
QString PickEntry(QWidget* parent, const QString& fileName, const std::vector<IfsEntryInfo>& entries) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SceltaVoce"));
    dialog.setWindowTitle(QStringLiteral("Scegli la voce"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Voci di %1:").arg(QFileInfo(fileName).fileName()), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Voci"));
    for (const IfsEntryInfo& entry : entries) {
        const QString name = QString::fromStdString(entry.name);
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, name);
        if (entry.maps == 3) {
            item->setText(name);
            if (!list->currentItem()) list->setCurrentItem(item);
        } else {
            item->setText(QStringLiteral("%1 (%2 trasformazioni: ne servono 3)").arg(name).arg(entry.maps));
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
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return {};
    return list->currentItem()->data(Qt::UserRole).toString();
}

}  // namespace

FigureTools::FigureTools(TForm1* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("FigureTools"));
    OpenDialog = MakeIfsDialog(form, "OpenMapsDialog", QStringLiteral("Apri trasformazioni"), QFileDialog::AcceptOpen);
    SaveDialog = MakeIfsDialog(form, "SaveMapsDialog", QStringLiteral("Salva trasformazioni"), QFileDialog::AcceptSave);
    SaveDialog->selectFile(QStringLiteral("trasformazioni.ifs"));

    for (const Example& example : Examples()) {
        QAction* item = form->Esempi1->addAction(QString::fromUtf8(example.italian));
        item->setObjectName(QStringLiteral("Esempio_") + QString::fromLatin1(example.name));
        connect(item, &QAction::triggered, this, [this, &example] { form_->RunCommand([&] { ShowExample(example); }); });
    }
    const std::pair<QAction*, void (FigureTools::*)()> items[] = {
        {form->Adattalavista1, &FigureTools::FitView},
        {form->Apritrasformazioni1, &FigureTools::OpenMaps},
        {form->Salvatrasformazioni1, &FigureTools::SaveMaps},
    };
    for (const auto& [action, command] : items)
        connect(action, &QAction::triggered, this, [this, command = command] { form_->RunCommand([&] { (this->*command)(); }); });

    // Undo and redo: their captions name the step, and they are greyed when there is none.
    QUndoStack* stack = form->UndoStack;
    connect(form->Annulla1, &QAction::triggered, stack, &QUndoStack::undo);
    connect(form->Ripeti1, &QAction::triggered, stack, &QUndoStack::redo);
    connect(stack, &QUndoStack::canUndoChanged, form->Annulla1, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, form->Ripeti1, &QAction::setEnabled);
    connect(stack, &QUndoStack::undoTextChanged, form->Annulla1, [form](const QString& text) {
        form->Annulla1->setText(text.isEmpty() ? QStringLiteral("A&nnulla") : QStringLiteral("A&nnulla ") + text);
    });
    connect(stack, &QUndoStack::redoTextChanged, form->Ripeti1, [form](const QString& text) {
        form->Ripeti1->setText(text.isEmpty() ? QStringLiteral("&Ripeti") : QStringLiteral("&Ripeti ") + text);
    });
    form->Annulla1->setEnabled(stack->canUndo());
    form->Ripeti1->setEnabled(stack->canRedo());
}

void FigureTools::Change(const QString& text, const std::function<void()>& change) {
    // A copy: the change itself replaces what LastShown refers to.
    // cppcheck-suppress redundantCopyLocalConst
    const FigureSettings before = form_->LastShown();
    try {
        change();
    } catch (...) {
        form_->RecordChange(text, before);
        throw;
    }
    form_->RecordChange(text, before);
}

void FigureTools::FitView() {
    // Computed before anything changes: maps without a finite extent leave all as it was.
    const std::array<QString, 4> texts = FieldTexts(FittedView({Maps[0], Maps[1], Maps[2]}));
    Change(QStringLiteral("adatta la vista"), [&] {
        FigureSettings settings = form_->Settings();
        settings.view = texts;
        form_->ApplySettings(settings);
    });
}

void FigureTools::ShowExample(const Example& example) {
    const MapsAndView settings = ExampleSettings(example);
    Change(QStringLiteral("esempio \u00AB%1\u00BB").arg(QString::fromUtf8(example.italian)),
           [&] { form_->ApplySettings({settings.maps, FieldTexts(settings.view)}); });
}

void FigureTools::OpenMaps() {
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty()) return;
    OpenFile(OpenDialog->selectedFiles().first());
}

void FigureTools::OpenFile(const QString& fileName) {
    const std::string path = Local(fileName);
    const std::string text = ReadIfsText(path);
    std::vector<IfsEntryInfo> entries = ListIfsEntries(text, path);
    const std::vector<std::string> three = OpenableEntries(entries);
    std::string name;
    if (three.size() > 1) {
        const QString picked = PickEntry(form_, fileName, entries);
        if (picked.isEmpty()) return;
        name = picked.toStdString();
    } else if (three.size() == 1) {
        name = three.front();
    }
    // With no entry of three maps the reader says what is wrong with the first one.
    const MapsAndView settings = EntrySettings(ParseIfsEntry(text, path, name));
    Change(QStringLiteral("apri \u00AB%1\u00BB").arg(QString::fromStdString(name.empty() ? entries.front().name : name)),
           [&] { form_->ApplySettings({settings.maps, FieldTexts(settings.view)}); });
}

void FigureTools::SaveMaps() {
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
    const QString fileName = SaveDialog->selectedFiles().first();
    SaveDialog->selectFile(fileName);
    bool ok = false;
    const QString name = QInputDialog::getText(form_, QStringLiteral("Salva trasformazioni"),
                                               QStringLiteral("Nome della voce:"), QLineEdit::Normal,
                                               QStringLiteral("tavrel"), &ok);
    if (!ok) return;
    SaveFile(fileName, name);
}

void FigureTools::SaveFile(const QString& fileName, const QString& entryName) {
    const IfsEntrySave save(Local(fileName), entryName.toStdString());
    const FigureSettings settings = form_->Settings();
    double bound[4];
    for (int k = 0; k < 4; ++k) bound[k] = ParseNumber(settings.view[k].toStdString());
    if (save.Replaces() &&
        QMessageBox::question(form_, QStringLiteral("Salva trasformazioni"),
                              QStringLiteral("Il file %1 ha già una voce \u00AB%2\u00BB. Sostituirla?")
                                  .arg(QFileInfo(fileName).fileName(), QString::fromStdString(save.Name()))) !=
            QMessageBox::Yes)
        return;
    save.Write({settings.maps, {bound[0], bound[1], bound[2], bound[3]}});
}
