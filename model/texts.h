// Texts of the layers without Qt that the programs show translated: the marker leaves the text as
// it is and only shows the translation tools (scripts/translations.sh) where it is; the windows
// and tavrel-render look it up by its context and Italian text.
#pragma once

#define TAVREL_TEXT(context, text) text
