#include "app/modele/Reglages.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<QSettings> Ouvre() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kormalix"), QStringLiteral("kormalix"));
}

std::optional<double> Reel(const QSettings& S, const QString& Cle) {
    bool Lu = false;
    const double v = S.value(Cle).toString().toDouble(&Lu);
    if (!Lu || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<int> Entier(const QSettings& S, const QString& Cle) {
    bool Lu = false;
    const int v = S.value(Cle).toString().toInt(&Lu);
    if (!Lu) {
        return std::nullopt;
    }
    return v;
}

std::optional<bool> Booleen(const QSettings& S, const QString& Cle) {
    const QString Texte = S.value(Cle).toString();
    if (Texte == QLatin1String("true")) {
        return true;
    }
    if (Texte == QLatin1String("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<TRepereReglages> LitRepere(const QSettings& S) {
    const auto Mode = Entier(S, QStringLiteral("repere/mode"));
    const auto Grille = Entier(S, QStringLiteral("repere/grille"));
    const auto Axes = Entier(S, QStringLiteral("repere/axes"));
    const auto Xmin = Reel(S, QStringLiteral("repere/xmin"));
    const auto Xmax = Reel(S, QStringLiteral("repere/xmax"));
    const auto Ymin = Reel(S, QStringLiteral("repere/ymin"));
    const auto Ymax = Reel(S, QStringLiteral("repere/ymax"));
    const auto Echelle = Reel(S, QStringLiteral("repere/pixelsPourX"));
    const auto Pas = Reel(S, QStringLiteral("repere/pasGradu"));
    if (!Mode || !Grille || !Axes || !Xmin || !Xmax || !Ymin || !Ymax || !Echelle || !Pas ||
        *Mode < 0 || *Mode > 2 || *Grille < 0 || *Grille > 2 || *Axes < 0 || *Axes > 3) {
        return std::nullopt;
    }
    TRepereReglages R;
    R.Repere = static_cast<TNaloPlan::TOptionRepere>(*Mode);
    R.Grille = static_cast<TNaloPlan::TOptionGrille>(*Grille);
    R.Axes = static_cast<TNaloPlan::TOptionAxes>(*Axes);
    R.Xmin = *Xmin;
    R.Xmax = *Xmax;
    R.Ymin = *Ymin;
    R.Ymax = *Ymax;
    R.PixelsPourX = *Echelle;
    R.PasGradu = *Pas;
    if (S.contains(QStringLiteral("repere/pasGraduY"))) {
        R.PasGraduY = Reel(S, QStringLiteral("repere/pasGraduY"));
        if (!R.PasGraduY) {
            return std::nullopt;
        }
    }
    if (!RepereValide(R)) {
        return std::nullopt;
    }
    return R;
}

QString Texte(double v) {
    return QString::number(v, 'g', 17);
}

} // namespace

TRepereReglages RepereInitial() {
    TRepereReglages R;
    R.Repere = TNaloPlan::RepereOrthoCentre;
    R.Xmin = -11.25;
    R.Xmax = 11.25;
    R.Ymin = -9;
    R.Ymax = 9;
    R.PixelsPourX = TNaloPlan::EchelleInitiale;
    R.PasGradu = 2;
    R.Grille = TNaloPlan::GrilleRien;
    R.Axes = TNaloPlan::AxeXY;
    return R;
}

TRepereReglages RepereDe(const TNaloPlan& Plan) {
    TRepereReglages R;
    R.Repere = Plan.Repere();
    R.Xmin = Plan.Xmin();
    R.Xmax = Plan.Xmax();
    R.Ymin = Plan.Ymin();
    R.Ymax = Plan.Ymax();
    R.PixelsPourX = Plan.PixelsPourX();
    R.PasGradu = Plan.PasGradu();
    if (Plan.PasGraduYPropre()) {
        R.PasGraduY = Plan.PasGraduY();
    }
    R.Grille = Plan.GrilleStyle();
    R.Axes = Plan.Axes();
    return R;
}

bool RepereValide(const TRepereReglages& R) {
    const auto Fini = [](double v) { return std::isfinite(v); };
    return R.Repere <= TNaloPlan::RepereOrthoCentre && R.Grille <= TNaloPlan::GrilleTrame &&
           R.Axes <= TNaloPlan::AxeXY && Fini(R.Xmin) && Fini(R.Xmax) && Fini(R.Ymin) &&
           Fini(R.Ymax) && R.Xmin < R.Xmax && R.Ymin < R.Ymax && Fini(R.Xmax - R.Xmin) &&
           Fini(R.Ymax - R.Ymin) && Fini(R.PixelsPourX) && R.PixelsPourX > 0.0 &&
           Fini(R.PasGradu) && R.PasGradu >= 0.0 &&
           (!R.PasGraduY || (Fini(*R.PasGraduY) && *R.PasGraduY >= 0.0));
}

bool AppliqueRepere(TNaloPlan& Plan, const TRepereReglages& R) {
    const TRepereReglages Avant = RepereDe(Plan);
    Plan.SetRepere(R.Repere);
    // In the orthonormal modes the bounds are checked by the same setters, then the scale sets
    // the rest (Xmax and Ymax in RepereOrtho, the whole window in RepereOrthoCentre).
    if (!Plan.AppliqueFenetre(R.Xmin, R.Xmax, R.Ymin, R.Ymax)) {
        Plan.SetRepere(Avant.Repere);
        return false;
    }
    if (R.Repere != TNaloPlan::RepereQcq) {
        Plan.SetPixelsPourX(R.PixelsPourX);
    }
    Plan.SetPasGradu(R.PasGradu);
    Plan.SetPasGraduY(R.PasGraduY.value_or(-1.0));
    Plan.SetGrilleStyle(R.Grille);
    Plan.SetAxes(R.Axes);
    return true;
}

QString FichierReglages() {
    return Ouvre()->fileName();
}

// The saved parameters, each checked by the list as the window would add it.
static std::optional<std::vector<TParametre>> LitParametres(QSettings& S) {
    if (!S.childGroups().contains(QStringLiteral("parametres"))) {
        return std::nullopt;
    }
    TListeParametres liste;
    const int nombre = S.beginReadArray(QStringLiteral("parametres"));
    for (int i = 0; i < nombre; ++i) {
        S.setArrayIndex(i);
        const QString nom = S.value(QStringLiteral("nom")).toString();
        const std::optional<double> valeur = Reel(S, QStringLiteral("valeur"));
        const std::optional<double> min = Reel(S, QStringLiteral("min"));
        const std::optional<double> max = Reel(S, QStringLiteral("max"));
        const std::optional<double> pas = Reel(S, QStringLiteral("pas"));
        if (nom.size() != 1 || nom[0].unicode() > 0x7F || !valeur || !min || !max || !pas) {
            continue;
        }
        const char lettre = static_cast<char>(nom[0].toUpper().unicode());
        if (liste.Ajoute(lettre, *valeur) != TRefusParametre::Aucun) {
            continue;
        }
        if (liste.SetBornes(lettre, *min, *max) != TRefusParametre::Aucun ||
            liste.SetPas(lettre, *pas) != TRefusParametre::Aucun) {
            liste.Retire(lettre);
            continue;
        }
        liste.SetValeur(lettre, *valeur);
    }
    S.endArray();
    return liste.Parametres();
}

TReglages LitReglages() {
    TReglages R;
    const auto S = Ouvre();
    if (S->status() != QSettings::NoError) {
        return R; // damaged file: the program starts as if nothing were saved
    }
    if (S->contains(QStringLiteral("fenetre/geometrie"))) {
        const QVariant v = S->value(QStringLiteral("fenetre/geometrie"));
        if (v.canConvert<QByteArray>()) {
            R.Geometrie = v.toByteArray();
        }
    }
    if (S->contains(QStringLiteral("fenetre/formule"))) {
        R.Formule = S->value(QStringLiteral("fenetre/formule")).toString();
    }
    if (S->contains(QStringLiteral("fenetre/xM"))) {
        R.TexteXm = S->value(QStringLiteral("fenetre/xM")).toString();
    }
    R.Tangente = Booleen(*S, QStringLiteral("fenetre/tangente"));
    R.ModeClasse = Booleen(*S, QStringLiteral("affichage/classe"));
    R.Coordonnees = Booleen(*S, QStringLiteral("affichage/coordonnees"));
    R.Repere = LitRepere(*S);
    if (S->contains(QStringLiteral("fenetre/g"))) {
        R.FormuleG = S->value(QStringLiteral("fenetre/g")).toString();
    }
    R.Parametres = LitParametres(*S);
    return R;
}

void EcritReglages(const TReglages& R) {
    const auto S = Ouvre();
    S->clear();
    if (R.Geometrie) {
        S->setValue(QStringLiteral("fenetre/geometrie"), *R.Geometrie);
    }
    if (R.Formule) {
        S->setValue(QStringLiteral("fenetre/formule"), *R.Formule);
    }
    if (R.TexteXm) {
        S->setValue(QStringLiteral("fenetre/xM"), *R.TexteXm);
    }
    const auto Ecrit = [&S](const QString& Cle, const std::optional<bool>& v) {
        if (v) {
            S->setValue(Cle, *v ? QStringLiteral("true") : QStringLiteral("false"));
        }
    };
    Ecrit(QStringLiteral("fenetre/tangente"), R.Tangente);
    Ecrit(QStringLiteral("affichage/classe"), R.ModeClasse);
    Ecrit(QStringLiteral("affichage/coordonnees"), R.Coordonnees);
    if (R.Repere) {
        const TRepereReglages& P = *R.Repere;
        S->setValue(QStringLiteral("repere/mode"), int{P.Repere});
        S->setValue(QStringLiteral("repere/xmin"), Texte(P.Xmin));
        S->setValue(QStringLiteral("repere/xmax"), Texte(P.Xmax));
        S->setValue(QStringLiteral("repere/ymin"), Texte(P.Ymin));
        S->setValue(QStringLiteral("repere/ymax"), Texte(P.Ymax));
        S->setValue(QStringLiteral("repere/pixelsPourX"), Texte(P.PixelsPourX));
        S->setValue(QStringLiteral("repere/pasGradu"), Texte(P.PasGradu));
        if (P.PasGraduY) {
            S->setValue(QStringLiteral("repere/pasGraduY"), Texte(*P.PasGraduY));
        }
        S->setValue(QStringLiteral("repere/grille"), int{P.Grille});
        S->setValue(QStringLiteral("repere/axes"), int{P.Axes});
    }
    if (R.FormuleG) {
        S->setValue(QStringLiteral("fenetre/g"), *R.FormuleG);
    }
    if (R.Parametres) {
        S->beginWriteArray(QStringLiteral("parametres"), static_cast<int>(R.Parametres->size()));
        for (std::size_t i = 0; i < R.Parametres->size(); ++i) {
            const TParametre& p = (*R.Parametres)[i];
            S->setArrayIndex(static_cast<int>(i));
            S->setValue(QStringLiteral("nom"), QString(QChar(p.Nom)).toLower());
            S->setValue(QStringLiteral("valeur"), Texte(p.Valeur));
            S->setValue(QStringLiteral("min"), Texte(p.Minimum));
            S->setValue(QStringLiteral("max"), Texte(p.Maximum));
            S->setValue(QStringLiteral("pas"), Texte(p.Pas));
        }
        S->endArray();
    }
    S->sync();
}

void EffaceReglages() {
    const auto S = Ouvre();
    S->clear();
    S->sync();
}
