#include "app/fenetre/Demarrage.h"

#include "app/Programme.h"

#include "platform/Affichage.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <vector>

std::optional<std::string> AbsenceAffichage(int argc, char** argv) {
    const std::optional<std::string> raison =
        AffichageInjoignable(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!raison) {
        return std::nullopt;
    }
    return "kormalix\xE2\x80\xAF: aucun affichage graphique n'est disponible (" + *raison +
           "). Lancez Kormalix depuis une session graphique, ou utilisez ses modes sans "
           "fen\xC3\xAAtre (kormalix --help).";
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
