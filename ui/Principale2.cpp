#include "Principale2.h"

#include "animation.h"

#include "commands.h"
#include "figurechange.h"
#include "figurehelp.h"
#include "figuresession.h"
#include "figuretools.h"
#include "filedrop.h"
#include "fitview.h"
#include "formlook.h"
#include "imageview.h"
#include "numbertext.h"
#include "recentfiles.h"
#include "remembered.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <string>

namespace {

QAction* MakeItem(QMenu* menu, const char* name, const QString& caption) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The client area's width, and the left edge of the column right of the picture.
constexpr int ClientWidth = 557, ColumnLeft = 504;
constexpr QPoint CounterPlace{520, 16};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Costruzione di frattali tramite tre trasformazioni"));
    setFont(PixelFont(11));
    setWindowIcon(ProgramIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMinimumSize(ClientWidth, 501);
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    Image1 = new ImageView(picture_.Image(), client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);

    BuildColumn(client);
    FormCreate();
    BuildSession();
    BuildMenus();
    BuildDialogs();
    ConnectCommands();
    Tools = new FigureTools(Session, this, {Esempi1, Adattalavista1, Apritrasformazioni1, Salvatrasformazioni1, Salvacomeflame1});
    Recent = new RecentFiles(Filerecenti1, [this](const QString& fileName) { OpenFile(fileName); }, this);
    connect(Tools, &FigureTools::fileUsed, Recent, &RecentFiles::Add);
    for (QAction* item : Recent->Items) Session->Share(item);
    new FileDrop([this](const QString& fileName) { OpenFile(fileName); }, this);

    // The client area holds every component at its place; the frame and menu come on top.
    resize(ClientWidth, 505 + menuBar()->sizeHint().height());
}

// Made once the figure has its start-up values, which are the first settings in force.
void TForm1::BuildSession() {
    Session = new FigureSession(picture_, [this] { return GridOverlay(); }, this);
    fieldsView_ = View;
    connect(Session, &FigureSession::figureShown, Image1, [this] { Image1->update(); });
    connect(Session, &FigureSession::settingsChanged, this,
            [this](const FigureSettings& settings) { ShowViewFields(settings.view); });
}

// Right of the picture: the counter, the view fields, the three bitmap buttons.
void TForm1::BuildColumn(QWidget* client) {
    Label1 = MakeLabel(client, "Label1", tr("Passo"), {504, 0}, PixelFont(16));
    Label2 = MakeLabel(client, "Label2", QStringLiteral("0"), CounterPlace, PixelFont(19, true));
    MakeRed(Label2);
    Label2->adjustSize();

    Label7 = MakeLabel(client, "Label7", QStringLiteral("x1 ="), {504, 40}, font());
    Edit13 = MakeEdit(client, "Edit13", QStringLiteral("0"), {504, 56, 49, 21});
    Label16 = MakeLabel(client, "Label16", QStringLiteral("x2 ="), {504, 88}, font());
    Edit14 = MakeEdit(client, "Edit14", QStringLiteral("2"), {504, 104, 49, 21});
    Label17 = MakeLabel(client, "Label17", QStringLiteral("y1 ="), {504, 136}, font());
    Edit15 = MakeEdit(client, "Edit15", QStringLiteral("0"), {504, 160, 49, 21});
    Label18 = MakeLabel(client, "Label18", QStringLiteral("y2 ="), {504, 192}, font());
    Edit16 = MakeEdit(client, "Edit16", QStringLiteral("2"), {504, 208, 49, 21});

    BitBtn1 = MakeBitButton(client, "BitBtn1", QStringLiteral(" "), QIcon(QStringLiteral(":/icons/abort.xpm")),
                            tr("Reset"), {504, 336, 49, 33});
    QIcon arrow(QStringLiteral(":/icons/arrow.xpm"));
    arrow.addFile(QStringLiteral(":/icons/arrow_disabled.xpm"), QSize(), QIcon::Disabled);
    BitBtn11 = MakeBitButton(client, "BitBtn11", QString(), arrow, tr("Pulisci e disegna."),
                             {504, 368, 49, 89});
    BitBtn2 = MakeBitButton(client, "BitBtn2", QStringLiteral(" "), QIcon(QStringLiteral(":/icons/door.xpm")),
                            tr("Chiudi l'applicazione"), {504, 456, 49, 41});

    setTabOrder(BitBtn11, Edit13);
    setTabOrder(Edit13, Edit14);
    setTabOrder(Edit14, Edit15);
    setTabOrder(Edit15, Edit16);
    setTabOrder(Edit16, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void TForm1::BuildMenus() {
    Principale1 = menuBar()->addMenu(tr("&Principale"));
    Principale1->setObjectName(QStringLiteral("Principale1"));
    Coefficienti1 = MakeItem(Principale1, "Coefficienti1", tr("&Coefficienti"));
    Principale1->addSeparator();
    Esci1 = MakeItem(Principale1, "Esci1", tr("&Esci"));

    Foglia1 = menuBar()->addMenu(tr("&Immagine"));
    Foglia1->setObjectName(QStringLiteral("Foglia1"));
    Passosucc1 = MakeItem(Foglia1, "Passosucc1", tr("P&asso succ."));
    Disegna2 = MakeItem(Foglia1, "Disegna2", tr("&Disegna"));
    Foglia1->addSeparator();
    Disegna1 = MakeItem(Foglia1, "Disegna1", tr("P&ulisci"));
    Reset1 = MakeItem(Foglia1, "Reset1", tr("&Reset"));

    Opzioni1 = menuBar()->addMenu(tr("&Opzioni"));
    Opzioni1->setObjectName(QStringLiteral("Opzioni1"));
    Salvaimmagine1 = MakeItem(Opzioni1, "Salvaimmagine1", tr("&Salva immagine ..."));
    // Qt flips the check mark itself when the item is chosen; the picture reads it at the next clear.
    Assicartesiani1 = MakeItem(Opzioni1, "Assicartesiani1", tr("Assi car&tesiani"));
    Assicartesiani1->setCheckable(true);
    Colore1 = MakeItem(Opzioni1, "Colore1", tr("&Colore ..."));
    Opzioni1->addSeparator();
    Info1 = MakeItem(Opzioni1, "Info1", tr("&Info ..."));

    // The tools beyond the figure's first commands; unused, they change nothing of the rest.
    Figura1 = menuBar()->addMenu(tr("&Figura"));
    Figura1->setObjectName(QStringLiteral("Figura1"));
    Editorgrafico1 = MakeItem(Figura1, "Editorgrafico1", tr("&Editor grafico..."));
    Vistadettagliata1 = MakeItem(Figura1, "Vistadettagliata1", tr("Vista &dettagliata..."));
    Vistadettagliata1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Animazione1 = MakeItem(Figura1, "Animazione1", tr("Ani&mazione..."));
    Figura1->addSeparator();
    Adattalavista1 = MakeItem(Figura1, "Adattalavista1", tr("&Adatta la vista"));
    Adattalavista1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Esempi1 = Figura1->addMenu(tr("E&sempi"));
    Esempi1->setObjectName(QStringLiteral("Esempi1"));
    Figura1->addSeparator();
    Apritrasformazioni1 = MakeItem(Figura1, "Apritrasformazioni1", tr("A&pri trasformazioni..."));
    Apritrasformazioni1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Salvatrasformazioni1 = MakeItem(Figura1, "Salvatrasformazioni1", tr("Sal&va trasformazioni..."));
    Salvatrasformazioni1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Salvacomeflame1 = MakeItem(Figura1, "Salvacomeflame1", tr("Salva &come flame..."));
    Filerecenti1 = Figura1->addMenu(tr("&File recenti"));
    Filerecenti1->setObjectName(QStringLiteral("Filerecenti1"));
    Figura1->addSeparator();
    Annulla1 = Session->UndoAction();
    Ripeti1 = Session->RedoAction();
    Figura1->addActions({Annulla1, Ripeti1});
    Figura1->addSeparator();
    Guida1 = MakeItem(Figura1, "Guida1", tr("&Guida..."));
    Guida1->setShortcut(QKeySequence(Qt::Key_F1));
    // Their shortcuts work in the editor as well.
    Session->Share(Adattalavista1);
    Session->Share(Apritrasformazioni1);
    Session->Share(Guida1);
}

void TForm1::BuildDialogs() {
    SavePictureDialog1 = new QFileDialog(this, tr("Salva l'immagine"));
    SavePictureDialog1->setObjectName(QStringLiteral("SavePictureDialog1"));
    SavePictureDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SavePictureDialog1->setFileMode(QFileDialog::AnyFile);
    SavePictureDialog1->setNameFilter(tr("Bitmaps (*.bmp)"));
    SavePictureDialog1->setDefaultSuffix(QStringLiteral("bmp"));
    remembered::FollowFolder(SavePictureDialog1, QStringLiteral("salva_immagine"));
    SavePictureDialog1->selectFile(tr("immagine.bmp"));

    ColorDialog = new QColorDialog(confirmedColour_, this);
    ColorDialog->setObjectName(QStringLiteral("ColorDialog"));
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
}

void TForm1::ConnectCommands() {
    connect(BitBtn11, &QPushButton::clicked, this, [this] { Command(&TForm1::BitBtn11Click); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Command(&TForm1::BitBtn1Click); });
    // A close-kind button closes its window itself and runs no handler.
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    const std::pair<QAction*, void (TForm1::*)()> items[] = {
        {Coefficienti1, &TForm1::Coefficienti1Click}, {Esci1, &TForm1::Esci1Click},
        {Passosucc1, &TForm1::Passosucc1Click},       {Disegna2, &TForm1::Disegna2Click},
        {Disegna1, &TForm1::Disegna1Click},           {Reset1, &TForm1::Reset1Click},
        {Salvaimmagine1, &TForm1::Salvaimmagine1Click}, {Colore1, &TForm1::Colore1Click},
        {Info1, &TForm1::Info1Click},           {Editorgrafico1, &TForm1::Editorgrafico1Click},
        {Vistadettagliata1, &TForm1::Vistadettagliata1Click}, {Guida1, &TForm1::Guida1Click},
        {Animazione1, &TForm1::Animazione1Click},
    };
    // Enter after typing a bound applies the view, as the Reset item does.
    for (QLineEdit* field : {Edit13, Edit14, Edit15, Edit16})
        connect(field, &QLineEdit::returnPressed, this, [this] { Command(&TForm1::Reset1Click); });
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, [this, handler = handler] { Command(handler); });
}

TForm1::~TForm1() {
    ShowStepCount = nullptr;
    PlotNewSet = nullptr;
}

void TForm1::SetDialogs(QDialog* coefficients, QDialog* info) {
    coefficients_ = coefficients;
    info_ = info;
}

template <typename Handler>
void TForm1::Command(Handler handler) {
    RunCommand([&] { (this->*handler)(); });
}

void TForm1::RunCommand(const std::function<void()>& command) { Session->Run(command); }

void TForm1::OpenFile(const QString& fileName) {
    RunCommand([&] { Tools->OpenFile(fileName); });
}

void TForm1::ShowViewFields(const TViewWindow& view) {
    // A change of maps alone leaves a bound typed and not yet applied as it is.
    if (SameView(view, fieldsView_)) return;
    fieldsView_ = view;
    const std::array<std::string, 4> texts = ViewTexts(view, DecimalSeparator());
    QLineEdit* const fields[] = {Edit13, Edit14, Edit15, Edit16};
    for (int k = 0; k < 4; ++k) fields[k]->setText(QString::fromStdString(texts[k]));
}

void TForm1::FormCreate() {
    SetStartupValues();
    ShowStepCount = [this](std::int32_t count) { ShowCount(count); };
    PlotNewSet = [this](const TPointGrid& grid) { picture_.PlotGrid(grid); };
    picture_.StartupFill();
}

void TForm1::ShowCount(std::int32_t count) {
    Label2->setText(QString::number(count));
    // The whole number always shows: at its own font, moved left as far as the column allows,
    // then in the largest font that fits the column.
    QFont font = PixelFont(19, true);
    for (;;) {
        Label2->setFont(font);
        Label2->adjustSize();
        if (Label2->width() <= ClientWidth - ColumnLeft || font.pixelSize() <= 1) break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    Label2->move(std::min(CounterPlace.x(), ClientWidth - Label2->width()), CounterPlace.y());
}

bool TForm1::GridOverlay() const { return Assicartesiani1->isChecked(); }

void TForm1::BitBtn11Click() { commands::StepClearingFirst(picture_, GridOverlay()); }

void TForm1::Passosucc1Click() { commands::StepClearingFirst(picture_, GridOverlay()); }

void TForm1::Disegna2Click() { commands::StepDrawingOver(); }

void TForm1::Disegna1Click() { picture_.ClearImage(GridOverlay()); }

void TForm1::Reset1Click() { ResetFigure(); }

void TForm1::BitBtn1Click() { ResetFigure(); }

void TForm1::ResetFigure() {
    commands::Reset(picture_, GridOverlay(), [this] { ReadView(); });
    // OK in the coefficients dialog (whose reset this is) and a Reset with a new view are steps to undo.
    // cppcheck-suppress redundantCopyLocalConst
    const FigureSettings before = Session->Settings();
    const std::span<const TAffineMap> maps = FigureMaps();
    // The dialog changes the maps, not how many there are: their weights and colours stay.
    const FigureSettings now{{maps.begin(), maps.end()}, before.weights, View, before.look};
    fieldsView_ = View;
    Session->Adopt(now);
    const bool newMaps = !(FigureSettings{now.maps, now.weights, before.view, before.look} == before);
    Session->Record(newMaps ? tr("coefficienti") : tr("vista"), before);
}

void TForm1::ReadView() {
    // Each bound is stored as soon as it is read: a bad field leaves the ones before it changed.
    View.x1 = ParseNumber(Edit13->text().toStdString());
    View.x2 = ParseNumber(Edit14->text().toStdString());
    View.y1 = ParseNumber(Edit15->text().toStdString());
    View.y2 = ParseNumber(Edit16->text().toStdString());
}

void TForm1::Coefficienti1Click() {
    // The dialog's fields hold three maps: a figure of another count is edited in the editor's table.
    if (MapCount != 3) return Editorgrafico1Click();
    if (coefficients_) coefficients_->exec();
}

void TForm1::Info1Click() {
    if (info_) info_->exec();
}

void TForm1::Salvaimmagine1Click() {
    if (SavePictureDialog1->exec() != QDialog::Accepted) return;
    const QStringList chosen = SavePictureDialog1->selectedFiles();
    if (chosen.isEmpty()) return;
    SavePictureDialog1->selectFile(chosen.first());
    // Never a pipe, which would keep the window waiting for a reader.
    picture_.Save(chosen.first(), SaveTarget::RegularFile);
}

void TForm1::Colore1Click() {
    // A colour picked and then cancelled is forgotten: the dialog opens on the one last confirmed.
    ColorDialog->setCurrentColor(confirmedColour_);
    if (ColorDialog->exec() != QDialog::Accepted) return;
    confirmedColour_ = ColorDialog->selectedColor();
    PointColor = FromRgb(confirmedColour_.rgb());
}

void TForm1::Esci1Click() { close(); }

namespace {

// One window of each kind, kept for the whole run: choosing its item again brings it to the front.
void ShowOnce(QWidget*& window, const std::function<QWidget*()>& maker) {
    if (!window && maker) window = maker();
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void TForm1::Editorgrafico1Click() { ShowOnce(editor_, editorMaker_); }

void TForm1::Vistadettagliata1Click() { ShowOnce(detail_, detailMaker_); }

void TForm1::Animazione1Click() {
    ShowOnce(animation_, [this]() -> QWidget* { return new TAnimation(Session, this); });
}

void TForm1::Guida1Click() {
    ShowOnce(help_, [this]() -> QWidget* { return new TFigureHelp(this); });
}

void TForm1::FormClose() { QCoreApplication::quit(); }

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_) return;
    centred_ = true;
    CentreOnScreen(this);
}
