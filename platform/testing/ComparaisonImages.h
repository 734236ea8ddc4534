// What the tests of the vector pictures measure on images rendered by different renderers: the
// mean difference, and where an axis lies to a fraction of a pixel.
#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Mean absolute difference per channel, in levels of 255 (the sizes must agree).
inline double EcartMoyen(const QImage& A, const QImage& B) {
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    double Somme = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            Somme += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return Somme / (3.0 * a.width() * a.height());
}

// Where an axis lies across the rows (or the columns, with Colonne): the centre of the ink, over
// the background, of the darkest one and its two neighbours, a pixel's centre at + 1/2. A line on
// a pixel's edge, greying the two pixels beside it, is found on that edge.
inline double PositionAxe(const QImage& Image, bool Colonne) {
    const QImage I = Image.convertToFormat(QImage::Format_RGB32);
    const int N = Colonne ? I.width() : I.height();
    const int L = Colonne ? I.height() : I.width();
    std::vector<double> Encre(static_cast<std::size_t>(N), 0.0);
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < L; ++j) {
            const QRgb P = Colonne ? I.pixel(i, j) : I.pixel(j, i);
            Encre[static_cast<std::size_t>(i)] += (765 - qRed(P) - qGreen(P) - qBlue(P)) / 765.0;
        }
    }
    std::vector<double> Triees = Encre;
    std::nth_element(Triees.begin(), Triees.begin() + N / 2, Triees.end());
    const double Fond = Triees[static_cast<std::size_t>(N / 2)];
    const auto Plus = std::max_element(Encre.begin(), Encre.end()) - Encre.begin();
    double Somme = 0.0;
    double Moment = 0.0;
    for (auto i = std::max<std::ptrdiff_t>(Plus - 1, 0);
         i <= std::min<std::ptrdiff_t>(Plus + 1, N - 1); ++i) {
        const double Poids = std::max(Encre[static_cast<std::size_t>(i)] - Fond, 0.0);
        Somme += Poids;
        Moment += Poids * (static_cast<double>(i) + 0.5);
    }
    return Moment / Somme;
}
