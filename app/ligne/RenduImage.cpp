/*
 * Turns an export request into a picture of the plane, or into the session alone, with no window
 * shown. Each entry point goes through Prepare, which merges the options into the session, loads
 * the model, settles the frame on the plane and leaves refusals as messages in the result.
 * RendRepere then builds a scene, hooks its drawing to the plane's paint signal and produces
 * either a bitmap or a vector document. ExporteImage picks the format from the path, calls
 * RendRepere, tests the messages before writing, and prints the labels last. The plane, model and
 * scene are local to one call, so nothing carries over between requests.
 */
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

#include <algorithm>
#include <cmath>

#include <ostream>
#include <string>

namespace {

// The session of Demande: the file's or the first start's, with what the options override.
TSeance SeanceAvecOptions(const TDemandeImage& Demande) {
    TSeance seance = Demande.Seance.value_or(TSeance{});
    if (Demande.Formule) {
        // The formula goes to the first function of the list, so the session must hold at least
        // one here; RefusSeance runs later.
        seance.Fonctions.front().Saisie = Utf8(*Demande.Formule);
    }
    // A name already in the session keeps its colour and stroke and changes its text alone; an
    // unknown name is appended with defaults. A repeated name finds the entry just added, so g=x
    // then g=2*x leaves one g, with 2*x.
    for (const auto& fonction : Demande.Fonctions) {
        const char nom = fonction.first;
        const QString& formule = fonction.second;
        const auto meme = std::find_if(seance.Fonctions.begin(), seance.Fonctions.end(),
                                       [nom](const TSeanceFonction& f) { return f.Nom == nom; });
        if (meme != seance.Fonctions.end()) {
            meme->Saisie = Utf8(formule);
        } else {
            seance.Fonctions.push_back(
                {nom, Utf8(formule), CouleurParDefaut(nom), TraitParDefaut(nom), true});
        }
    }
    for (const TParametre& parametre : Demande.Parametres.Parametres()) {
        DonneParametre(seance.Parametres, parametre);
    }
    // The option can switch the tangent on but not off: false leaves the session's own choice. The
    // classroom look below works the same way.
    if (Demande.Tangente) {
        seance.Tangente = true;
    }
    if (Demande.Classe || Demande.Options.Style == TStyleImage::Classe) {
        seance.Classe = true;
    }
    if (Demande.SurM) {
        seance.FonctionM = *Demande.SurM;
    }
    return seance;
}

// The session's frame on the plane, then the mode, bounds, scale, steps, grid and axes of
// Demande; the reason when the window cannot be taken.
QString RegleFenetre(TNaloPlan& plan, const TRepere& repereSeance, const TDemandeImage& Demande) {
    if (RepereDe(plan) != repereSeance && !AppliqueRepere(plan, repereSeance)) {
        return QString::fromUtf8("le rep\xC3\xA8re de la s\xC3\xA9"
                                 "ance ne tient pas dans un rep\xC3\xA8re de cette taille");
    }
    // Read back from the plane after the session's frame is on it, so bounds that were not given
    // come from what this plane size really shows.
    const TRepere avant = RepereDe(plan);
    TRepere r = avant;
    const bool bornes = Demande.Xmin || Demande.Xmax || Demande.Ymin || Demande.Ymax;
    // An explicit mode wins over the switch to free bounds, even when bounds are given too.
    if (Demande.Mode) {
        r.Repere = *Demande.Mode;
    } else if (bornes) {
        r.Repere = TModeRepere::Quelconque;
    }
    if (bornes) {
        r.Xmin = Demande.Xmin.value_or(r.Xmin);
        r.Xmax = Demande.Xmax.value_or(r.Xmax);
        r.Ymin = Demande.Ymin.value_or(r.Ymin);
        r.Ymax = Demande.Ymax.value_or(r.Ymax);
        // With Xmin = 20 over a frame ending at 5, Xmax becomes max(5, 21) = 21; otherwise the
        // test below would refuse a corner that is acceptable in this mode.
        if (r.Repere == TModeRepere::Ortho) {
            // Xmax and Ymax follow the scale: only the corner has to be below them.
            r.Xmax = std::max(r.Xmax, r.Xmin + 1);
            r.Ymax = std::max(r.Ymax, r.Ymin + 1);
        }
        // The negated comparisons also refuse NaN bounds, which `>=` would let through.
        if (!(r.Xmin < r.Xmax) || !(r.Ymin < r.Ymax)) {
            return QString::fromUtf8(
                       "fen\xC3\xAAtre incorrecte\xE2\x80\xAF: il faut xmin < xmax et "
                       "ymin < ymax (ici [%1\xE2\x80\xAF; %2] \xC3\x97 "
                       "[%3\xE2\x80\xAF; %4])")
                .arg(r.Xmin)
                .arg(r.Xmax)
                .arg(r.Ymin)
                .arg(r.Ymax);
        }
    }
    r.PixelsPourX = Demande.Unite.value_or(r.PixelsPourX);
    r.PasGradu = Demande.PasGradu.value_or(r.PasGradu);
    if (Demande.PasGraduY) {
        r.PasGraduY = *Demande.PasGraduY;
    }
    r.Grille = Demande.Grille.value_or(r.Grille);
    r.Axes = Demande.Axes.value_or(r.Axes);
    // Nothing was overridden, so the session's frame already on the plane stands and is not
    // applied again.
    if (r == avant) {
        return {};
    }
    // An extent the plane cannot divide into its pixels is left unapplied, and said so.
    const bool fenetre = r.Repere == TModeRepere::Quelconque;
    const bool coin = r.Repere == TModeRepere::Ortho;
    // Validity is tested first, so an invalid frame never reaches the plane. The bounds are then
    // read back to detect an extent that was not taken: all four in the free mode, the lower-left
    // corner alone in the orthonormal one, none in other modes.
    if (!RepereValide(r) || !AppliqueRepere(plan, r) ||
        ((fenetre || coin) && plan.Xmin() != r.Xmin) ||
        ((fenetre || coin) && plan.Ymin() != r.Ymin) || (fenetre && plan.Xmax() != r.Xmax) ||
        (fenetre && plan.Ymax() != r.Ymax)) {
        return QString::fromUtf8("fen\xC3\xAAtre trop petite ou trop grande pour le rep\xC3\xA8re");
    }
    return {};
}

// The window's plane and session model in the state of Demande; Rendu's messages say what could
// not be taken.
void Prepare(const TDemandeImage& Demande, TNaloPlan& plan, TModele& modele, TRenduRepere& rendu) {
    // The plane is configured at the window's size and resized afterwards, so RegleNaloPlan1 sees
    // the same dimensions whatever Taille is.
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(Demande.Taille);
    const TSeance seance = SeanceAvecOptions(Demande);
    // On refusal the model keeps its initial contents and the result's session stays default, so
    // callers must look at MessageSeance before using anything else.
    if (const std::optional<std::string> refus = RefusSeance(seance)) {
        rendu.MessageSeance = QString::fromStdString(*refus);
        return;
    }
    modele.PrendSeance(seance);
    // A formula that fails does not stop the preparation; the first failure is kept and the caller
    // decides what it means.
    for (const TFonction& fonction : modele.Fonctions()) {
        if (!fonction.Resultat.Reussie()) {
            rendu.MessageFormule =
                QString::fromStdString(TexteErreurLigneDeCommande(fonction.Resultat));
            break;
        }
    }
    rendu.MessageRepere = RegleFenetre(plan, seance.Repere, Demande);
    // The model takes the frame the plane ended up with, not the one requested, so the session
    // saved below matches the plane.
    modele.SetRepere(RepereDe(plan));
    plan.SetModeClasse(modele.Classe());
    if (Demande.TexteXm) {
        modele.SetTexteXm(Utf8(*Demande.TexteXm));
    }
    rendu.Seance = SeanceDe(modele);
}

} // namespace

