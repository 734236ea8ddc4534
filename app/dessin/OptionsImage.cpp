/*
 * Turns a plane and a scene into a picture: a bitmap, a vector document or a painting on a given
 * painter. The options act first on the plane, whose size, grid and look they settle, then on the
 * scene's colours and dashes, and last on the page layout, which reads the bounds of the prepared
 * plane. TPlanImage runs these steps in that order in its constructor and keeps the results. The
 * first refusal becomes a French message, and from then on its output methods give nothing. The
 * scene itself is drawn each time the plane paints.
 */
#include "app/dessin/OptionsImage.h"

#include "app/dessin/Libelles.h"
#include "app/dessin/PlanFenetre.h"
#include "app/modele/Modele.h"
#include "engine/Entier.h"
#include "plane/NaloSPC.h"
#include "platform/Regional.h"
#include "platform/Typographie.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr double MmParCm = 10.0;
constexpr double TailleMaxMm = 5000.0; // a side of a vector page
const QColor NoirFiche(0, 0, 0);
const QColor GrilleFiche(0xA0, 0xA0, 0xA0);

// Compares element by element, so two patterns with the same values count as one wherever they are
// stored.
bool MemesTirets(TTirets a, TTirets b) {
    return std::ranges::equal(a, b);
}

} // namespace

// Ecran leaves the switch to reach the last return, so a value outside the enumeration also gives
// "ecran". StyleNomme reads names back through this function, which keeps the two in step.
const char* NomStyle(TStyleImage Style) {
    switch (Style) {
    case TStyleImage::Classe:
        return "classe";
    case TStyleImage::Fiche:
        return "fiche";
    case TStyleImage::Ecran:
        break;
    }
    return "ecran";
}

QString LibelleStyle(TStyleImage Style) {
    switch (Style) {
    case TStyleImage::Classe:
        return QStringLiteral("classe");
    case TStyleImage::Fiche:
        return QStringLiteral("fiche");
    case TStyleImage::Ecran:
        break;
    }
    return QStringLiteral("comme \u00E0 l\u2019\u00E9cran");
}

std::optional<TStyleImage> StyleNomme(std::string_view Nom) {
    // A new style must be added to this list to be recognised. The match is exact: "Fiche" with a
    // capital gives nothing.
    for (const TStyleImage style : {TStyleImage::Ecran, TStyleImage::Classe, TStyleImage::Fiche}) {
        if (Nom == NomStyle(style)) {
            return style;
        }
    }
    return std::nullopt;
}

std::optional<QSizeF> TailleEchelleMm(const TNaloPlan& Plan, const TOptionsImage& Options) {
    if (!Options.AEchelle()) {
        return std::nullopt;
    }
    // With bounds -11.25 to 11.25 and -9 to 9, EchelleX = 0.5 and no EchelleY, this gives 22.5 ·
    // 0.5 · 10 = 112.5 mm by 18 · 1 · 10 = 180 mm.
    return QSizeF((Plan.Xmax() - Plan.Xmin()) * Options.EchelleX.value_or(1.0) * MmParCm,
                  (Plan.Ymax() - Plan.Ymin()) * Options.EchelleY.value_or(1.0) * MmParCm);
}

