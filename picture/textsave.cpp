/*
 * Writes through QSaveFile, which fills a temporary file and puts it in the target's place at
 * commit(), so a failure before that leaves the old file as it was.
 */
#include "textsave.h"

#include <QSaveFile>

#include <stdexcept>

void SaveTextFile(const QString& fileName, const std::string& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Impossibile creare il file " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.commit())
        throw std::runtime_error("Errore di scrittura nel file " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
}
