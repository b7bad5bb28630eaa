#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <memory>

namespace {

// The locale the messages follow, as gettext finds it.
QString MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return QString::fromLocal8Bit(value);
    return QStringLiteral("C");
}

// As gettext: the C and POSIX locales get the untranslated texts whatever LANGUAGE says; else the
// first language in the user's list with a translation wins, and Italian, the sources' own, needs
// none.
std::unique_ptr<QTranslator> LoadTranslation() {
    const QString messages = MessagesLocale();
    if (messages == QLatin1String("C") || messages.startsWith(QLatin1String("C.")) || messages == QLatin1String("POSIX"))
        return nullptr;
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::Italian || language.language() == QLocale::C) return nullptr;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(language, QStringLiteral("tavrel"), QStringLiteral("_"), QStringLiteral(":/translations")))
            return translator;
    }
    return nullptr;
}

QTranslator* Translator() {
    static const std::unique_ptr<QTranslator> translator = LoadTranslation();
    return translator.get();
}

}  // namespace

void InstallTranslation() {
    if (QTranslator* translator = Translator(); translator != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::installTranslator(translator);
}

QString Translated(const char* context, const char* text) {
    if (const QTranslator* translator = Translator()) {
        QString translated = translator->translate(context, text);
        if (!translated.isEmpty()) return translated;
    }
    return QString::fromUtf8(text);
}

bool SpeaksEnglish() { return Translator() != nullptr; }
