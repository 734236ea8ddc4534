#include "plane/TraitEpais.h"

#include "engine/Entier.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// A vertex is tested against the segment that skips it over at most this many vertices.
constexpr std::size_t FenetreMax = 16;

// Whether P lies within Tolerance of the segment AB, its foot between A and B (no square root).
bool PresDuSegment(QPointF P, QPointF A, QPointF B, double Tolerance) {
    const double Dx = B.x() - A.x(), Dy = B.y() - A.y();
    const double Px = P.x() - A.x(), Py = P.y() - A.y();
    const double L2 = Dx * Dx + Dy * Dy;
    const double Produit = Px * Dx + Py * Dy;
    if (L2 == 0.0 || Produit < 0.0 || Produit > L2)
        return Px * Px + Py * Py <= Tolerance * Tolerance && L2 == 0.0;
    const double Croix = Px * Dy - Py * Dx;
    return Croix * Croix <= Tolerance * Tolerance * L2;
}

// First, lowest, highest and last vertex of each run of vertices in one pixel column.
std::vector<QPointF> ParColonne(std::span<const QPointF> Points) {
    std::vector<QPointF> R;
    R.reserve(Points.size());
    std::size_t I = 0;
    while (I < Points.size()) {
        const double Colonne = std::floor(Points[I].x());
        std::size_t J = I + 1;
        std::size_t Bas = I, Haut = I;
        while (J < Points.size() && std::floor(Points[J].x()) == Colonne) {
            if (Points[J].y() < Points[Bas].y())
                Bas = J;
            if (Points[J].y() > Points[Haut].y())
                Haut = J;
            ++J;
        }
        // [I, J) is the run; its kept vertices in their order, each once.
        std::size_t Gardes[4] = {I, std::min(Bas, Haut), std::max(Bas, Haut), J - 1};
        std::size_t Dernier = Points.size();
        for (const std::size_t K : Gardes) {
            if (K != Dernier)
                R.push_back(Points[K]);
            Dernier = K;
        }
        I = J;
    }
    return R;
}

} // namespace

std::vector<QPointF> ReduitLigne(std::span<const QPointF> Points, double Tolerance) {
    const std::vector<QPointF> Colonnes = ParColonne(Points);
    if (Colonnes.size() <= 2)
        return Colonnes;
    std::vector<QPointF> R;
    R.reserve(Colonnes.size());
    std::size_t Ancre = 0;
    R.push_back(Colonnes[0]);
    for (std::size_t I = 2; I < Colonnes.size(); ++I) {
        // Can the segment from the anchor to I stand for every vertex between them?
        bool Proche = I - Ancre <= FenetreMax;
        for (std::size_t K = Ancre + 1; K < I && Proche; ++K)
            Proche = PresDuSegment(Colonnes[K], Colonnes[Ancre], Colonnes[I], Tolerance);
        if (!Proche) {
            Ancre = I - 1;
            R.push_back(Colonnes[Ancre]);
        }
    }
    R.push_back(Colonnes.back());
    return R;
}

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();

// A segment AB (x(A) <= x(B)) with what the span of its points within R at an abscissa needs,
// set once: the set of points within R of a segment is convex, so its cut by a vertical line is
// one span, made of the discs at both ends (where the line has a round join or cap there) and
// the body A + t (B - A) + s n (t in [0, 1], s in [-R, R], n the unit normal), whose ends are
// flat.
struct TSegment {
    QPointF A, B;
    bool Vertical;
    bool DisqueA = true, DisqueB = true;
    double Pente = 0.0, Penchant = 0.0; // body: y = y(A) + (X - x(A)) Pente + s Penchant
    double InverseNx = 0.0;             // 1 / x(n), 0 for a horizontal segment
    double Dx = 0.0;

    TSegment(QPointF A, QPointF B) : A(A), B(B), Vertical(B.x() == A.x()) {
        if (Vertical)
            return;
        Dx = B.x() - A.x();
        const double Dy = B.y() - A.y();
        const double L = std::sqrt(Dx * Dx + Dy * Dy);
        const double Nx = -Dy / L, Ny = Dx / L;
        Pente = Dy / Dx;
        Penchant = Ny - Nx * Pente;
        InverseNx = Nx != 0.0 ? 1.0 / Nx : 0.0;
    }

