/*
 * Builds a one-page PDF worksheet by measuring its texts and tables, fitting the plane into what
 * height remains, then painting each part where the layout put it. DisposeFiche is pure geometry,
 * and EchelleReduite turns the factor it finds into a scale that can be written in the caption.
 * FichePdf drives both: the caption's height must be known before a layout, and a reduced scale
 * changes the caption, so it repeats the two until the drawing fits or its tries run out. Text is
 * measured and painted by the same helper, with the same font and width, so the heights reserved
 * are the heights used.
 */
#include "app/dessin/Fiche.h"

#include "app/dessin/ImageVectorielle.h"
#include "app/dessin/Libelles.h"
#include "app/dessin/PlanFenetre.h"
#include "app/dessin/Scene.h"
#include "app/modele/Etudes.h"
#include "app/modele/FonctionCompilee.h"
#include "app/modele/Modele.h"
#include "plane/NaloSPC.h"
#include "platform/DocumentVectoriel.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr double UnitesParMmFiche = UnitesParPouce / MmParPouce;
constexpr double EcartMm = 5.0;             // between two parts of the page
constexpr double DessinMinMm = 60.0;        // the plane's height the tables leave at least
// Compared with the natural width only: on a content 180 mm wide, about 680 units, tables wider
// than about 1512 units are replaced by a remark.
constexpr double EchelleTableauxMin = 0.45; // the tables' smallest scale (their text 5 pt)
constexpr double MargeLegendeFiche = 8.0;   // the caption's own margin (units), as the picture's
constexpr int TailleTitre = 20;             // pixels
constexpr int TailleDerivee = 15;           // pixels

QFont PoliceTitre() {
    QFont Police;
    Police.setPixelSize(TailleTitre);
    Police.setBold(true);
    return Police;
}

QFont PoliceDerivee() {
    QFont Police;
    Police.setPixelSize(TailleDerivee);
    return Police;
}

// Texte in Police, each of its lines wrapped at Largeur on a word boundary, or anywhere in a word
// longer than the line (a formula); painted from Origine when Peintre is given. Returns the
// height.
double Paragraphes(QPainter* Peintre, const QFont& Police, const QString& Texte, double Largeur,
                   QPointF Origine = {}) {
    // Splitting an empty text still gives one empty line, which would reserve a line's height for
    // nothing.
    if (Texte.isEmpty()) {
        return 0.0;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0.0;
    // Every line of the text has its own layout, but y runs on across them, so all the layouts can
    // be drawn from the same Origine.
    for (const QString& ligne : Texte.split('\n')) {
        QTextLayout disposition(ligne, Police);
        disposition.setTextOption(option);
        disposition.beginLayout();
        for (QTextLine l = disposition.createLine(); l.isValid(); l = disposition.createLine()) {
            // The width comes first: it decides how much text the line takes, hence its height and
            // where the next line starts.
            l.setLineWidth(Largeur);
            l.setPosition(QPointF(0, y));
            y += l.height();
        }
        disposition.endLayout();
        if (Peintre != nullptr) {
            disposition.draw(Peintre, Origine);
        }
    }
    return y;
}

// Each line wrapped at Largeur as Paragraphes wraps it, one caption line a piece.
QStringList LignesCoupees(const QStringList& Lignes, const QFont& Police, double Largeur) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList coupees;
    for (const QString& ligne : Lignes) {
        // The caption is painted with one drawText per line, which does not wrap, so the breaks
        // found here are turned into separate strings.
        QTextLayout disposition(ligne, Police);
        disposition.setTextOption(option);
        disposition.beginLayout();
        for (QTextLine l = disposition.createLine(); l.isValid(); l = disposition.createLine()) {
            l.setLineWidth(Largeur);
            // The space on which a line was broken stays at its end; trimming removes it.
            coupees << ligne.mid(l.textStart(), l.textLength()).trimmed();
        }
        disposition.endLayout();
    }
    return coupees;
}

QString Centimetres(double Valeur, char Sep) {
    return QString::fromStdString(FormatFloat("0.##", Valeur, Sep)) + QStringLiteral(" cm");
}

} // namespace

