// The classroom curve drawn from what can be seen of it (a few vertices per pixel column, the
// wide line rasterised column by column) looks like the curve QPainter strokes through every
// sampled vertex: the pictures before and after, on a table of curves, solid and dashed, differ by
// little where the curve is. (Dashes are measured along the line kept: on a curve that oscillates
// within a few pixels their phase drifts from QPainter's, which the mean difference would count,
// though the look is the same; the dashed cases are curves where it does not.)
#include "app/dessin/Apparence.h"
#include "app/dessin/Dessin.h"
#include "app/dessin/PlanFenetre.h"
#include "app/modele/Couleurs.h"
#include "app/modele/FonctionCompilee.h"
#include "engine/Moteur.h"
#include "etude/Trace.h"
#include "plane/NaloSPC.h"
#include "plane/TraitEpais.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

struct TCas {
    const char* Nom;
    const char* Formule; // Windows-1252
    int Largeur, Hauteur;
    bool Serre;          // y in [-1.5 ; 1.5], else the window's first frame
    bool Tirets = false; // g's long dashes
};

void PrintTo(const TCas& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

struct TPlan {
    std::shared_ptr<TTableSymboles> Table = CreeTable();
    std::unique_ptr<TExpression> Expr;
    TNaloPlan Plan;
    QImage Vierge; // the plane composed without the curve

    explicit TPlan(const TCas& Cas) {
        DefinitVariable("X", 0.0, Table.get());
        Expr = Compile(Cas.Formule, Table.get());
        Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
        RegleNaloPlan1(Plan);
        Plan.resize(Cas.Largeur, Cas.Hauteur);
        if (Cas.Serre) {
            Plan.SetRepere(TNaloPlan::RepereQcq);
            Plan.AppliqueFenetre(Plan.Xmin(), Plan.Xmax(), -1.5, 1.5);
        }
        Plan.SetModeClasse(true);
        Plan.Compose();
        Vierge = Plan.Bitmap().copy();
    }
};

// The curve as the classroom look drew it before: each piece one antialiased QPainter polyline
// through every vertex the sampling gave (dashed with flat ends, the pattern in pen widths,
// when Tirets is given), then the marks of the jumps, on the composed plane.
QImage Avant(TPlan& P, const TApparence& Apparence, TTirets Tirets) {
    TNaloPlan& Plan = P.Plan;
    const TCadreTrace Cadre{Plan.Xmin(), Plan.Xmax(), Plan.width(),
                            Plan.Ymin(), Plan.Ymax(), Plan.PixelsPourY()};
    double* const X = &CherchePlie("X", P.Table.get())->Valeur;
    const TExpression& E = *P.Expr;
    const TTraceCourbe Trace =
        EchantillonneCourbe([&E, X](std::span<const double> A, std::span<double> V,
                                    std::span<std::uint8_t> C) { ValeursEn(E, X, A, V, C); },
                            Cadre);
    Plan.Compose();
    {
        QPainter Peintre(&Plan.Canevas().Image());
        Peintre.setRenderHint(QPainter::Antialiasing);
        QPen Crayon(Apparence.CouleurCourbe, Apparence.LargeurCourbe, Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin);
        if (!Tirets.empty()) {
            Crayon.setCapStyle(Qt::FlatCap);
            Crayon.setDashPattern(QList<qreal>(Tirets.begin(), Tirets.end()));
        }
        Peintre.setPen(Crayon);
        for (const auto& Morceau : Trace.Morceaux) {
            QPolygonF Ligne;
            for (const TPointCourbe& Point : Morceau)
                Ligne << QPointF((Point.X - Plan.Xmin()) * Plan.PixelsPourX() + 0.5,
                                 (Plan.Ymax() - Point.Y) * Plan.PixelsPourY() - 1.0 + 0.5);
            Peintre.drawPolyline(Ligne);
        }
    }
    Plan.Crayon().SetColor(Apparence.CouleurCourbe);
    for (const bool Pleine : {false, true})
        for (const TMarqueSaut& M : Trace.Marques)
            if (M.Pleine == Pleine) {
                if (Pleine)
                    Plan.DisqueEn(M.X, M.Y, 3);
                else
                    Plan.CercleEn(M.X, M.Y, 3);
            }
    return Plan.Bitmap().copy();
}

// The mean difference, over the channels of the pixels where either picture has the curve.
double EcartSurLaCourbe(const QImage& A, const QImage& B, const QImage& Vierge, int& Pixels) {
    double Somme = 0.0;
    Pixels = 0;
    for (int Y = 0; Y < A.height(); ++Y) {
        for (int X = 0; X < A.width(); ++X) {
            const QRgb Pa = A.pixel(X, Y), Pb = B.pixel(X, Y), Pv = Vierge.pixel(X, Y);
            if (Pa == Pv && Pb == Pv)
                continue;
            ++Pixels;
            Somme += std::abs(qRed(Pa) - qRed(Pb)) + std::abs(qGreen(Pa) - qGreen(Pb)) +
                     std::abs(qBlue(Pa) - qBlue(Pb));
        }
    }
    return Pixels == 0 ? 0.0 : Somme / (3.0 * 255.0 * Pixels);
}

class CourbeClasse : public ::testing::TestWithParam<TCas> {};

TEST_P(CourbeClasse, LooksLikeTheCurveStrokedThroughEverySample) {
    TPlan P(GetParam());
    ASSERT_NE(nullptr, P.Expr);
    const TApparence Apparence = ApparenceClasse();
    const TTirets Tirets = GetParam().Tirets ? TiretsDe('g') : TTirets{};
    const QImage Reference = Avant(P, Apparence, Tirets);
    P.Plan.Compose();
    const TFonctionCompilee Fonction(P.Table, *P.Expr);
    DessineCourbe(P.Plan, Fonction, Apparence.CouleurCourbe, Tirets, Apparence);
    const QImage Apres = P.Plan.Bitmap().copy();
    int Pixels = 0;
    const double Ecart = EcartSurLaCourbe(Reference, Apres, P.Vierge, Pixels);
    EXPECT_GT(Pixels, 100);           // the curve is there
    EXPECT_LT(Ecart, 0.04) << Pixels; // and looks the same where it is (4 % of full scale)
}

INSTANTIATE_TEST_SUITE_P(
    Courbes, CourbeClasse,
    ::testing::Values(TCas{"Parabole", "-0.2X\xB2+8", 450, 360, false},
                      TCas{"SinusAmorti", "SIN(X)*EXP(-X^2/20)", 450, 360, false},
                      TCas{"Inverse", "1/X", 450, 360, false},
                      TCas{"PartieEntiere", "ENT(X)", 450, 360, false},
                      TCas{"Tangente", "TAN(X)", 450, 360, false},
                      TCas{"SinusPleinEcran", "SIN(X)", 1920, 1080, true},
                      TCas{"Sinus10", "SIN(10X)", 640, 360, true},
                      TCas{"Sinus100", "SIN(100X)", 320, 180, true},
                      TCas{"Sinus1000", "SIN(1000X)", 320, 180, true},
                      TCas{"ParaboleEnTirets", "-0.2X\xB2+8", 450, 360, false, true},
                      TCas{"SinusEnTirets", "SIN(X)", 1920, 1080, true, true},
                      TCas{"InverseEnTirets", "1/X", 450, 360, false, true}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// The distance from P to the polyline L.
double Distance(QPointF P, const std::vector<QPointF>& L) {
    double Min = 1e9;
    for (std::size_t I = 0; I + 1 < L.size(); ++I) {
        const QPointF A = L[I], B = L[I + 1];
        const double Dx = B.x() - A.x(), Dy = B.y() - A.y();
        const double L2 = Dx * Dx + Dy * Dy;
        const double T =
            L2 > 0 ? std::clamp(((P.x() - A.x()) * Dx + (P.y() - A.y()) * Dy) / L2, 0.0, 1.0) : 0.0;
        Min = std::min(Min, std::hypot(P.x() - A.x() - T * Dx, P.y() - A.y() - T * Dy));
    }
    return Min;
}

// What is kept of a polyline: at most four vertices in a pixel column, with no vertex of the
// line farther than that column's width from what is kept (the lowest and highest of a column
// are kept or within the tolerance), and on a gentle curve every dropped vertex within the
// tolerance.
TEST(ReduitLigne, KeepsAFewVerticesPerColumnCloseToTheLine) {
    std::vector<QPointF> Points;
    for (int I = 0; I <= 4000; ++I) {
        const double X = I / 20.0; // twenty vertices per column
        Points.emplace_back(X, 100 + 80 * std::sin(X * 3.0) + 20 * std::sin(I * 1.7));
    }
    const std::vector<QPointF> R = ReduitLigne(Points, 0.2);
    ASSERT_GE(R.size(), 2u);
    EXPECT_EQ(Points.front(), R.front());
    EXPECT_EQ(Points.back(), R.back());
    std::vector<int> ParColonne(201, 0);
    for (const QPointF& P : R)
        ++ParColonne[static_cast<int>(P.x())];
    EXPECT_LE(*std::max_element(ParColonne.begin(), ParColonne.end()), 4);
    for (const QPointF& P : Points)
        ASSERT_LE(Distance(P, R), 1.2) << P.x() << " " << P.y();

    std::vector<QPointF> Douce;
    for (int C = 0; C <= 400; ++C)
        Douce.emplace_back(C + 0.5, 200 + 150 * std::sin(C / 60.0));
    const std::vector<QPointF> D = ReduitLigne(Douce, 0.2);
    EXPECT_LT(D.size(), Douce.size() / 2);
    for (const QPointF& P : Douce)
        EXPECT_LE(Distance(P, D), 0.2 + 1e-9) << P.x();
}

} // namespace