    // The span at X joined to [Haut, Bas].
    void Etendue(double R, double X, double& Haut, double& Bas) const {
        if (Haut <= std::min(A.y(), B.y()) - R && Bas >= std::max(A.y(), B.y()) + R)
            return; // the span holds the whole segment already

        const auto Disque = [&](QPointF C) {
            const double D = X - C.x();
            if (std::fabs(D) <= R) {
                const double H = std::sqrt(R * R - D * D);
                Haut = std::min(Haut, C.y() - H);
                Bas = std::max(Bas, C.y() + H);
            }
        };
        if (DisqueA)
            Disque(A);
        if (DisqueB)
            Disque(B);
        if (Vertical) {
            // A flat end across a vertical segment is a horizontal edge.
            if (std::fabs(X - A.x()) <= R) {
                Haut = std::min(Haut, std::min(A.y(), B.y()));
                Bas = std::max(Bas, std::max(A.y(), B.y()));
            }
            return;
        }
        double S0 = -R, S1 = R;
        const double Decale = X - A.x();
        if (InverseNx != 0.0) {
            // t = (X - x(A) - s x(n)) / Dx in [0, 1].
            double U = (Decale - Dx) * InverseNx, V = Decale * InverseNx;
            if (U > V)
                std::swap(U, V);
            S0 = std::max(S0, U);
            S1 = std::min(S1, V);
        } else if (Decale < 0.0 || Decale > Dx) {
            return;
        }
        if (S0 > S1)
            return;
        const double Y = A.y() + Decale * Pente;
        const double Y0 = Y + S0 * Penchant, Y1 = Y + S1 * Penchant;
        Haut = std::min(Haut, std::min(Y0, Y1));
        Bas = std::max(Bas, std::max(Y0, Y1));
    }

    // How far left and right of its ends the segment's area reaches (a flat end across a
    // steep segment leans by up to R).
    double Gauche(double R) const { return std::min(A.x(), B.x()) - R; }
    double Droite(double R) const { return std::max(A.x(), B.x()) + R; }
};

// A pixel moved towards Src by Part (0 to 256), channel by channel: Dst + ((Src - Dst) Part + 128)
// / 256 rounded down, for red and blue at once, then green; Src's share is computed once.
struct TMelange {
    std::uint32_t Reste, RB, G;
    TMelange(QRgb Src, std::uint32_t Part)
        : Reste(256 - Part), RB((Src & 0xFF00FFu) * Part + 0x800080u),
          G((Src & 0xFF00u) * Part + 0x8000u) {}
    QRgb operator()(QRgb Dst) const {
        return 0xFF000000u | ((((Dst & 0xFF00FFu) * Reste + RB) >> 8) & 0xFF00FFu) |
               ((((Dst & 0xFF00u) * Reste + G) >> 8) & 0xFF00u);
    }
};

constexpr int SousColonnes = 4;

// Four values in order, without branches.
inline void Trie4(int* V) {
    const auto Echange = [V](int I, int J) {
        const int A = V[I], B = V[J];
        V[I] = std::min(A, B);
        V[J] = std::max(A, B);
    };
    Echange(0, 1);
    Echange(2, 3);
    Echange(0, 2);
    Echange(1, 3);
    Echange(1, 2);
}

