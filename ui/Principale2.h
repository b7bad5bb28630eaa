// The main window: the picture, the step counter, the view fields, the buttons and the menu.
#pragma once

#include "figure.h"
#include "picture.h"

#include <functional>

#include <QColor>
#include <QMainWindow>

class FigureSession;
class FigureTools;
class ImageView;
class QAction;
class QColorDialog;
class QDialog;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RecentFiles;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialogs are created after the window, as the application's own; the menu opens them.
    void SetDialogs(QDialog* coefficients, QDialog* info);

    // Commands. They throw on error; the menu and the buttons run them guarded.
    void BitBtn11Click();
    void Passosucc1Click();
    void Disegna2Click();
    void Disegna1Click();
    void Reset1Click();
    void BitBtn1Click();
    void Coefficienti1Click();
    void Info1Click();
    void Salvaimmagine1Click();
    void Colore1Click();
    void Esci1Click();
    void Editorgrafico1Click();
    void Vistadettagliata1Click();
    void Animazione1Click();
    void Guida1Click();

    // Counter to 0, view re-read from the fields, picture and grids cleared, initial square drawn;
    // a new view or new maps become one step to undo.
    void ResetFigure();

    Picture& ShownPicture() { return picture_; }

    // The route to the other windows and the Figura tools: the settings in force and the undo stack.
    FigureSession* Session;
    FigureTools* Tools;
    // Figura > Editor grafico makes the editor with this, once (main() says which window it is).
    void SetEditorMaker(std::function<QWidget*()> maker) { editorMaker_ = std::move(maker); }
    // Figura > Vista dettagliata, likewise.
    void SetDetailMaker(std::function<QWidget*()> maker) { detailMaker_ = std::move(maker); }

    // Runs a command as the menu runs the window's own: guarded, with the picture shown when it ends.
    void RunCommand(const std::function<void()>& command);
    // Opens a file as Figura > Apri trasformazioni does once it is chosen (the entry asked for when
    // several open), guarded: the command line, a drop and the recent files come this way.
    void OpenFile(const QString& fileName);
    RecentFiles* Recent;

    ImageView* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label7;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLineEdit* Edit16;
    QPushButton* BitBtn1;
    QPushButton* BitBtn11;
    QPushButton* BitBtn2;

    QMenu* Principale1;
    QAction* Coefficienti1;
    QAction* Esci1;
    QMenu* Foglia1;
    QAction* Passosucc1;
    QAction* Disegna2;
    QAction* Disegna1;
    QAction* Reset1;
    QMenu* Figura1;
    QAction* Editorgrafico1;
    QAction* Vistadettagliata1;
    QAction* Animazione1;
    QAction* Guida1;
    QAction* Adattalavista1;
    QMenu* Esempi1;
    QAction* Apritrasformazioni1;
    QAction* Salvatrasformazioni1;
    QAction* Salvacomeflame1;
    QMenu* Filerecenti1;
    QAction* Annulla1;
    QAction* Ripeti1;
    QMenu* Opzioni1;
    QAction* Salvaimmagine1;
    QAction* Assicartesiani1;
    QAction* Colore1;
    QAction* Info1;

    QFileDialog* SavePictureDialog1;
    QColorDialog* ColorDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildColumn(QWidget* client);
    void BuildMenus();
    void BuildDialogs();
    void ConnectCommands();
    void FormCreate();
    void FormClose();
    bool GridOverlay() const;
    void ReadView();
    void BuildSession();
    void ShowViewFields(const TViewWindow& view);
    void ShowCount(std::int32_t count);
    template <typename Handler>
    void Command(Handler handler);

    Picture picture_;
    QDialog* coefficients_ = nullptr;
    QDialog* info_ = nullptr;
    std::function<QWidget*()> editorMaker_;
    QWidget* editor_ = nullptr;
    std::function<QWidget*()> detailMaker_;
    QWidget* detail_ = nullptr;
    QWidget* help_ = nullptr;
    QWidget* animation_ = nullptr;
    QColor confirmedColour_ = Qt::black;
    bool centred_ = false;
    // The view the fields were last written from or read into: other changes leave them as typed.
    TViewWindow fieldsView_{};
};
