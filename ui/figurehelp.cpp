/*
 * Builds the manual's window: looks for the folder with the first page, loads that page as
 * Markdown into a text browser, or shows a plain explanation when it is not found. The search runs
 * once per window, in the constructor.
 */
#include "figurehelp.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// A folder counts only if it holds FirstPage as a file; the installed place is tried first and
// wins when both exist. For a program in /opt/x/bin that is /opt/x/share/help/en/tavrel/manual,
// then /opt/x/bin/share/help/en/tavrel/manual.
QString TFigureHelp::ManualFolder() {
    const QString place = QStringLiteral("share/help/en/tavrel/manual");
    const QDir program(QCoreApplication::applicationDirPath());
    // Installed: bin/../share; built: the build folder, which holds the programs and tests/.
    for (const QString& folder : {program.filePath(QStringLiteral("../") + place), program.filePath(place)})
        if (QFileInfo(folder + QLatin1Char('/') + QLatin1String(FirstPage)).isFile()) return QDir::cleanPath(folder);
    return {};
}

TFigureHelp::TFigureHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Guida"));
    setWindowTitle(tr("Guida agli strumenti della figura"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("Testo"));
    // Links to the web open in the browser; the manual's own pages open here.
    Text->setOpenExternalLinks(true);
    const QString folder = ManualFolder();
    if (folder.isEmpty())
        Text->setPlainText(tr("Il manuale non si trova: lo si cerca in share/help/en/tavrel/manual accanto alla cartella di %1.")
                               .arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
    else
        Text->setSource(QUrl::fromLocalFile(folder + QLatin1Char('/') + QLatin1String(FirstPage)), QTextDocument::MarkdownResource);
    layout->addWidget(Text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Chiudi"));
    // Close has the reject role, so its click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(640, 560);
}