std::optional<QString> PreparePlanImage(TNaloPlan& Plan, const TOptionsImage& Options) {
    if (const std::optional<QSizeF> mm = TailleEchelleMm(Plan, Options)) {
        // Written as what is accepted, so that a NaN side fails too. The limits, 1 mm and 5000 mm,
        // are the 0.1 cm and 500 cm of the message below and must change with it.
        const auto valide = [](double Cote) { return Cote >= 1.0 && Cote <= TailleMaxMm; };
        if (!valide(mm->width()) || !valide(mm->height())) {
            // Every number of the message with the same decimal separator.
            const auto cm = [](double Valeur) {
                return QString::number(Valeur, 'f', 1)
                    .replace(QLatin1Char('.'), QChar::fromLatin1(SeparateurDecimal()));
            };
            return QString::fromUtf8(
                       "\xC3\xA9"
                       "chelle impossible\xE2\x80\xAF: le rep\xC3\xA8re mesurerait "
                       "%1 \xC3\x97 %2 cm (de %3 cm \xC3\xA0 500 cm par c\xC3\xB4t\xC3\xA9)")
                .arg(cm(mm->width() / MmParCm), cm(mm->height() / MmParCm), cm(0.1));
        }
        // The frame is read before the resize and applied again after it. The mode becomes
        // Quelconque because the orthonormal modes derive bounds from the pixel scale, which would
        // lose the requested window and allow no different scale on each axis.
        TRepere r = RepereDe(Plan);
        const QSize pixels(std::max(1, ArrondiBorne<int>(mm->width() * UnitesParMm)),
                           std::max(1, ArrondiBorne<int>(mm->height() * UnitesParMm)));
        r.Repere = TModeRepere::Quelconque;
        Plan.resize(pixels);
        // A plane that accepts the frame but ends up with other bounds is refused as well: the
        // physical size was computed from these exact bounds. On refusal the plane has already
        // been resized.
        if (!AppliqueRepere(Plan, r) || Plan.Xmin() != r.Xmin || Plan.Xmax() != r.Xmax ||
            Plan.Ymin() != r.Ymin || Plan.Ymax() != r.Ymax) {
            return QString::fromUtf8("fen\xC3\xAAtre trop petite ou trop grande pour cette "
                                     "\xC3\xA9"
                                     "chelle");
        }
    }
    if (!Options.Grille && Plan.GrilleStyle() != TNaloPlan::GrilleRien) {
        Plan.SetGrilleStyle(TNaloPlan::GrilleRien);
    }
    if (Options.Style == TStyleImage::Classe) {
        Plan.SetModeClasse(true);
    } else if (Options.Style == TStyleImage::Fiche) {
        // The classroom's white, with black axes and labels at the plane's own size.
        Plan.SetModeClasse(false);
        // The font is read with the classroom mode off, then put back once it is on, so that the
        // labels keep the plane's own size. Reading it after the switch would defeat this.
        const QFont police = Plan.font();
        Plan.SetModeClasse(true);
        Plan.SetFont(police);
        // The pen is copied and only its colour changed, so the other settings of the axes stay as
        // they were.
        TPen axes = Plan.CrayonAxes();
        axes.SetColor(NoirFiche);
        Plan.SetCrayonAxes(axes);
        Plan.SetGrilleCouleur(GrilleFiche);
    }
    return std::nullopt;
}

void StyleScene(TScene& Scene, TStyleImage Style) {
    if (Style == TStyleImage::Ecran) {
        return;
    }
    // Kept before the look is replaced: the old look tells whether the colours were already
    // darkened, and a second pass would darken them again.
    const TApparence avant = Scene.Apparence;
    Scene.Apparence = Style == TStyleImage::Fiche ? ApparenceFiche() : ApparenceClasse();
    if (avant.Classe) {
        // Already darkened for the white background.
    } else {
        const auto assombrie = [](const QColor& c) {
            const TCouleur d = AssombriePourLeBlanc(TCouleur{static_cast<std::uint8_t>(c.red()),
                                                             static_cast<std::uint8_t>(c.green()),
                                                             static_cast<std::uint8_t>(c.blue())});
            return QColor(d.R, d.G, d.B);
        };
        for (TCourbeScene& courbe : Scene.Courbes) {
            courbe.Couleur = assombrie(courbe.Couleur);
        }
        Scene.CouleurMarques = assombrie(Scene.CouleurMarques);
        Scene.CouleurIntersections = assombrie(Scene.CouleurIntersections);
    }
    if (Style != TStyleImage::Fiche) {
        return;
    }
    // Every curve its own pattern: a repeated one takes the first pattern no curve has.
    std::vector<TTirets> pris;
    // Curves are taken in order and pris holds the patterns of those already passed. With patterns
    // A, A, B and B the first free one, the second curve takes B, and the third, now a repeat,
    // looks for another. When every pattern is taken, a curve keeps its own.
    for (TCourbeScene& courbe : Scene.Courbes) {
        const auto deja = [&pris](TTirets t) {
            return std::ranges::any_of(pris, [t](TTirets p) { return MemesTirets(p, t); });
        };
        if (deja(courbe.Tirets)) {
            for (int k = 0; k < NombreTraits; ++k) {
                const TTirets libre = TiretsDuTrait(static_cast<TTrait>(k));
                if (!deja(libre)) {
                    courbe.Tirets = libre;
                    break;
                }
            }
        }
        pris.push_back(courbe.Tirets);
    }
}