// Widths are settled before heights: the tables are first scaled to the content's width, then
// their height at that scale is weighed against the plane's minimum, and the drawing area gets
// what is left. The gaps are counted even when the part beside them is empty.
TDispositionFiche DisposeFiche(QSizeF Dessin, double HauteurLegende, double HauteurTitre,
                               double HauteurDerivee, QSizeF TailleTableaux) {
    TDispositionFiche D;
    const double marge = MargeFicheMm * UnitesParMmFiche;
    const double ecart = EcartMm * UnitesParMmFiche;
    const QSizeF page = TailleFicheMm * UnitesParMmFiche;
    D.Contenu = QRectF(marge, marge, page.width() - 2 * marge, page.height() - 2 * marge);
    const double largeur = D.Contenu.width();
    D.EchelleTableaux = 1.0;
    if (TailleTableaux.width() > largeur) {
        D.EchelleTableaux = largeur / TailleTableaux.width();
    }
    // Everything but the drawing area, one part under the other with a gap between.
    const double fixe = HauteurTitre + ecart + HauteurLegende + ecart + HauteurDerivee + ecart;
    double tableaux = TailleTableaux.height() * D.EchelleTableaux;
    const double dessinMin = DessinMinMm * UnitesParMmFiche;
    if (tableaux > 0.0 && D.Contenu.height() - fixe - tableaux < dessinMin) {
        // Tall tables shrink too, so that the plane keeps a readable height.
        const double place = std::max(D.Contenu.height() - fixe - dessinMin, 0.0);
        // The factor is multiplied into the one found for the width. With a content about 1009
        // units high, 200 of fixed parts and 227 for the plane, 582 remain: tables 800 high shrink
        // by a further 0.73. The test for a positive height above also keeps this division
        // defined.
        D.EchelleTableaux *= place / tableaux;
        tableaux = place;
    }
    const double hauteurDessin = std::max(D.Contenu.height() - fixe - tableaux, 0.0);
    if (Dessin.width() > 0.0 && Dessin.height() > 0.0) {
        // One factor serves both directions, so the drawing keeps its proportions, and the 1.0
        // prevents enlargement. An empty drawing keeps the factor 1 and avoids a division by zero.
        D.Reduction = std::min({1.0, largeur / Dessin.width(), hauteurDessin / Dessin.height()});
    }
    const QSizeF dessin = Dessin * D.Reduction;
    double y = D.Contenu.top();
    D.Titre = QRectF(D.Contenu.left(), y, largeur, HauteurTitre);
    y += HauteurTitre + ecart;
    // The height includes the caption but the width is the drawing's alone; FichePdf works out the
    // painted rectangle again because a caption can be wider.
    D.Plan = QRectF(D.Contenu.left() + (largeur - dessin.width()) / 2, y, dessin.width(),
                    dessin.height() + HauteurLegende);
    y += D.Plan.height() + ecart;
    D.Derivee = QRectF(D.Contenu.left(), y, largeur, HauteurDerivee);
    y += HauteurDerivee + ecart;
    D.Tableaux = QRectF(D.Contenu.left(), y, TailleTableaux.width() * D.EchelleTableaux, tableaux);
    return D;
}

double EchelleReduite(double Demandee, double Reduction) {
    const double v = Demandee * Reduction;
    // The negated comparison also catches NaN; such values, like a zero scale, have no usable
    // logarithm and are returned unchanged.
    if (!(v > 0.0) || !std::isfinite(v)) {
        return v;
    }
    // Two significant digits: v = k · 10^e with k whole, 10 <= k < 100.
    const int e = static_cast<int>(std::floor(std::log10(v))) - 1;
    // For v = 0.8473, e is -2 and k is 84, giving 0.84. Rounding down keeps the drawing within its
    // room; the 1e-9 stops a quotient such as 89.99999999999999 from falling to 89.
    const double k = std::floor(v / std::pow(10.0, e) + 1e-9);
    // A negative power is applied by dividing by 10^-e, which a double holds exactly for small
    // exponents, so 84 / 100 gives the double nearest 0.84.
    return e < 0 ? k / std::pow(10.0, -e) : k * std::pow(10.0, e);
}

QString LigneEchelle(double EchelleX, double EchelleY, bool Reduite, double DemandeeX,
                     double DemandeeY, char Sep) {
    // Exact equality is enough here: equal scales reduced by the same factor go through the same
    // arithmetic and stay equal.
    const bool memes = EchelleX == EchelleY;
    QString ligne = Reduite ? QStringLiteral("Échelle réduite pour tenir dans la page\u202F: ")
                            : QStringLiteral("Échelle\u202F: ");
    ligne += QStringLiteral("1 unité = ") + Centimetres(EchelleX, Sep);
    if (!memes) {
        ligne += QStringLiteral(" en abscisse, ") + Centimetres(EchelleY, Sep) +
                 QStringLiteral(" en ordonnée");
    }
    if (Reduite) {
        // For 0.84 on both axes instead of 1, with a comma, the line ends "1 unité = 0,84 cm (1 cm
        // demandé)"; two different requested scales are both written out.
        ligne +=
            DemandeeX == DemandeeY
                ? QStringLiteral(" (") + Centimetres(DemandeeX, Sep) + QStringLiteral(" demandé)")
                : QStringLiteral(" (demandé\u202F: ") + Centimetres(DemandeeX, Sep) +
                      QStringLiteral(" et ") + Centimetres(DemandeeY, Sep) + ')';
    }
    return ligne;
}

