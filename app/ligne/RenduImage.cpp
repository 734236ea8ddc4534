#include "app/ligne/RenduImage.h"

#include "app/dessin/ImageVectorielle.h"
#include "app/dessin/Libelles.h"
#include "app/dessin/PlanFenetre.h"
#include "app/dessin/Scene.h"
#include "app/modele/Etudes.h"
#include "plane/NaloSPC.h"
#include "platform/EcritureFichier.h"
#include "platform/Utf8.h"

#include <QFile>

#include <ostream>
#include <string>

// The bounds and steps of Demande on the plane; the reason when the window cannot be taken.
static QString RegleFenetre(TNaloPlan& plan, const TDemandeImage& Demande) {
    if (Demande.Xmin || Demande.Xmax || Demande.Ymin || Demande.Ymax) {
        const double xmin = Demande.Xmin.value_or(plan.Xmin());
        const double xmax = Demande.Xmax.value_or(plan.Xmax());
        const double ymin = Demande.Ymin.value_or(plan.Ymin());
        const double ymax = Demande.Ymax.value_or(plan.Ymax());
        if (!(xmin < xmax) || !(ymin < ymax)) {
            return QString::fromUtf8(
                       "fen\xC3\xAAtre incorrecte\xE2\x80\xAF: il faut xmin < xmax et "
                       "ymin < ymax (ici [%1\xE2\x80\xAF; %2] \xC3\x97 [%3\xE2\x80\xAF; %4])")
                .arg(xmin)
                .arg(xmax)
                .arg(ymin)
                .arg(ymax);
        }
        plan.SetRepere(TNaloPlan::RepereQcq);
        // The order of the setters cannot refuse an ordered window; an extent the plane cannot
        // divide into its pixels is left unapplied, and said so.
        if (!plan.AppliqueFenetre(xmin, xmax, ymin, ymax) || plan.Xmin() != xmin ||
            plan.Xmax() != xmax || plan.Ymin() != ymin || plan.Ymax() != ymax) {
            return QString::fromUtf8(
                "fen\xC3\xAAtre trop petite ou trop grande pour le rep\xC3\xA8re");
        }
    }
    if (Demande.PasGradu) {
        plan.SetPasGradu(*Demande.PasGradu);
    }
    if (Demande.PasGraduY) {
        plan.SetPasGraduY(*Demande.PasGraduY);
    }
    return {};
}

TRenduRepere RendRepere(const TDemandeImage& Demande, std::optional<TFormatVectoriel> Vectoriel) {
    // The window's plane and session model in the state of Demande, the plane painted once.
    TNaloPlan plan;
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(Demande.Taille);
    TModele modele;
    modele.SetTangente(Demande.Tangente);
    TRenduRepere rendu;
    rendu.MessageRepere = RegleFenetre(plan, Demande);
    modele.SetRepere(RepereDe(plan));
    if (Demande.Classe) {
        plan.SetModeClasse(true);
        modele.SetClasse(true);
    }
    for (const TParametre& parametre : Demande.Parametres.Parametres()) {
        modele.AjouteParametre(parametre);
    }
    const auto retiens = [&rendu](const TResultatCompilation& resultat) {
        if (rendu.MessageFormule.isEmpty()) {
            rendu.MessageFormule = QString::fromStdString(resultat.Message);
        }
    };
    retiens(modele.Trace(modele.F().Id, Utf8(Demande.Formule)));
    for (const auto& [nom, formule] : Demande.Fonctions) {
        TIdFonction id = 0;
        const TRefusFonction refus = modele.AjouteFonction(Utf8(formule), nom, &id);
        if (refus != TRefusFonction::Aucun) {
            retiens({1, MessageRefusFonction(refus, nom), {0, 0}, {}, {}});
            continue;
        }
        retiens(modele.Fonction(id)->Resultat);
    }
    modele.SetTexteXm(Utf8(Demande.TexteXm));
    TServiceEtudes service(modele);
    TScene scene = SceneDe(modele, service);
    AjouteIntersections(scene, modele, service);
    QObject::connect(&plan, &TNaloPlan::OnPaint, [&plan, &scene] { DessineScene(plan, scene); });
    if (Vectoriel) {
        TMiseEnPage page;
        page.Titre = QString::fromUtf8("Kormalix\xE2\x80\xAF: f(x) = ") + Demande.Formule;
        rendu.Document = DocumentPlan(plan, *Vectoriel, page);
    } else {
        plan.Compose();
        rendu.Image = plan.Bitmap();
    }
    // A picture starts from the window's first state: the captions, until painted values.
    const TLibellesPeinture libelles =
        LibellesM(service.ValeursM(), modele.Xm(), modele.FonctionM().Nom);
    rendu.LibelleFxM = QString::fromStdString(libelles.FxM);
    rendu.LibelleDerivee = QString::fromStdString(libelles.Derivee.value_or(TexteDeriveeInitial));
    rendu.Equation = QString::fromStdString(libelles.Equation);
    return rendu;
}

static std::string CheminEnOctets(const TDemandeImage& Demande) {
    return Demande.CheminOctets.empty() ? QFile::encodeName(Demande.Fichier).toStdString()
                                        : Demande.CheminOctets;
}

int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    const std::string chemin = CheminEnOctets(Demande);
    const std::optional<const char*> format = FormatImageDuChemin(chemin);
    if (!format) {
        Erreurs << "kormalix\xE2\x80\xAF: " << MessageFormatInconnu << '\n';
        return 1;
    }
    const std::optional<TFormatVectoriel> vectoriel = FormatVectoriel(*format);
    const TRenduRepere rendu = RendRepere(Demande, vectoriel);
    if (!rendu.MessageRepere.isEmpty()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(rendu.MessageRepere) << '\n';
        return 1;
    }
    if (!rendu.MessageFormule.isEmpty()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(rendu.MessageFormule) << '\n';
        return 2;
    }
    // The encoder works in memory: a failing disk is reported here, never inside Qt's writer.
    const std::optional<std::string> raison =
        !vectoriel ? EcritImage(rendu.Image, chemin, *format)
        : rendu.Document.isEmpty()
            ? std::optional<std::string>("encodage de l'image impossible")
            : EcritFichier(chemin,
                           std::string_view(rendu.Document.constData(),
                                            static_cast<std::size_t>(rendu.Document.size())));
    if (raison) {
        Erreurs << "kormalix\xE2\x80\xAF: impossible d'\xC3\xA9"
                   "crire \xC2\xAB\xE2\x80\xAF"
                << Utf8(Demande.Fichier) << "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: " << *raison << '\n';
        return 1;
    }
    // With the image on the standard output, the labels go to the standard error.
    std::ostream& libelles = chemin == "-" ? Erreurs : Sortie;
    libelles << Utf8(rendu.LibelleFxM) << '\n' << Utf8(rendu.LibelleDerivee) << '\n';
    if (!rendu.Equation.isEmpty()) {
        libelles << "T : " << Utf8(rendu.Equation) << '\n';
    }
    libelles << std::flush;
    if (!libelles) {
        Erreurs << "kormalix\xE2\x80\xAF: \xC3\xA9"
                   "criture des libell\xC3\xA9s impossible.\n";
        return 1;
    }
    return 0;
}