TRenduRepere SeanceDemandee(const TDemandeImage& Demande) {
    TNaloPlan plan;
    TModele modele;
    TRenduRepere rendu;
    // Without painting, the image, document and labels stay empty, and the limits tested by
    // PreparePlanImage are not checked.
    Prepare(Demande, plan, modele, rendu);
    return rendu;
}

TRenduRepere RendRepere(const TDemandeImage& Demande, std::optional<TFormatVectoriel> Vectoriel) {
    // The window's plane and session model in the state of Demande, the plane painted once.
    TNaloPlan plan;
    TModele modele;
    TRenduRepere rendu;
    Prepare(Demande, plan, modele, rendu);
    TOptionsImage options = Demande.Options;
    options.Pixels = Demande.Taille;
    // The classroom flag replaces the screen style only; another style chosen in the options is
    // kept.
    if (Demande.Classe && options.Style == TStyleImage::Ecran) {
        options.Style = TStyleImage::Classe;
    }
    // A refusal here joins MessageRepere, which also prevents the drawing further down.
    if (rendu.MessageSeance.isEmpty() && rendu.MessageRepere.isEmpty()) {
        if (const std::optional<QString> refus = PreparePlanImage(plan, options)) {
            rendu.MessageRepere = *refus;
        }
    }
    TServiceEtudes service(modele);
    TScene scene = SceneDe(modele, service);
    // Styling comes before the intersections are added, so it does not pass over them; swapping
    // the two calls would change that.
    StyleScene(scene, options.Style);
    AjouteIntersections(scene, modele, service);
    // The slot holds the plane and scene by reference and must be connected before the page is
    // produced, as painting is what draws the scene.
    QObject::connect(&plan, &TNaloPlan::OnPaint, [&plan, &scene] { DessineScene(plan, scene); });
    const TMiseEnPage page = MiseEnPageImage(plan, options, LegendeImage(modele, service),
                                             QString::fromUtf8("Kormalix\xE2\x80\xAF: f(x) = ") +
                                                 QString::fromStdString(modele.F().Saisie));
    if (!rendu.MessageRepere.isEmpty()) {
        // Nothing is drawn from a plane that could not be prepared.
    } else if (Vectoriel) {
        rendu.Document = DocumentPlan(plan, *Vectoriel, page);
    } else {
        rendu.Image = ImagePage(plan, page, options, TailleImageMax);
        // A null image is taken to mean that a side exceeds the limit, and is reported as a frame
        // refusal.
        if (rendu.Image.isNull()) {
            rendu.MessageRepere =
                QString::fromUtf8(
                    "image trop grande\xE2\x80\xAF: plus de %1 pixels de c\xC3\xB4t\xC3\xA9 "
                    "\xC3\xA0 %2 ppp")
                    .arg(TailleImageMax)
                    .arg(options.Dpi);
        }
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
    // The original bytes come first because a path that is not valid UTF-8 may not survive the
    // trip through QString.
    return Demande.CheminOctets.empty() ? QFile::encodeName(Demande.Fichier).toStdString()
                                        : Demande.CheminOctets;
}

int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    const std::string chemin = CheminEnOctets(Demande);
    const std::optional<const char*> format = FormatImageDuChemin(chemin);
    // Tested before rendering, so an unknown extension costs no drawing and touches no file.
    if (!format) {
        Erreurs << "kormalix\xE2\x80\xAF: " << MessageFormatInconnu << '\n';
        return 1;
    }
    const std::optional<TFormatVectoriel> vectoriel = FormatVectoriel(*format);
    const TRenduRepere rendu = RendRepere(Demande, vectoriel);
    // The order of these tests sets the exit status: a request with both a refused window and a
    // bad formula returns 1, and 2 means the formula alone failed.
    if (!rendu.MessageSeance.isEmpty()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(rendu.MessageSeance) << '\n';
        return 1;
    }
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
    // An empty document gives a reason without calling EcritFichier, so an existing file is not
    // overwritten with nothing.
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
    // The flush above brings buffered write errors out before this test. The image is already
    // written by then, so status 1 can come with a complete file.
    if (!libelles) {
        Erreurs << "kormalix\xE2\x80\xAF: \xC3\xA9"
                   "criture des libell\xC3\xA9s impossible.\n";
        return 1;
    }
    return 0;
}
