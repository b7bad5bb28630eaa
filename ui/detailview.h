// Figura > Vista dettagliata: the figure drawn live by the random algorithm at a view of its own,
// zoomed and panned with the mouse and the keys, coloured three ways, exported at any size.
#pragma once

#include "chaosview.h"
#include "figurechange.h"

#include <QMainWindow>

class FigureSession;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;

// The weights the renderer is given.
enum class WeightChoice { Area, Equal, File };

// The weights of `settings` by `choice`. "Dal file": the file's weights when the settings carry
// them, the area rule otherwise.
std::vector<double> WeightsFor(const FigureSettings& settings, WeightChoice choice);

// The detailed view's export choices for a PNG, as tavrel-render's --transparent and --bits 16.
struct ExportFormat {
    bool transparent = false;  // alpha 0 where nothing was drawn
    bool deep = false;         // 16 bits a channel
};

class TDetailView : public QMainWindow {
    Q_OBJECT

public:
    TDetailView(FigureSession* session, QWidget* parent);

    ChaosView* View;
    QLabel* Status;
    // The plane's x and y under the mouse, a section of the status line of its own.
    QLabel* Coordinates;
    QMenu* Vista1;
    QAction* Ingrandisci1;
    QAction* Riduci1;
    QAction* Vistaintera1;
    QAction* Indietro1;
    QAction* Avanti1;
    QAction* Usaquestavista1;
    QAction* Esportaimmagine1;
    QAction* Chiudi1;
    QMenu* Colore1;
    QAction* Unico1;
    QAction* Pertrasformazione1;
    QAction* Densita1;
    QAction* Tavolozza1;
    QAction* Tonoetavolozza1;
    QAction* Bianco1;
    QAction* Nero1;
    QMenu* Pesi1;
    QAction* Proporzionali1;
    QAction* Uguali1;
    QAction* Dalfile1;

    // The commands; they throw on error, and the menu runs them guarded.
    void UseThisView();
    void ExportImage();
    // Renders the view at `size` with a progress dialog and saves it to `fileName` (PNG or BMP by
    // the name; a BMP stays opaque, 8 bits a channel). Returns false, writing nothing, when the
    // user cancels.
    bool ExportTo(const QString& fileName, QSize size, ExportFormat format = {});
    // The size the export asks for: the window's, or `width` wide with the window's aspect.
    QSize ExportSize(int width) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildKeys();
    void ShowSettings(const FigureSettings& settings);
    void ShowFrame(const ChaosFrame& frame);
    WeightChoice Weights() const;
    ChaosColors ChosenColors() const;
    bool AskExportSize(QSize& size, ExportFormat& format);
    // The Colore dialog: tone, palette and sub-pixels, each change shown at once.
    void ShowColourDialog();
    // The menus' choices as the last run left them, and kept at each change.
    void RestoreChoices();
    void SaveChoices() const;

    FigureSession* session_;
    FigureSettings settings_;
    QActionGroup* weights_;
    QDialog* colourDialog_ = nullptr;
    ChaosColors look_;  // the dialog's part of the colours
    bool placed_ = false;
};
