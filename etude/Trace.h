#pragma once
// The curve of y = f(x) as the plane draws it: polylines in plane units, clipped at the bottom
// and top of the frame, broken where f jumps, has a pole or becomes undefined, with the marks of
// each jump's ends. One evaluation per pixel column where the curve is gentle; only where a
// column's rise suggests a jump, or f's definedness changes, is the interval bisected, until
// the rise is under a pixel or shares itself between the halves as a continuous curve's does
// (joined), or the interval is under a billionth of a column (a jump: broken).

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct TPointCourbe {
    double X;
    double Y;
};

// One end of a jump: filled where f takes that value at the jump, open where it does not.
struct TMarqueSaut {
    double X;
    double Y;
    bool Pleine;
};

struct TCadreTrace {
    double Xmin;
    double Xmax;
    int Colonnes; // pixel columns between Xmin and Xmax
    double Ymin;
    double Ymax;
    double PixelsParUnite; // pixel height of one plane unit
};

struct TTraceCourbe {
    std::vector<std::vector<TPointCourbe>> Morceaux; // each with at least two points
    std::vector<TMarqueSaut> Marques;
};

// f over a run of abscissae, as the engine's ValeursEn gives it: Y[i] the value where Codes[i] is
// 0 (f defined at X[i]), Codes[i] non-zero where f is undefined. The samples of the columns are
// asked in one run, the bisection's points one at a time.
using TValeursCourbe = std::function<void(std::span<const double> X, std::span<double> Y,
                                          std::span<std::uint8_t> Codes)>;
// f at x: true with the value in y where f is defined, false where it is not.
using TFonctionCourbe = std::function<bool(double x, double& y)>;

// Rise between two adjacent columns above which the interval is examined for a jump (pixels).
inline constexpr double SeuilSautPixels = 3.0;
// Width, in columns, below which an interval whose rise is still a pixel or more is a jump.
inline constexpr double LargeurSautColonnes = 1E-9;

// Samples f at Xmin, Xmin + step, ... (the step added again and again) while below Xmax.
TTraceCourbe EchantillonneCourbe(const TValeursCourbe& F, const TCadreTrace& Cadre);
// The same with f given one abscissa at a time.
TTraceCourbe EchantillonneCourbe(const TFonctionCourbe& F, const TCadreTrace& Cadre);
