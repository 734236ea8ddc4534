/*
 * Lays out and paints tables of signs and variations, and exports them as PNG or SVG bytes.
 * DisposeTableau measures the texts and fixes the place of the columns, rows and arrows; both the
 * size functions and DessineTableau start from it, so the size announced matches what is painted.
 * With N + 1 abscissas a row has 2N + 1 cells: even indices sit at an abscissa, odd ones on the
 * interval between two. Lengths are in units of 1/96 inch, and the image export scales the painter
 * for other resolutions.
 */
#include "app/dessin/DessinTableaux.h"

#include "engine/Entier.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Marge = 6;      // inside a cell
constexpr double EcartBarre = 4; // from a double bar to the text beside it
// Least width of an interval; a longer text in an interval cell widens them all.
constexpr double LargeurIntervalle = 56;
constexpr double LongueurPointe = 8; // arrowhead
// These marks are compared with the cells' text, so the grid must use exactly the same characters.
const QString Barre = QStringLiteral("||");
const QString Monte = QStringLiteral("↗");
const QString Descend = QStringLiteral("↘");
const QString Constant = QStringLiteral("→");

// A row shorter than 2N + 1 cells reads as blank at its end, and the index before the first cell
// is accepted too.
QString Cellule(const TLigneGrille& Ligne, int I) {
    return I >= 0 && I < Ligne.Cellules.size() ? Ligne.Cellules[I] : QString();
}

double HauteurLigne(const QFontMetricsF& Mesure) {
    return Mesure.height() + 2 * Marge;
}

// A variations row has one text line for each of the three levels a value can take.
double HauteurRangee(const TLigneGrille& Ligne, const QFontMetricsF& Mesure) {
    return Ligne.Genre == TGenreLigneGrille::Variations ? 3 * HauteurLigne(Mesure)
                                                        : HauteurLigne(Mesure);
}

// A cell at an abscissa of a variations row: the value, or the two limits beside the bar.
struct TValeurNoeud {
    QString Gauche;
    QString Droite;
    bool Barre = false;
};

// "2||5" gives 2 on the left, 5 on the right and a bar; "||" gives two empty sides; "3" gives 3 on
// both sides and no bar. The split is at the first bar.
TValeurNoeud LitNoeud(const QString& Texte) {
    const qsizetype Position = Texte.indexOf(Barre);
    if (Position < 0)
        return {Texte, Texte, false};
    return {Texte.left(Position), Texte.mid(Position + Barre.size()), true};
}

enum class TNiveau { Haut, Milieu, Bas };

// The height of each side of each value of a variations row, from the arrows beside it: a
// value an arrow climbs to is at the top, one it falls to at the bottom, the ends of a constant
// piece at the height of their neighbour.
struct TNiveaux {
    // One entry per abscissa; the two sides can differ only where there is a bar.
    std::vector<TNiveau> Gauche, Droite;
};

// Works in three passes: the arrows and bars first, then constant pieces from left to right, then
// those left over from right to left.
TNiveaux Niveaux(const TLigneGrille& Ligne, int N) {
    TNiveaux R{std::vector<TNiveau>(N + 1, TNiveau::Milieu),
               std::vector<TNiveau>(N + 1, TNiveau::Milieu)};
    // True once a value's height comes from an arrow or a bar, or is copied from such a value; the
    // constant passes leave it alone.
    std::vector<bool> Fixe(N + 1, false);
    for (int I = 0; I <= N; ++I) {
        // The first and last abscissas have no interval on their outer side: the empty text gives
        // Milieu, which leaves the choice to the other side.
        const QString AvantI = I > 0 ? Cellule(Ligne, 2 * I - 1) : QString();
        const QString ApresI = I < N ? Cellule(Ligne, 2 * I + 1) : QString();
        const TNiveau SelonAvant = AvantI == Monte     ? TNiveau::Haut
                                   : AvantI == Descend ? TNiveau::Bas
                                                       : TNiveau::Milieu;
        const TNiveau SelonApres = ApresI == Monte     ? TNiveau::Bas
                                   : ApresI == Descend ? TNiveau::Haut
                                                       : TNiveau::Milieu;
        // The limits on either side of a bar are independent, so each side follows its own arrow.
        if (LitNoeud(Cellule(Ligne, 2 * I)).Barre) {
            R.Gauche[I] = SelonAvant;
            R.Droite[I] = SelonApres;
            Fixe[I] = true;
            continue;
        }
        TNiveau Niveau = TNiveau::Milieu;
        // ↗ then ↘ agree on Haut, a maximum; ↗ then → takes Haut from the only arrow that decides;
        // ↗ then ↗ asks for Haut and Bas, and stays at Milieu.
        if (SelonAvant == SelonApres || SelonApres == TNiveau::Milieu)
            Niveau = SelonAvant;
        else if (SelonAvant == TNiveau::Milieu)
            Niveau = SelonApres;
        // Two arrows in the same direction (a flat point of a monotonic piece) meet half-way.
        R.Gauche[I] = R.Droite[I] = Niveau;
        Fixe[I] = SelonAvant != TNiveau::Milieu || SelonApres != TNiveau::Milieu;
    }
    // A constant piece keeps the height of the value it starts from, or ends at.
    for (int I = 1; I <= N; ++I)
        if (!Fixe[I] && Cellule(Ligne, 2 * I - 1) == Constant) {
            // Copying Fixe as well lets a height travel along several constant pieces. If the
            // neighbour has none yet, the value stays open for the next pass.
            R.Gauche[I] = R.Droite[I] = R.Droite[I - 1];
            Fixe[I] = Fixe[I - 1];
        }
    // Serves rows that begin with constant pieces: in → → ↗ the third value is at Bas, and going
    // backwards hands Bas to the second, then to the first. A row that is constant throughout
    // stays at Milieu.
    for (int I = N - 1; I >= 0; --I)
        if (!Fixe[I] && Cellule(Ligne, 2 * I + 1) == Constant)
            R.Gauche[I] = R.Droite[I] = R.Gauche[I + 1];
    return R;
}