// The union of the segments' areas (in order of x, as along a polyline whose x never decreases)
// blended into Image column by column: each pixel takes the share of its area inside, measured
// on SousColonnes vertical lines across it. A vertical line covers one span of the column; the
// share of a row changes only at the rows where a span begins or ends, so the column is painted
// as runs of rows of one share each: whole rows, blended rows, and the few rows at the spans'
// ends.
void Rasterise(QImage& Image, std::span<const TSegment> Segments, QRgb Couleur, double R) {
    const int L = Image.width(), H = Image.height();
    if (L <= 0 || H <= 0 || Segments.empty())
        return;
    uchar* const Bits = Image.bits();
    const qsizetype Pas = Image.bytesPerLine();
    double Gauche = Infini, Droite = -Infini;
    for (const TSegment& S : Segments) {
        Gauche = std::min(Gauche, S.Gauche(R));
        Droite = std::max(Droite, S.Droite(R));
    }
    const int Premiere = std::max(0, EntierBorne<int>(std::floor(std::max(Gauche, -1.0))));
    const int Derniere = std::min(L - 1, EntierBorne<int>(std::floor(std::min(Droite, 1e9))));
    std::size_t Segment = 0; // the first segment that may reach the current vertical line
    for (int C = Premiere; C <= Derniere; ++C) {
        double Haut[SousColonnes], Bas[SousColonnes];
        double HautMin = Infini, BasMax = -Infini;
        for (int K = 0; K < SousColonnes; ++K) {
            const double X = C + (K + 0.5) / SousColonnes;
            while (Segment + 1 < Segments.size() && Segments[Segment].Droite(R) < X)
                ++Segment;
            Haut[K] = Infini;
            Bas[K] = -Infini;
            for (std::size_t S = Segment; S < Segments.size() && Segments[S].Gauche(R) <= X; ++S)
                Segments[S].Etendue(R, X, Haut[K], Bas[K]);
            if (Haut[K] <= Bas[K]) {
                HautMin = std::min(HautMin, Haut[K]);
                BasMax = std::max(BasMax, Bas[K]);
            }
        }
        if (!(HautMin <= BasMax))
            continue; // nothing in this column
        const int J0 = std::max(0, EntierBorne<int>(std::floor(std::max(HautMin, -1.0))));
        const int J1 = std::min(H - 1, EntierBorne<int>(std::floor(std::min(BasMax, H + 1.0))));
        if (J0 > J1)
            continue;
        uchar* const Colonne = Bits + static_cast<qsizetype>(C) * 4;
        const auto Peint = [&](int De, int A, int Part) {
            uchar* Ligne = Colonne + De * Pas;
            uchar* const Fin = Colonne + A * Pas;
            if (Part >= 256) {
                for (; Ligne <= Fin; Ligne += Pas)
                    *reinterpret_cast<QRgb*>(Ligne) = Couleur;
            } else if (Part > 0) {
                const TMelange M(Couleur, static_cast<std::uint32_t>(Part));
                for (; Ligne <= Fin; Ligne += Pas) {
                    QRgb* Pixel = reinterpret_cast<QRgb*>(Ligne);
                    *Pixel = M(*Pixel);
                }
            }
        };
        // The share of row J: the lengths of the vertical lines within it.
        const auto Part = [&](int J) {
            double Somme = 0.0;
            for (int K = 0; K < SousColonnes; ++K)
                Somme += std::max(0.0, std::min(Bas[K], J + 1.0) - std::max(Haut[K], double(J)));
            return static_cast<int>(Somme * (256.0 / SousColonnes) + 0.5);
        };
        if (J1 - J0 < 2 * SousColonnes) {
            // A few rows: each on its own.
            for (int J = J0; J <= J1; ++J)
                Peint(J, J, Part(J));
            continue;
        }
        // The rows where a span begins, and where one ends, each in order (a sentinel after).
        int Debuts[SousColonnes + 1], Fins[SousColonnes + 1];
        for (int K = 0; K < SousColonnes; ++K) {
            const double De = std::max(Haut[K], double(J0)), A = std::min(Bas[K], J1 + 1.0);
            const bool Couvre = De < A;
            Debuts[K] = Couvre ? static_cast<int>(De) : INT_MAX;
            Fins[K] = Couvre ? static_cast<int>(A) : INT_MAX;
        }
        Debuts[SousColonnes] = Fins[SousColonnes] = INT_MAX;
        Trie4(Debuts);
        Trie4(Fins);
        int J = J0;
        for (int I = 0, K = 0;;) {
            const int Rang = std::min(Debuts[I], Fins[K]);
            if (Rang > J1)
                break;
            while (Debuts[I] == Rang)
                ++I;
            while (Fins[K] == Rang)
                ++K;
            // Between two such rows every line covers each row wholly or not at all.
            if (J < Rang)
                Peint(J, Rang - 1, Part(J));
            Peint(Rang, Rang, Part(Rang));
            J = Rang + 1;
        }
        if (J <= J1)
            Peint(J, J1, Part(J));
    }
}

