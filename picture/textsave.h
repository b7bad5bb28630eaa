// Writing a text file whole: the existing file is replaced only once the new text is complete,
// as a picture is saved.
#pragma once

#include <QString>

#include <string>

// Throws std::runtime_error "Impossibile creare il file <name>: <reason>" or
// "Errore di scrittura nel file <name>: <reason>".
void SaveTextFile(const QString& fileName, const std::string& bytes);