// Gives the centre of the text, with Hauteur the height of one line: in a row from 0 to 90 with
// lines of 30, Haut is at 15, Milieu at 45 and Bas at 75.
double OrdonneeNiveau(TNiveau Niveau, const QRectF& Rangee, double Hauteur) {
    switch (Niveau) {
    case TNiveau::Haut:
        return Rangee.top() + Hauteur / 2;
    case TNiveau::Bas:
        return Rangee.bottom() - Hauteur / 2;
    case TNiveau::Milieu:
        break;
    }
    return Rangee.center().y();
}

// How far a value reaches from its abscissa, to the left and to the right.
struct TEtendue {
    double Gauche = 0, Droite = 0;
};

// Without a bar the text is centred and reaches half its width each way. With one, each limit
// starts EcartBarre from the bar: a limit 8 wide reaches 12.
TEtendue EtendueNoeud(const QString& Texte, const QFontMetricsF& Mesure) {
    const TValeurNoeud Noeud = LitNoeud(Texte);
    if (!Noeud.Barre) {
        const double Demi = Mesure.horizontalAdvance(Texte) / 2;
        return {Demi, Demi};
    }
    return {EcartBarre + Mesure.horizontalAdvance(Noeud.Gauche),
            EcartBarre + Mesure.horizontalAdvance(Noeud.Droite)};
}

// Replaces a lone hyphen by the true minus sign; a longer text such as "-3" is left as it is.
QString TexteAffiche(const QString& Cellule) {
    return Cellule == QStringLiteral("-") ? QStringLiteral("−") : Cellule;
}

void DessineBarreDouble(QPainter& Peintre, double X, const QRectF& Rangee) {
    Peintre.drawLine(QLineF(X - 1.5, Rangee.top(), X - 1.5, Rangee.bottom()));
    Peintre.drawLine(QLineF(X + 1.5, Rangee.top(), X + 1.5, Rangee.bottom()));
}

void DessineFleche(QPainter& Peintre, const QLineF& Fleche) {
    // Too short an arrow has no useful direction for its head.
    if (Fleche.length() < 1)
        return;
    Peintre.drawLine(Fleche);
    const double Angle = std::atan2(Fleche.dy(), Fleche.dx());
    const QPointF Pointe = Fleche.p2();
    // Half-angle of the head in radians, about 26 degrees: the two rear corners lie LongueurPointe
    // behind the tip, turned by this angle to either side of the shaft.
    constexpr double Ouverture = 0.45;
    QPainterPath Tete;
    Tete.moveTo(Pointe);
    Tete.lineTo(Pointe -
                LongueurPointe * QPointF(std::cos(Angle - Ouverture), std::sin(Angle - Ouverture)));
    Tete.lineTo(Pointe -
                LongueurPointe * QPointF(std::cos(Angle + Ouverture), std::sin(Angle + Ouverture)));
    Tete.closeSubpath();
    Peintre.fillPath(Tete, Peintre.pen().color());
}