// The discs of a polyline's segments: one at each vertex, held by the segment that ends there,
// and none where the line turns by so little that the two bodies already cover the disc to
// within a hundredth of a pixel; at the ends, a disc for a round cap only.
void Joint(std::vector<TSegment>& Segments, bool RondDebut, bool RondFin) {
    constexpr double CosinusMin = 0.978; // a turn of 12 degrees: a gap of R (1 - cos 6°)
    for (std::size_t I = 0; I < Segments.size(); ++I) {
        TSegment& S = Segments[I];
        S.DisqueA = I == 0 && RondDebut;
        if (I + 1 == Segments.size()) {
            S.DisqueB = RondFin;
            continue;
        }
        const QPointF U = S.B - S.A, V = Segments[I + 1].B - Segments[I + 1].A;
        const double Produit = U.x() * V.x() + U.y() * V.y();
        const double Normes = (U.x() * U.x() + U.y() * U.y()) * (V.x() * V.x() + V.y() * V.y());
        S.DisqueB = !(Produit > 0.0 && Produit * Produit > CosinusMin * CosinusMin * Normes);
    }
}

bool Applicable(const QImage& Image, std::span<const QPointF> Points, QRgb Couleur,
                double Largeur) {
    if (Image.format() != QImage::Format_RGB32 &&
        Image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (qAlpha(Couleur) != 255 || !(Largeur > 0.0) || Points.size() < 2)
        return false;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        if (!std::isfinite(Points[I].x()) || !std::isfinite(Points[I].y()))
            return false;
        if (I > 0 && Points[I].x() < Points[I - 1].x())
            return false;
    }
    return true;
}

} // namespace

bool TraceTraitEpais(QImage& Image, std::span<const QPointF> Points, QRgb Couleur, double Largeur) {
    if (!Applicable(Image, Points, Couleur, Largeur))
        return false;
    thread_local std::vector<TSegment> Segments;
    Segments.clear();
    for (std::size_t I = 0; I + 1 < Points.size(); ++I)
        Segments.emplace_back(Points[I], Points[I + 1]);
    Joint(Segments, true, true);
    Rasterise(Image, Segments, Couleur, Largeur / 2.0);
    return true;
}

bool TraceTiretsEpais(QImage& Image, std::span<const QPointF> Points, QRgb Couleur, double Largeur,
                      std::span<const double> Motif) {
    if (!Applicable(Image, Points, Couleur, Largeur) || Motif.empty() || Motif.size() % 2 != 0)
        return false;
    double Periode = 0.0;
    for (const double Longueur : Motif) {
        if (!(Longueur >= 0.0) || !std::isfinite(Longueur))
            return false;
        Periode += Longueur;
    }
    if (!(Periode > 0.0))
        return false;
    // Each dash, in pixels along the line, becomes a line of its own with flat ends and round
    // joins; the pattern runs on along the whole polyline.
    thread_local std::vector<TSegment> Segments;
    std::size_t Rang = 0;
    double Reste = Motif[0] * Largeur; // of the current dash or gap
    bool Trait = true;                 // in a dash
    QPointF Debut = Points[0];         // of the current dash
    const auto Ferme = [&](QPointF Fin) {
        if (Segments.empty() && Fin == Debut)
            return;
        Segments.emplace_back(Debut, Fin);
        Joint(Segments, false, false);
        Rasterise(Image, Segments, Couleur, Largeur / 2.0);
        Segments.clear();
    };
    Segments.clear();
    for (std::size_t I = 0; I + 1 < Points.size(); ++I) {
        const QPointF A = Points[I], B = Points[I + 1];
        const double Longueur = std::hypot(B.x() - A.x(), B.y() - A.y());
        double Parcouru = 0.0; // along AB
        while (Longueur - Parcouru > Reste) {
            Parcouru += Reste;
            const QPointF P = A + (B - A) * (Parcouru / Longueur);
            if (Trait) {
                Ferme(P);
            } else {
                Debut = P;
            }
            Trait = !Trait;
            Rang = (Rang + 1) % Motif.size();
            Reste = Motif[Rang] * Largeur;
        }
        Reste -= Longueur - Parcouru;
        if (Trait) {
            // The dash goes on through B: a round join there.
            Segments.emplace_back(Debut, B);
            Debut = B;
        }
    }
    if (Trait && !Segments.empty()) {
        Joint(Segments, false, false);
        Rasterise(Image, Segments, Couleur, Largeur / 2.0);
    }
    return true;
}
