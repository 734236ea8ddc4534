#pragma once
// The tableau de signes and the tableau de variations in the French layout, painted on any
// QPainter so that the panel, the PNG image and the SVG file show the same drawing.
//
// A table follows tkz-tab: n + 1 abscissae, then rows of 2n + 1 cells. Cells 0, 2, 4 … stand
// at the abscissae, cells 1, 3 … on the intervals between them.
//   - a sign row: at an abscissa "0", "||" (forbidden value) or ""; on an interval "+" or "-";
//   - a variations row: at an abscissa the value, "L||R" for the one-sided limits beside a
//     double bar (optionally followed by " (v)", the value there), or ""; on an interval
//     "↗", "↘" or "→".

#include <QByteArray>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QImage;
class QPainter;

enum class TGenreLigneGrille { Signes, Variations };

struct TLigneGrille {
    QString Nom; // "f(x)", "f'(x)"
    TGenreLigneGrille Genre = TGenreLigneGrille::Signes;
    QStringList Cellules; // 2n + 1 cells
};

struct TGrilleTableau {
    QString Titre; // above the table; may be empty
    QStringList Abscisses;
    std::vector<TLigneGrille> Lignes;
};

// The geometry of one table, from its top-left corner at (0, 0).
struct TDispositionTableau {
    QSizeF Taille;               // the table with its title
    double HautTableau;          // top of the grid, under the title
    double LargeurNoms;          // width of the column of row names
    std::vector<double> X;       // centre of each abscissa
    std::vector<QRectF> Lignes;  // the x row, then each row of the grid
    std::vector<QLineF> Fleches; // the arrows of the variations rows, tail to head
};

// The font the tables are drawn with (pixel size, so the layout does not depend on the device).
QFont PoliceTableaux();

TDispositionTableau DisposeTableau(const TGrilleTableau& Grille, const QFont& Police);

// Size of the tables stacked one under the other with a margin around.
QSizeF TailleTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police);
// The same in whole pixels, at least 1 x 1.
QSize TaillePixelsTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police);

// Paints the tables from Origine (the top-left corner of the margin), black on what is there.
void DessineTableaux(QPainter& Peintre, const std::vector<TGrilleTableau>& Grilles,
                     const QFont& Police, QPointF Origine = {});

// The tables on a white image of their size at Dpi (their units are 1/96 inch), black on white as
// a worksheet prints them, with the resolution recorded in the image.
QImage ImageTableaux(const std::vector<TGrilleTableau>& Grilles, const QFont& Police,
                     double Dpi = 96);

// The bytes of the tables as a PNG (at Dpi, written in its pHYs) or an SVG file.
QByteArray OctetsTableauxPng(const std::vector<TGrilleTableau>& Grilles, double Dpi = 96);
QByteArray OctetsTableauxSvg(const std::vector<TGrilleTableau>& Grilles);

// Margin around the stacked tables and space between two of them.
inline constexpr double MargeTableaux = 10;