// Paints one table from (0, 0); gives its height.
double DessineTableau(QPainter& Peintre, const TGrilleTableau& Grille, const QFont& Police) {
    const TDispositionTableau D = DisposeTableau(Grille, Police);
    const QFontMetricsF Mesure(Police);
    const double H = HauteurLigne(Mesure);
    const int N = static_cast<int>(Grille.Abscisses.size()) - 1;
    // Without an abscissa the layout has no rows, and D.Lignes[0] below would not exist.
    if (N < 0)
        return 0;
    Peintre.setFont(Police);
    const QPen Trait(Qt::black, 1);
    QPen Pointille(Qt::black, 1, Qt::DotLine);
    Peintre.setPen(Trait);
    Peintre.setBrush(Qt::NoBrush);

    if (!Grille.Titre.isEmpty()) {
        QFont Gras = Police;
        Gras.setBold(true);
        Peintre.setFont(Gras);
        Peintre.drawText(QRectF(0, 0, D.Taille.width(), D.HautTableau),
                         Qt::AlignLeft | Qt::AlignTop, Grille.Titre);
        // Back to the plain font, the one Mesure and the layout were computed with.
        Peintre.setFont(Police);
    }
    const QRectF Cadre(0, D.HautTableau, D.Taille.width(), D.Taille.height() - D.HautTableau);
    Peintre.drawRect(Cadre);
    Peintre.drawLine(QLineF(D.LargeurNoms, Cadre.top(), D.LargeurNoms, Cadre.bottom()));
    for (std::size_t R = 1; R < D.Lignes.size(); ++R)
        Peintre.drawLine(QLineF(0, D.Lignes[R].top(), Cadre.right(), D.Lignes[R].top()));

    auto TexteCentre = [&](double X, double Y, const QString& Texte) {
        // Two units of slack keep the rectangle wider than the measured text.
        const double L = Mesure.horizontalAdvance(Texte) + 2;
        Peintre.drawText(QRectF(X - L / 2, Y - H / 2, L, H), Qt::AlignCenter, Texte);
    };
    auto Nom = [&](const QRectF& Rangee, const QString& Texte) {
        Peintre.drawText(QRectF(0, Rangee.top(), D.LargeurNoms, Rangee.height()), Qt::AlignCenter,
                         Texte);
    };

    Nom(D.Lignes[0], QStringLiteral("x"));
    for (int I = 0; I <= N; ++I)
        TexteCentre(D.X[I], D.Lignes[0].center().y(), Grille.Abscisses[I]);

    for (std::size_t R = 0; R < Grille.Lignes.size(); ++R) {
        const TLigneGrille& Ligne = Grille.Lignes[R];
        // D.Lignes[0] is the row of abscissas, so row R of the grid is at R + 1.
        const QRectF Rangee = D.Lignes[R + 1];
        Nom(Rangee, Ligne.Nom);
        if (Ligne.Genre == TGenreLigneGrille::Signes) {
            for (int I = 0; I < 2 * N + 1; ++I) {
                const QString Texte = Cellule(Ligne, I);
                if (I % 2 == 1) {
                    // Centred between the two abscissas around the interval: cell 3 lies between
                    // D.X[1] and D.X[2].
                    TexteCentre((D.X[I / 2] + D.X[I / 2 + 1]) / 2, Rangee.center().y(),
                                TexteAffiche(Texte));
                    continue;
                }
                const double X = D.X[I / 2];
                if (Texte == Barre) {
                    DessineBarreDouble(Peintre, X, Rangee);
                } else if (!Texte.isEmpty()) {
                    // A zero sits on a dotted line through the row.
                    const double Demi = Mesure.height() / 2;
                    Peintre.setPen(Pointille);
                    // The dotted line stops above the text and starts again below it, so that it
                    // does not cross the zero.
                    Peintre.drawLine(QLineF(X, Rangee.top(), X, Rangee.center().y() - Demi));
                    Peintre.drawLine(QLineF(X, Rangee.center().y() + Demi, X, Rangee.bottom()));
                    Peintre.setPen(Trait);
                    TexteCentre(X, Rangee.center().y(), Texte);
                }
            }
            continue;
        }
        const TNiveaux Hauteurs = Niveaux(Ligne, N);
        for (int I = 0; I <= N; ++I) {
            const TValeurNoeud Noeud = LitNoeud(Cellule(Ligne, 2 * I));
            const double X = D.X[I];
            if (!Noeud.Barre) {
                // Without a bar both sides have the same text and level, so the left one serves
                // for the value.
                TexteCentre(X, OrdonneeNiveau(Hauteurs.Gauche[I], Rangee, H), Noeud.Gauche);
                continue;
            }
            DessineBarreDouble(Peintre, X, Rangee);
            const double LG = Mesure.horizontalAdvance(Noeud.Gauche);
            const double LD = Mesure.horizontalAdvance(Noeud.Droite);
            // Shifting the centre by half the text's width puts its near edge EcartBarre from the
            // bar.
            TexteCentre(X - EcartBarre - LG / 2, OrdonneeNiveau(Hauteurs.Gauche[I], Rangee, H),
                        Noeud.Gauche);
            TexteCentre(X + EcartBarre + LD / 2, OrdonneeNiveau(Hauteurs.Droite[I], Rangee, H),
                        Noeud.Droite);
        }
    }
    for (const QLineF& Fleche : D.Fleches)
        DessineFleche(Peintre, Fleche);
    return D.Taille.height();
}

} // namespace

