// The language the programs speak: English when the user's settings ask for it, Italian (the
// texts as written in the sources) otherwise.
#pragma once

#include <QString>

// Chooses the translation by the system's language settings, once, and installs it into the
// application when one exists (call again once it does: the texts answered before need none).
void InstallTranslation();

// A text in the chosen language; usable before the application exists (the programs' --help).
QString Translated(const char* context, const char* text);

// Whether the user's settings choose English (for the programs' own checks and the tests).
bool SpeaksEnglish();