QStringList LegendeImage(const TModele& Modele, TServiceEtudes& Service) {
    QStringList lignes;
    for (const TFonction& fonction : Modele.Fonctions()) {
        if (fonction.Visible && fonction.Compilee) {
            lignes << QStringLiteral("%1(x) = %2")
                          .arg(QChar::fromLatin1(fonction.Nom))
                          .arg(QString::fromStdString(fonction.Saisie).trimmed());
        }
    }
    // The lines for xM and f(xM) are written even when no function is shown.
    const char nom = Modele.FonctionM().Nom;
    const TLibellesPeinture libelles = LibellesM(Service.ValeursM(), Modele.Xm(), nom);
    // xM as its box writes it, with the labels' separator.
    std::string xm = Modele.TexteXm();
    std::replace(xm.begin(), xm.end(), '.', SeparateurDecimal());
    lignes << QStringLiteral("xM = ") + QString::fromStdString(xm);
    lignes << QString::fromStdString(libelles.FxM);
    // The derivative text is also filled when M cannot be placed, so the tangent setting is tested
    // too; without it a bare caption would appear with no tangent asked for.
    if (Modele.Tangente() && libelles.Derivee) {
        lignes << QString::fromStdString(*libelles.Derivee);
    }
    if (!libelles.Equation.empty()) {
        lignes << QStringLiteral("T\u202F: ") + QString::fromStdString(libelles.Equation);
    }
    // Shown to the reader: the French spaces, as the window's labels have them.
    for (QString& ligne : lignes) {
        // Done last, over whole lines, so that the formulas get the same spacing as the labels.
        ligne = QString::fromStdString(EspacesFines(ligne.toStdString()));
    }
    return lignes;
}

TMiseEnPage MiseEnPageImage(const TNaloPlan& Plan, const TOptionsImage& Options,
                            const QStringList& Legende, const QString& Titre) {
    TMiseEnPage page;
    page.TailleMm = TailleEchelleMm(Plan, Options);
    if (Options.Legende) {
        page.Legende = Legende;
    }
    page.Titre = Titre;
    return page;
}