QFont PoliceTableaux() {
    QFont Police(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text in proportion to the margins, which are in the same units,
    // whatever the device's resolution.
    Police.setPixelSize(15);
    return Police;
}

TDispositionTableau DisposeTableau(const TGrilleTableau& Grille, const QFont& Police) {
    const QFontMetricsF Mesure(Police);
    const double H = HauteurLigne(Mesure);
    TDispositionTableau D{};
    const int N = static_cast<int>(Grille.Abscisses.size()) - 1;
    // No abscissa: the layout stays empty with a zero size, which DessineTableau matches by
    // painting nothing.
    if (N < 0)
        return D;

    D.HautTableau = Grille.Titre.isEmpty() ? 0 : Mesure.height() + Marge;
    double Noms = Mesure.horizontalAdvance(QStringLiteral("x"));
    double Noeud = 0;
    double Intervalle = LargeurIntervalle;
    for (const QString& Abscisse : Grille.Abscisses)
        Noeud = std::max(Noeud, Mesure.horizontalAdvance(Abscisse));
    for (const TLigneGrille& Ligne : Grille.Lignes) {
        Noms = std::max(Noms, Mesure.horizontalAdvance(Ligne.Nom));
        for (int I = 0; I < 2 * N + 1; ++I) {
            const QString Texte = Cellule(Ligne, I);
            if (I % 2 == 1) {
                Intervalle = std::max(Intervalle, Mesure.horizontalAdvance(Texte) + 2 * Marge);
                continue;
            }
            const TEtendue E = EtendueNoeud(Texte, Mesure);
            // The column is centred on its abscissa, so the wider side counts twice: reaches of 12
            // and 30 need 60.
            Noeud = std::max(Noeud, 2 * std::max(E.Gauche, E.Droite));
        }
    }
    Noeud += 2 * Marge;
    D.LargeurNoms = Noms + 4 * Marge;
    // The columns repeat every Noeud + Intervalle: names 40 wide, values 30 and intervals 56 give
    // abscissas at 55, 141 and 227. The width for N = 2 is then 40 + 90 + 112 = 242, half a value
    // column past the last one.
    for (int I = 0; I <= N; ++I)
        D.X.push_back(D.LargeurNoms + Noeud / 2 + I * (Noeud + Intervalle));
    const double Largeur = D.LargeurNoms + (N + 1) * Noeud + N * Intervalle;

    double Y = D.HautTableau;
    D.Lignes.emplace_back(0, Y, Largeur, H);
    Y += H;
    for (const TLigneGrille& Ligne : Grille.Lignes) {
        const QRectF Rangee(0, Y, Largeur, HauteurRangee(Ligne, Mesure));
        D.Lignes.push_back(Rangee);
        Y += Rangee.height();
        if (Ligne.Genre != TGenreLigneGrille::Variations)
            continue;
        const TNiveaux Hauteurs = Niveaux(Ligne, N);
        for (int I = 0; I < N; ++I) {
            const QString Fleche = Cellule(Ligne, 2 * I + 1);
            // An interval that is blank or holds other text gets no arrow.
            if (Fleche != Monte && Fleche != Descend && Fleche != Constant)
                continue;
            const TEtendue De = EtendueNoeud(Cellule(Ligne, 2 * I), Mesure);
            const TEtendue A = EtendueNoeud(Cellule(Ligne, 2 * I + 2), Mesure);
            // Goes from the right side of one value to the left side of the next, a margin away
            // from each. As Noeud covers the widest value plus two margins, the arrow spans at
            // least Intervalle across.
            D.Fleches.emplace_back(
                D.X[I] + De.Droite + Marge, OrdonneeNiveau(Hauteurs.Droite[I], Rangee, H),
                D.X[I + 1] - A.Gauche - Marge, OrdonneeNiveau(Hauteurs.Gauche[I + 1], Rangee, H));
        }
    }
    D.Taille = QSizeF(Largeur, Y);
    return D;
}

QSizeF TailleTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police) {
    double Largeur = 0, Hauteur = 0;
    for (const TGrilleTableau& Grille : Grilles) {
        const QSizeF Taille = DisposeTableau(Grille, Police).Taille;
        Largeur = std::max(Largeur, Taille.width());
        // One margin after each table, plus one before the first, added at the end: tables 100 and
        // 80 high need 180 plus three margins. DessineTableaux moves the painter by the same
        // amounts.
        Hauteur += Taille.height() + MargeTableaux;
    }
    return {std::ceil(Largeur + 2 * MargeTableaux), std::ceil(Hauteur + MargeTableaux)};
}

