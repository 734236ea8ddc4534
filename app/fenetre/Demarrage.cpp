#include "app/fenetre/Demarrage.h"

#include "app/Programme.h"

#include "platform/Regional.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <string_view>

namespace {

bool Defini(const char* variable) {
    const char* valeur = std::getenv(variable);
    return valeur != nullptr && *valeur != '\0';
}

} // namespace

std::optional<std::string> AbsenceAffichage() {
    const char* plateforme = std::getenv("QT_QPA_PLATFORM");
    const std::string_view nom = plateforme != nullptr ? plateforme : "";
    // Other platforms (offscreen, vnc, eglfs...) need no display server.
    const bool x11 = nom.empty() || nom.starts_with("xcb");
    const bool wayland = nom.starts_with("wayland");
    if ((!x11 && !wayland) || Defini("DISPLAY") || Defini("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    return std::string("kormalix : aucun affichage graphique n'est disponible (ni DISPLAY ni "
                       "WAYLAND_DISPLAY n'est d\xC3\xA9"
                       "fini). Lancez Kormalix depuis une "
                       "session graphique, ou utilisez ses modes sans fen\xC3\xAAtre "
                       "(kormalix --help).");
}

void PrepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("kormalix"));
    QApplication::setOrganizationDomain(QStringLiteral("kormalix.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(IdentifiantBureau));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/kormalix.xpm")));

    // Qt's standard texts (context menus of the edit boxes, dialog buttons) in French.
    auto* traduction = new QTranslator(&application);
    if (traduction->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(traduction);
    }

    // Read once, at start-up.
    SeparateurDecimal();
}