QImage ImagePage(TNaloPlan& Plan, const TMiseEnPage& MiseEnPage, const TOptionsImage& Options,
                 int MaxPixels) {
    const QSizeF mm = TaillePageMm(Plan, MiseEnPage);
    // Without a scale the page's units are its pixels, whatever the resolution written.
    const double pixelsParMm = MiseEnPage.TailleMm ? Options.Dpi / MmParPouce : UnitesParMm;
    // At a scale and 96 per inch, a page side of 225 mm gives 225 / 25.4 · 96 = 850.39, hence 850
    // pixels.
    const double largeur = std::round(mm.width() * pixelsParMm);
    const double hauteur = std::round(mm.height() * pixelsParMm);
    // The negated form also rejects NaN, and the test comes before the conversions to int below,
    // which need values in range.
    if (!(largeur >= 1.0 && hauteur >= 1.0 && largeur <= MaxPixels && hauteur <= MaxPixels)) {
        return {};
    }
    // Image files count dots per metre: 96 per inch is 3779.5, written as 3780.
    const int pointsParMetre = ArrondiBorne<int>(Options.Dpi / MmParPouce * 1000.0);
    if (!MiseEnPage.TailleMm && MiseEnPage.Legende.isEmpty()) {
        // The bitmap is read only after Compose has redrawn it. With neither scale nor caption it
        // is the whole picture, and no page is painted.
        Plan.Compose();
        QImage image = Plan.Bitmap();
        image.setDotsPerMeterX(pointsParMetre);
        image.setDotsPerMeterY(pointsParMetre);
        return image;
    }
    QImage image(static_cast<int>(largeur), static_cast<int>(hauteur), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the page is whitened before anything is painted.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the resolution is set and the image returned.
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setRenderHint(QPainter::TextAntialiasing);
        if (!MiseEnPage.TailleMm) {
            // At its own pixels the plane keeps the window's exact raster drawing.
            Plan.Compose();
            peintre.drawImage(QRectF(0, 0, Plan.width(), Plan.height()), Plan.Bitmap());
            PeinsLegende(peintre, QSizeF(Plan.width(), Plan.height()), MiseEnPage);
        } else {
            PeinsPagePlan(peintre, QRectF(0, 0, largeur, hauteur), Plan, MiseEnPage);
        }
    }
    image.setDotsPerMeterX(pointsParMetre);
    image.setDotsPerMeterY(pointsParMetre);
    return image;
}

TPlanImage::TPlanImage(const TRepere& Repere, bool Classe, QSize Taille, TScene Scene,
                       const QStringList& Legende, const QString& Titre,
                       const TOptionsImage& Options)
    : FPlan(std::make_unique<TNaloPlan>()), FScene(std::move(Scene)), FOptions(Options) {
    TNaloPlan& plan = *FPlan;
    // The settings are meant for a plane of the designed size, so they are applied before the
    // resize to Taille, and the session's frame after it.
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(Taille);
    if (!AppliqueRepere(plan, Repere)) {
        FErreur = QString::fromUtf8("le rep\xC3\xA8re ne tient pas dans un rep\xC3\xA8re de "
                                    "cette taille");
    }
    // Set before the preparation, which may switch the look again for the style. A refused frame
    // skips the preparation, so its message is kept.
    plan.SetModeClasse(Classe);
    if (FErreur.isEmpty()) {
        FErreur = PreparePlanImage(plan, FOptions).value_or(QString());
    }
    StyleScene(FScene, FOptions.Style);
    // The slot captures this and reads the members at each painting, so the object must stay where
    // it is; copying is deleted.
    QObject::connect(&plan, &TNaloPlan::OnPaint, [this] { DessineScene(*FPlan, FScene); });
    // Built after the preparation, since the physical size is computed from the plane's final
    // bounds.
    FMiseEnPage = MiseEnPageImage(plan, FOptions, Legende, Titre);
}

// Defined here, where TNaloPlan is a complete type, as the unique_ptr needs in order to delete it.
TPlanImage::~TPlanImage() = default;

QSizeF TPlanImage::TaillePageMm() const {
    // The :: picks the free function; without it the member's own name would hide it.
    return ::TaillePageMm(*FPlan, FMiseEnPage);
}

QImage TPlanImage::Image(int MaxPixels) {
    // The null image covers both a failed preparation and a side beyond MaxPixels.
    return FErreur.isEmpty() ? ImagePage(*FPlan, FMiseEnPage, FOptions, MaxPixels) : QImage();
}

QByteArray TPlanImage::Document(TFormatVectoriel Format) {
    return FErreur.isEmpty() ? DocumentPlan(*FPlan, Format, FMiseEnPage) : QByteArray();
}

void TPlanImage::Peins(QPainter& Peintre, const QRectF& Page) {
    if (FErreur.isEmpty()) {
        PeinsPagePlan(Peintre, Page, *FPlan, FMiseEnPage);
    }
}