QSize TaillePixelsTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police) {
    const QSizeF Taille = TailleTableaux(Grilles, Police);
    // At least one pixel each way, so that the size is never empty.
    return QSize(ArrondiBorne<int>(Taille.width()), ArrondiBorne<int>(Taille.height()))
        .expandedTo(QSize(1, 1));
}

void DessineTableaux(QPainter& Peintre, const std::vector<TGrilleTableau>& Grilles,
                     const QFont& Police, QPointF Origine) {
    // The painter's font, pens and shift change below; restore gives the caller its own state
    // back.
    Peintre.save();
    Peintre.setRenderHint(QPainter::Antialiasing);
    Peintre.translate(Origine + QPointF(MargeTableaux, MargeTableaux));
    for (const TGrilleTableau& Grille : Grilles) {
        // DessineTableau paints from (0, 0) and returns its height, so the origin moves down to
        // the next table only after this one is painted.
        Peintre.translate(0, DessineTableau(Peintre, Grille, Police) + MargeTableaux);
    }
    Peintre.restore();
}

QImage ImageTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police, double Dpi) {
    const double Echelle = Dpi / 96.0;
    const QSize Taille =
        (TailleTableaux(Grilles, Police) * Echelle).toSize().expandedTo(QSize(1, 1));
    QImage Image(Taille, QImage::Format_RGB32);
    Image.fill(Qt::white);
    // Dots per inch to dots per metre: 96 / 0.0254 rounds to 3780. Stored in the image, it keeps
    // the printed size the same at any Dpi.
    const int ParMetre = static_cast<int>(std::lround(Dpi / 0.0254));
    Image.setDotsPerMeterX(ParMetre);
    Image.setDotsPerMeterY(ParMetre);
    QPainter Peintre(&Image);
    if (Echelle != 1.0) {
        Peintre.setRenderHint(QPainter::Antialiasing);
        // At 192 dpi the scale is 2: the layout is unchanged, and the lines and text are drawn
        // twice as large.
        Peintre.scale(Echelle, Echelle);
    }
    DessineTableaux(Peintre, Grilles, Police);
    return Image;
}

QByteArray OctetsTableauxPng(const std::vector<TGrilleTableau>& Grilles, double Dpi) {
    QByteArray Octets;
    // The buffer writes into Octets without owning it, so Octets is declared first and outlives
    // it.
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    ImageTableaux(Grilles, PoliceTableaux(), Dpi).save(&Tampon, "PNG");
    return Octets;
}

QByteArray OctetsTableauxSvg(const std::vector<TGrilleTableau>& Grilles) {
    const QFont Police = PoliceTableaux();
    const QSizeF Taille = TailleTableaux(Grilles, Police);
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    QSvgGenerator Generateur;
    Generateur.setOutputDevice(&Tampon);
    // The size is written in millimetres: at 96 dpi one unit of the drawing is a CSS pixel.
    Generateur.setResolution(96);
    Generateur.setSize(TaillePixelsTableaux(Grilles, Police));
    Generateur.setViewBox(QRectF(QPointF(0, 0), Taille));
    Generateur.setTitle(QStringLiteral("Tableaux de f"));
    QPainter Peintre;
    // An empty array tells the caller that the drawing could not start.
    if (!Peintre.begin(&Generateur))
        return {};
    // An SVG has no background of its own; without this the black lines would lie on whatever is
    // behind the picture.
    Peintre.fillRect(QRectF(QPointF(0, 0), Taille), Qt::white);
    DessineTableaux(Peintre, Grilles, Police);
    // The generator completes the document when painting ends, so this must come before Octets is
    // returned.
    Peintre.end();
    return Octets;
}
