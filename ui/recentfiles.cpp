/*
 * Keeps a menu of recent files in step with the stored list. The constructor creates a fixed set
 * of actions once, and Refresh then only relabels, hides or disables them from the list in the
 * remembered store. Adding, removing and clearing change the store first and call Refresh
 * afterwards, so the menu holds no list of its own.
 */
#include "recentfiles.h"

#include "remembered.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentFiles::RecentFiles(QMenu* menu, std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), menu_(menu), open_(std::move(open)) {
    setObjectName(QStringLiteral("RecentFiles"));
    for (int place = 0; place < remembered::RecentCount; ++place) {
        auto* item = menu->addAction(QString());
        item->setObjectName(QStringLiteral("Recente%1").arg(place + 1));
        item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + place)));
        // The path is read from the item when it is triggered, so this one connection serves
        // whichever file Refresh last put in the place.
        connect(item, &QAction::triggered, this, [this, item] { open_(item->data().toString()); });
        Items << item;
    }
    Empty = menu->addAction(tr("(nessun file)"));
    Empty->setObjectName(QStringLiteral("NessunRecente"));
    Empty->setEnabled(false);
    menu->addSeparator();
    RemoveMissing = menu->addAction(tr("Rimuovi i file &mancanti"));
    RemoveMissing->setObjectName(QStringLiteral("RimuoviMancanti"));
    Clear = menu->addAction(tr("&Svuota l'elenco"));
    Clear->setObjectName(QStringLiteral("SvuotaRecenti"));
    connect(RemoveMissing, &QAction::triggered, this, [this] {
        QStringList missing;
        for (const QString& path : remembered::RecentFiles())
            if (!QFileInfo(path).isFile()) missing << path;
        // The paths come straight from the stored list, so they match its entries exactly.
        remembered::RemoveRecentFiles(missing);
        Refresh();
    });
    connect(Clear, &QAction::triggered, this, [this] {
        remembered::RemoveRecentFiles(remembered::RecentFiles());
        Refresh();
    });
    // A file may have gone since the list was last shown.
    connect(menu, &QMenu::aboutToShow, this, &RecentFiles::Refresh);
    // Refresh uses Empty, RemoveMissing and Clear, so it can run only once all three exist.
    Refresh();
}

void RecentFiles::Add(const QString& path) {
    remembered::AddRecentFile(path);
    Refresh();
}

void RecentFiles::Refresh() {
    const QStringList files = remembered::RecentFiles();
    bool missing = false;
    for (int place = 0; place < static_cast<int>(Items.size()); ++place) {
        QAction* item = Items[place];
        const bool shown = place < files.size();
        item->setVisible(shown);
        if (!shown) {
            // A place past the end of the list drops its old path, so no earlier file stays behind
            // it.
            item->setData(QString());
            item->setEnabled(false);
            continue;
        }
        const QString& path = files[place];
        const bool there = QFileInfo(path).isFile();
        missing = missing || !there;
        // "&1 felce.ifs"; the folder shows in the tooltip.
        QString name = QFileInfo(path).fileName();
        // A single & in a menu text marks the mnemonic letter; doubled, it shows as itself, so
        // "a&b.ifs" becomes "a&&b.ifs".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name goes in last, so a "%1" within a file name is not taken for a placeholder.
        item->setText(there ? QStringLiteral("&%1 %2").arg(place + 1).arg(name)
                            : tr("&%1 %2 (mancante)").arg(place + 1).arg(name));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        item->setData(path);
        item->setEnabled(there);
    }
    Empty->setVisible(files.isEmpty());
    // Enabled only if this pass found at least one listed file gone.
    RemoveMissing->setEnabled(missing);
    Clear->setEnabled(!files.isEmpty());
    menu_->setToolTipsVisible(true);
}