// Either Document is filled, or it is empty and Message says why. The plane, the scene and the
// options are local copies, so reducing the scale changes neither the session nor the request.
TFiche FichePdf(const TModele& Modele, TServiceEtudes& Service, const TDemandeFiche& Demande,
                const TCalculTableauxFiche& Tableaux) {
    TFiche fiche;
    const char sep = SeparateurDecimal();
    const QSizeF page = TailleFicheMm * UnitesParMmFiche;
    const double largeur = page.width() - 2 * MargeFicheMm * UnitesParMmFiche;

    // The window's plane with the session's frame at the window's size.
    TNaloPlan plan;
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(Demande.TaillePlan);
    // The frame is set after the resize because its bounds are meant for a plane of TaillePlan
    // pixels; it is applied only when the plane does not already have it.
    if (RepereDe(plan) != Modele.Repere() && !AppliqueRepere(plan, Modele.Repere())) {
        fiche.Message = QStringLiteral("le repère de la séance ne tient pas dans la fiche");
        return fiche;
    }
    plan.SetModeClasse(Modele.Classe());

    // The texts around the plane.
    const TFonction& etudiee = Modele.Etudiee();
    const QString nom = QString(QChar::fromLatin1(etudiee.Nom));
    const QString titre =
        nom + QStringLiteral("(x) = ") + QString::fromStdString(etudiee.Saisie).trimmed();
    QStringList derivee;
    TTableauxFiche tableaux;
    // Without a compiled function the page still has its title and plane, but no derivative line,
    // study or tables.
    if (etudiee.Compilee) {
        const TFonctionCompilee& f = *etudiee.Compilee;
        const std::string texte = TexteDeriveeEcrite(f, sep);
        if (!texte.empty()) {
            derivee << nom + QStringLiteral("'(x) = ") + QString::fromStdString(texte);
        }
        const TPanneauEtude& panneau = Modele.Panneau();
        // Each bound falls back on its own: the request's, then the panel's interval, then the
        // frame's. A request giving only De therefore keeps the panel's or the frame's upper
        // bound.
        const double de =
            Demande.De.value_or(panneau.Intervalle ? panneau.Intervalle->De : Modele.Repere().Xmin);
        const double a =
            Demande.A.value_or(panneau.Intervalle ? panneau.Intervalle->A : Modele.Repere().Xmax);
        // A null study leaves both the tables and the remarks empty.
        if (const std::shared_ptr<const TEtude> etude = Service.Etude(etudiee.Id, de, a)) {
            tableaux = Tableaux(*etude, de, a, sep, etudiee.Nom);
        }
    }
    derivee << tableaux.Remarques;

    TOptionsImage options = Demande.Options;
    options.Legende = true;
    if (!options.AEchelle()) {
        options.EchelleX = 1.0;
        options.EchelleY = 1.0;
    }
    const double demandeeX = options.EchelleX.value_or(1.0);
    const double demandeeY = options.EchelleY.value_or(1.0);
    // Both scales hold a value from here on, which the dereferences in the reduction loop rely on.
    options.EchelleX = demandeeX;
    options.EchelleY = demandeeY;

    // The caption: the picture's lines and the scale, wrapped at the content's width.
    const QStringList lignesImage = LegendeImage(Modele, Service);
    QStringList legende;
    double hauteurLegende = 0.0;
    // Rewrites legende and hauteurLegende together, so it must run before each layout. The height
    // is that of a page with a 1 x 1 mm drawing less that 1 mm, which leaves just the caption's
    // lines and margins.
    const auto legendeAvec = [&](const QString& Echelle) {
        TMiseEnPage essai;
        legende = LignesCoupees(lignesImage + QStringList{Echelle}, essai.Police,
                                largeur - 2 * MargeLegendeFiche);
        essai.Legende = legende;
        essai.TailleMm = QSizeF(1.0, 1.0);
        hauteurLegende =
            (TaillePageMm(plan, essai).height() - essai.TailleMm->height()) * UnitesParMmFiche;
    };
    legendeAvec(LigneEchelle(demandeeX, demandeeY, false, demandeeX, demandeeY, sep));

    QSizeF tailleTableaux =
        tableaux.Tableaux.empty() ? QSizeF() : TailleTableaux(tableaux.Tableaux, PoliceTableaux());
    const double hauteurTitre = Paragraphes(nullptr, PoliceTitre(), titre, largeur);
    // This must be settled before the derivative's text is joined and measured, since the remark
    // adds to its height. Clearing the size as well as the tables frees their room for the plane.
    if (tailleTableaux.width() * EchelleTableauxMin > largeur) {
        // So many columns would print too small to be read: the worksheet says so instead.
        derivee << QStringLiteral("Tableaux de signes et de variations trop larges pour la page "
                                  "(%1 abscisses)\u202F: choisissez un intervalle plus court.")
                       .arg(tableaux.Tableaux.front().Abscisses.size());
        tableaux.Tableaux.clear();
        tailleTableaux = QSizeF();
    }
    const QString texteDerivee = derivee.join('\n');
    const double hauteurDerivee = Paragraphes(nullptr, PoliceDerivee(), texteDerivee, largeur);
    // Reads hauteurLegende by reference, so each call sees the caption last measured.
    const auto dispose = [&](const TOptionsImage& Options) {
        const std::optional<QSizeF> mm = TailleEchelleMm(plan, Options);
        return DisposeFiche(mm.value_or(QSizeF()) * UnitesParMmFiche, hauteurLegende, hauteurTitre,
                            hauteurDerivee, tailleTableaux);
    };
    TDispositionFiche disposition = dispose(options);
    // A reduced scale's longer line may take one more line of caption: reduced again then.
    for (int essai = 0; essai < 3 && disposition.Reduction < 1.0; ++essai) {
        fiche.Reduite = true;
        // The factor is relative to the current scale, not the requested one. A drawing 200 mm
        // wide at 1 cm on a content of 180 mm gives 0.9; at 0.9 cm it fits, and the next layout
        // ends the loop unless the longer caption took its room.
        options.EchelleX = EchelleReduite(*options.EchelleX, disposition.Reduction);
        options.EchelleY = EchelleReduite(*options.EchelleY, disposition.Reduction);
        legendeAvec(
            LigneEchelle(*options.EchelleX, *options.EchelleY, true, demandeeX, demandeeY, sep));
        disposition = dispose(options);
    }
    fiche.EchelleX = *options.EchelleX;
    fiche.EchelleY = *options.EchelleY;
    // Done once the scale is final, as the plane is prepared from these options; a refusal becomes
    // the message.
    if (const std::optional<QString> refus = PreparePlanImage(plan, options)) {
        fiche.Message = *refus;
        return fiche;
    }

    TScene scene = SceneDe(Modele, Service);
    StyleScene(scene, options.Style);
    AjouteIntersections(scene, Modele, Service);
    // The lambda holds references and runs when PeinsPagePlan composes the plane, so plan and
    // scene must live until the document is made.
    QObject::connect(&plan, &TNaloPlan::OnPaint, [&plan, &scene] { DessineScene(plan, scene); });
    const TMiseEnPage miseEnPage = MiseEnPageImage(plan, options, legende, titre);
    const QSizeF pagePlan = TaillePageMm(plan, miseEnPage) * UnitesParMmFiche;
    // PeinsPagePlan stretches its page to the rectangle received. Giving it the page's own size
    // keeps both factors at 1, so the texts keep their size and the scale stays as stated.
    const QRectF cadrePlan(disposition.Contenu.left() + (largeur - pagePlan.width()) / 2,
                           disposition.Plan.top(), pagePlan.width(), pagePlan.height());

    fiche.Document = DocumentVectoriel(
        TFormatVectoriel::Pdf, TailleFicheMm, QStringLiteral("Kormalix\u202F: fiche de ") + titre,
        [&](QPainter& Peintre, const QRectF& Page) {
            Peintre.fillRect(Page, Qt::white);
            Peintre.setPen(Qt::black);
            Paragraphes(&Peintre, PoliceTitre(), titre, largeur, disposition.Titre.topLeft());
            PeinsPagePlan(Peintre, cadrePlan, plan, miseEnPage);
            Peintre.setPen(Qt::black);
            Paragraphes(&Peintre, PoliceDerivee(), texteDerivee, largeur,
                        disposition.Derivee.topLeft());
            if (!tableaux.Tableaux.empty()) {
                Peintre.save();
                // Moving before scaling keeps the corner where the layout put it; in the other
                // order the offset would be scaled too.
                Peintre.translate(disposition.Tableaux.topLeft());
                Peintre.scale(disposition.EchelleTableaux, disposition.EchelleTableaux);
                DessineTableaux(Peintre, tableaux.Tableaux, PoliceTableaux());
                Peintre.restore();
            }
        });
    if (fiche.Document.isEmpty()) {
        fiche.Message = QStringLiteral("création du PDF impossible");
    }
    return fiche;
}
