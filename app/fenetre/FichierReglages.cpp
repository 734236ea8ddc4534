#include "app/fenetre/FichierReglages.h"

#include "app/modele/Ini.h"
#include "platform/EcritureFichier.h"
#include "systeme/Lecture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The file as the last reading found it, when it was damaged: the copy the next save makes.
struct TCopieEnAttente {
    QString Chemin; // the settings file it was read from
    std::string Octets;
};
std::optional<TCopieEnAttente>& CopieEnAttente() {
    static std::optional<TCopieEnAttente> copie;
    return copie;
}

// Writes Texte as the settings file, the copy of a damaged one first.
std::optional<std::string> Ecrit(const std::string& texte) {
    const QString fichier = FichierReglages();
    const QString dossier = QFileInfo(fichier).path();
    if (!QDir().mkpath(dossier)) {
        return "impossible de cr\xC3\xA9"
               "er le dossier \xC2\xAB\xE2\x80\xAF" +
               dossier.toStdString() + "\xE2\x80\xAF\xC2\xBB";
    }
    std::optional<TCopieEnAttente>& copie = CopieEnAttente();
    if (copie && copie->Chemin == fichier) {
        if (const std::optional<std::string> raison =
                EcritFichier(CheminSysteme(FichierReglagesAbime()), copie->Octets)) {
            return "copie de kormalix.ini ab\xC3\xAEm\xC3\xA9 impossible (" + *raison + ")";
        }
        copie.reset();
    }
    return EcritFichier(CheminSysteme(fichier), texte);
}

} // namespace

QString FichierReglages() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kormalix/kormalix.ini");
}

QString FichierReglagesAbime() {
    return FichierReglages() + QStringLiteral(".abime");
}

TReglages LitReglages(TBilanReglages* bilan) {
    TBilanReglages local;
    TBilanReglages& b = bilan != nullptr ? *bilan : local;
    const QString fichier = FichierReglages();
    const TLectureFichier lecture = LitFichier(CheminSysteme(fichier), TailleReglagesMax);
    if (lecture.Raison) {
        // Missing: a first start. Anything else but a regular file is refused, and saving over
        // it will be refused too, with its reason.
        b.Abime = QFileInfo::exists(fichier) || QFileInfo(fichier).isSymLink();
        return LitReglages(TFichierIni(), &b);
    }
    bool abime = lecture.TropGros;
    const TFichierIni ini = TFichierIni::Lit(lecture.Octets, abime);
    TReglages reglages = LitReglages(ini, &b);
    b.Abime = b.Abime || abime;
    if (b.Abime) {
        CopieEnAttente() = TCopieEnAttente{fichier, lecture.Octets};
    }
    return reglages;
}

std::optional<std::string> EcritReglages(const TReglages& reglages) {
    TFichierIni ini;
    EcritReglages(reglages, ini);
    return Ecrit(ini.Texte());
}

std::optional<std::string> EffaceReglages() {
    return Ecrit({});
}
