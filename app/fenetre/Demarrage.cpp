/*
 * Two steps of start-up: a display check that works on the raw command line and returns a message
 * instead of printing it, and the set-up of an existing QApplication. The set-up stacks two
 * translators, Qt's own French file and a small built-in table that fills its gaps.
 */
#include "app/fenetre/Demarrage.h"

#include "app/Programme.h"

#include "platform/Affichage.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The texts of Qt's own file dialog that its French translation lacks (the "Type" column).
class TTextesFichiersManquants : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No translation file is loaded here, so the base class would report itself as empty although
    // the table has texts.
    bool isEmpty() const override { return false; }
    QString translate(const char* Contexte, const char* Texte, const char* /*Precision*/,
                      int /*Nombre*/) const override {
        // A null string means "not translated here": Qt then asks the next translator, and in the
        // end keeps the source text.
        if (Contexte == nullptr || Texte == nullptr ||
            std::strcmp(Contexte, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        const struct {
            const char* Anglais;
            const char* Francais;
        } textes[] = {{"Folder", "Dossier"}, {"File", "Fichier"},       {"%1 File", "Fichier %1"},
                      {"Drive", "Lecteur"},  {"Shortcut", "Raccourci"}, {"Alias", "Alias"},
                      {"Unknown", "Inconnu"}};
        for (const auto& t : textes) {
            if (std::strcmp(Texte, t.Anglais) == 0) {
                return QString::fromUtf8(t.Francais);
            }
        }
        return {};
    }
};

} // namespace

std::optional<std::string> AbsenceAffichage(int argc, char** argv) {
    // Skips the program's name; with argc at 0 the range is empty instead of starting past its
    // end.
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
    // Qt asks the translator installed last first, so this table comes before qtbase_fr. The
    // application is the parent because installTranslator takes no ownership.
    QApplication::installTranslator(new TTextesFichiersManquants(&application));

    // Read once, at start-up.
    SeparateurDecimal();
}
