#include "plane/TraitEpais.h"

#include "engine/Entier.h"

#include <algorithm>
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
// one span, made of the discs at both ends and the body A + t (B - A) + s n (t in [0, 1], s in
// [-R, R], n the unit normal).
struct TSegment {
    QPointF A, B;
    bool Vertical;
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
        Disque(A);
        Disque(B);
        if (Vertical) {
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
};

// Dst moved towards Src by Part (0 to 256), channel by channel.
inline QRgb Melange(QRgb Dst, QRgb Src, int Part) {
    const auto Canal = [&](int Decalage) {
        const int D = static_cast<int>((Dst >> Decalage) & 0xFF);
        const int S = static_cast<int>((Src >> Decalage) & 0xFF);
        return static_cast<QRgb>((D + (((S - D) * Part + 128) >> 8)) & 0xFF) << Decalage;
    };
    return 0xFF000000u | Canal(16) | Canal(8) | Canal(0);
}

constexpr int SousColonnes = 4;

} // namespace

bool TraceTraitEpais(QImage& Image, std::span<const QPointF> Points, QRgb Couleur, double Largeur) {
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
    // The line covers one span of each vertical line; each pixel takes the share of its area
    // inside, measured on SousColonnes vertical lines across it: rows inside the spans of all of
    // them are painted whole, the others blended by their share.
    const double R = Largeur / 2.0;
    const int L = Image.width(), H = Image.height();
    if (L <= 0 || H <= 0)
        return true;
    uchar* const Bits = Image.bits();
    const qsizetype Pas = Image.bytesPerLine();
    const int Premiere = std::max(0, EntierBorne<int>(std::floor(Points.front().x() - R)));
    const int Derniere =
        std::min(L - 1, EntierBorne<int>(std::floor(std::min(Points.back().x() + R, 1e9))));
    std::vector<TSegment> Segments;
    Segments.reserve(Points.size() - 1);
    for (std::size_t I = 0; I + 1 < Points.size(); ++I)
        Segments.emplace_back(Points[I], Points[I + 1]);
    std::size_t Segment = 0; // the first segment that may reach the current vertical line
    for (int C = Premiere; C <= Derniere; ++C) {
        double Haut[SousColonnes], Bas[SousColonnes];
        double HautMin = Infini, HautMax = -Infini, BasMin = Infini, BasMax = -Infini;
        bool Vide = false;
        for (int K = 0; K < SousColonnes; ++K) {
            const double X = C + (K + 0.5) / SousColonnes;
            while (Segment + 2 < Points.size() && Points[Segment + 1].x() + R < X)
                ++Segment;
            Haut[K] = Infini;
            Bas[K] = -Infini;
            for (std::size_t S = Segment; S < Segments.size() && Points[S].x() - R <= X; ++S)
                Segments[S].Etendue(R, X, Haut[K], Bas[K]);
            if (Haut[K] > Bas[K]) {
                Vide = true;
                continue;
            }
            HautMin = std::min(HautMin, Haut[K]);
            HautMax = std::max(HautMax, Haut[K]);
            BasMin = std::min(BasMin, Bas[K]);
            BasMax = std::max(BasMax, Bas[K]);
        }
        if (!(HautMin <= BasMax))
            continue; // nothing in this column
        const int J0 = std::max(0, EntierBorne<int>(std::floor(std::max(HautMin, -1.0))));
        const int J1 = std::min(H - 1, EntierBorne<int>(std::floor(std::min(BasMax, H + 1.0))));
        int Plein0 = J1 + 1, Plein1 = J1; // rows inside every span
        if (!Vide) {
            Plein0 = std::max(J0, EntierBorne<int>(std::ceil(std::max(HautMax, -1.0))));
            Plein1 = std::min(J1, EntierBorne<int>(std::floor(std::min(BasMin, H + 1.0)) - 1));
        }
        uchar* const Colonne = Bits + static_cast<qsizetype>(C) * 4;
        const auto Partage = [&](int J) {
            double Somme = 0.0;
            for (int K = 0; K < SousColonnes; ++K)
                Somme += std::max(0.0, std::min(Bas[K], J + 1.0) - std::max(Haut[K], double(J)));
            const int Part = static_cast<int>(Somme * (256.0 / SousColonnes) + 0.5);
            QRgb* Pixel = reinterpret_cast<QRgb*>(Colonne + J * Pas);
            if (Part >= 256)
                *Pixel = Couleur;
            else if (Part > 0)
                *Pixel = Melange(*Pixel, Couleur, Part);
        };
        for (int J = J0; J < std::min(Plein0, J1 + 1); ++J)
            Partage(J);
        for (int J = Plein0; J <= Plein1; ++J)
            *reinterpret_cast<QRgb*>(Colonne + J * Pas) = Couleur;
        for (int J = std::max(Plein1 + 1, Plein0 > Plein1 ? J1 + 1 : J0); J <= J1; ++J)
            Partage(J);
    }
    return true;
}
