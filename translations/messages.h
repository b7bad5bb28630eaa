// Messages from the layers without Qt (model/, files/, random/, tavrel-render's command line) in
// the user's language. Those layers write Italian; here each message is matched against the
// Italian templates they build from, the template is translated and the values put back in.
#pragma once

#include <QString>

// The message as the user's language writes it; Italian, and anything no template matches, as it
// is. Values that are messages themselves (a reason after a file's name) are translated too.
QString TranslatedMessage(const QString& italian);
