#pragma once
// TServiceEtudes: what costs, computed beside the model and never inside a painting: the study
// of a function on an interval, the relative position of two functions, their intersections on
// the frame, the points to mark while a slider or a drag moves, and the values of M. Each result
// is kept with the model's revision and its interval, so that asking again for the same one
// costs nothing and a change of the functions or parameters makes it stale. While the model is
// in motion the marks come from a sampling (roots of the sampled f - g, sign changes of the
// sampled f and f'), a small fraction of a study; exact ones once the motion stops. Plain C++.

#include "app/modele/Modele.h"
#include "etude/NombreDerive.h"
#include "etude/Position.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A point of the plane to mark.
struct TPointPlan {
    double x = 0, y = 0;
    bool operator==(const TPointPlan&) const = default;
};

enum class TNaturePoint : std::uint8_t { Zero, Maximum, Minimum };

struct TPointEtude {
    TNaturePoint Nature = TNaturePoint::Zero;
    double x = 0, y = 0;
};

// M on the function it is on: f(xM) where defined, and f'(xM) when the tangent is asked and xM
// read (its genre says whether a tangent can be drawn).
struct TValeursM {
    bool Place = false; // xM read as a number and the function compiled: M can be placed
    std::optional<double> y;
    std::optional<TNombreDerive> Derivee;
};

// Samples of the first pass of the marks while in motion.
inline constexpr int EchantillonsRapides = 400;

// f'(x) written in the formula language as --etude writes it (UTF-8, the separator given):
// "non dérivable" when the derivative exists nowhere, empty when it cannot be written.
std::string TexteDeriveeEcrite(const TFonctionCompilee& F, char Separateur);

class TServiceEtudes {
public:
    explicit TServiceEtudes(const TModele& Modele);
    TServiceEtudes(const TServiceEtudes&) = delete;
    TServiceEtudes& operator=(const TServiceEtudes&) = delete;

    // The study of a function on [De ; A]: null when the function is not compiled or the
    // interval is not one.
    std::shared_ptr<const TEtude> Etude(TIdFonction Id, double De, double A);
    // The position of A against B on [De ; Fin] (the study of A - B): null when either is not
    // compiled.
    std::shared_ptr<const TPosition> Position(TIdFonction A, TIdFonction B, double De, double Fin);

    // Where A and B meet on [De ; Fin], with the value of A there: exact (the position's
    // intersections) at rest, the roots of their sampled difference while in motion.
    std::vector<TPointPlan> Intersections(TIdFonction A, TIdFonction B, double De, double Fin);
    // Zeros and extremums of a function on [De ; A] for the marks: the study's at rest, from a
    // sampling of f and f' while in motion.
    std::vector<TPointEtude> Points(TIdFonction Id, double De, double A);

    // The values of M on the function it is on.
    const TValeursM& ValeursM();

    // f'(x) written out (TexteDeriveeEcrite) for a function, kept until it changes.
    const std::string& Derivee(TIdFonction Id, char Separateur);

    // What was computed since the service was made, for the tests (each study, each position,
    // each sampling of the marks).
    int EtudesCalculees() const { return FEtudes; }
    int PositionsCalculees() const { return FPositions; }
    int EchantillonnagesCalcules() const { return FEchantillonnages; }

private:
    struct TCle {
        std::uint64_t Revision = 0;
        TIdFonction A = 0, B = 0;
        double De = 0, Fin = 0;
        bool operator==(const TCle&) const = default;
    };
    template <class T> struct TEntree {
        TCle Cle;
        std::shared_ptr<const T> Valeur;
    };
    // The last few results of each kind: a panel and a plane ask for a handful at a time.
    template <class T> using TCache = std::vector<TEntree<T>>;
    template <class T, class Calcul>
    std::shared_ptr<const T> Cherche(TCache<T>& Cache, const TCle& Cle, Calcul&& Calcule);

    const TFonctionCompilee* Compilee(TIdFonction Id) const;

    const TModele& FModele;
    TCache<TEtude> FCacheEtudes;
    TCache<TPosition> FCachePositions;
    TCache<std::vector<TPointPlan>> FCacheIntersections;
    TCache<std::vector<TPointEtude>> FCachePoints;
    struct TCleM {
        std::uint64_t Revision = 0;
        double Xm = 0;
        bool XmLu = false;
        TIdFonction Id = 0;
        bool Tangente = false;
        bool Valide = false;
        bool operator==(const TCleM&) const = default;
    } FCleM;
    TValeursM FValeursM;
    struct TCleDerivee {
        std::uint64_t Revision = 0;
        TIdFonction Id = 0;
        char Separateur = 0;
        bool operator==(const TCleDerivee&) const = default;
    } FCleDerivee;
    std::string FDerivee;
    int FEtudes = 0;
    int FPositions = 0;
    int FEchantillonnages = 0;
};
