#pragma once
// The study of a function on [a ; b]: its domain, zeros, extremums, discontinuities, and the
// data of its tableau de signes and tableau de variations, laid out as tkz-tab lays them out
// (the abscissae, then one row per line with a cell per abscissa and one per interval).

#include "etude/Candidats.h"
#include "etude/FormeExacte.h"
#include "etude/NombreDerive.h"
#include "etude/Sonde.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TFonctionEtudiee;

// f and its exact derivative, each failing (nothing) where it is undefined; and, when f comes
// from a formula, what its tree tells: the guards that give the candidate abscissae, the
// probes that decide whether a value is 0 within rounding or an underflowed 0, and f'(x) from
// the one-sided limits where the exact derivative does not apply. Without them the study works
// from the samples alone.
struct TFonctionNumerique {
    std::function<std::optional<double>(double)> Valeur;
    std::function<std::optional<double>(double)> Derivee;
    std::vector<TGardeNumerique> Gardes = {};
    std::function<TSondage(double)> SondeValeur = {};
    std::function<TSondage(double)> SondeDerivee = {};
    std::function<TNombreDerive(double)> ParLimites = {};
    // The engine's failure code at x (0 where f is defined): tells an overflow (CalculDepassement,
    // f too large for a double, as EXP(x) beyond 709.78) from a point outside the domain.
    std::function<std::uint8_t(double)> Code = {};
    // The formula itself when Valeur and Derivee are its own: evaluated without the indirection
    // of the functions (a third of a cheap formula's time).
    const TFonctionEtudiee* Formule = nullptr;
};

// All of the above for a compiled formula; F must outlive the result.
TFonctionNumerique NumeriqueDe(const TFonctionEtudiee& F);

// Most zeros plus extremums a study lists before it reports too many oscillations.
inline constexpr std::size_t PointsRemarquablesMax = 200;
// Sample intervals of the first pass over [a ; b].
inline constexpr int IntervallesEchantillon = 2000;

// An interval of the real line, each end included or not.
struct TIntervalle {
    TForme De, A;
    bool DeInclus = true, AInclus = true;
};

struct TExtremum {
    TForme X, Y;
    bool Maximum = false;
    bool Coin = false; // f is not differentiable there
};

// A jump or a pole: the one-sided limits (possibly infinite), the value when f is defined there.
struct TDiscontinuite {
    TForme X;
    TForme Gauche, Droite;
    std::optional<TForme> Valeur;
};

enum class TGenreCellule : std::uint8_t {
    Vide,
    Zero,      // "0"
    Barre,     // "||": forbidden value, discontinuity, non-differentiable point
    Plus,      // "+"
    Moins,     // "-"
    Hachure,   // an interval where f is undefined
    Monte,     // ↗
    Descend,   // ↘
    Constante, // →
    Valeur,    // the value (or the one-sided limit at an open end) in the variations row; at an
               // end where f jumps, the limit from inside then " (v)"
    Limites    // "L||R", with " (v)" when f is defined there
};

struct TCellule {
    TGenreCellule Genre = TGenreCellule::Vide;
    TForme Valeur;            // Valeur; the left limit for Limites
    TForme Droite;            // Limites: the right limit
    std::optional<TForme> Au; // Limites, Valeur: the value at the point when f is defined there
                              // and differs from the limit beside it
    bool Limite = false;      // Valeur: f is undefined there, the value is a one-sided limit
};

struct TLigneTableau {
    std::string Nom;                // "f(x)", "f'(x)"
    std::vector<TCellule> Cellules; // 2n + 1 cells for n intervals
};

struct TTableau {
    std::vector<TForme> Abscisses; // n + 1 abscissae
    std::vector<TLigneTableau> Lignes;
};

struct TEtude {
    double A = 0, B = 0;                // -∞ or +∞ for an end at infinity
    bool Definie = false;               // f is defined somewhere in [a ; b]
    bool Oscillations = false;          // more than PointsRemarquablesMax zeros plus extremums
    std::vector<TIntervalle> Domaine;   // pieces (of positive length) where f is defined
    std::vector<TForme> Isolees;        // isolated points of the domain
    std::vector<TIntervalle> Indefinie; // parts of [a ; b] of positive length where it is not
    std::vector<TForme> Interdites;     // single points where f is undefined, ends included
    std::vector<TForme> Zeros;          // single zeros
    std::vector<TIntervalle> ZerosIntervalles;  // intervals of positive length where f is 0
    std::vector<TExtremum> Extremums;           // strict local extremums inside ]a ; b[
    std::vector<TExtremum> Bords;               // a and b when f is defined and not constant there
    std::vector<TDiscontinuite> Discontinuites; // inside [a ; b], forbidden values included
    TTableau Signes;                            // rows: f(x)
    TTableau Variations;                        // rows: f'(x), f(x)
};

// The study of F on [A ; B]; nothing is studied (Definie false, no undefined part) unless
// A < B. A may be -∞ and B +∞ (etude/Infini.h): the study is then on the part of the domain of f
// in that interval, its ends at infinity written -∞ and +∞ with the limits of f there. When the
// domain is only isolated points, Domaine is empty and the tables have no rows.
TEtude Etudie(const TFonctionNumerique& F, double A, double B);
TEtude Etudie(const TFonctionEtudiee& F, double A, double B);

// The window a study works on: finite ends A < B, the sorted abscissae of its first pass (A
// first, B last; empty: 2 001 evenly spaced), and for an end that stands for -∞ (A) or +∞ (B),
// the limit of f there. The tables then write that end -∞ or +∞ with the limit, the undefined
// parts and the pieces of the domain reaching it are open there, and it makes no extremum.
struct TFenetreEtude {
    double A = 0, B = 0;
    std::vector<double> Echantillons = {};
    std::optional<TForme> InfiniA = {}, InfiniB = {};
};
TEtude EtudieFenetre(const TFonctionNumerique& F, const TFenetreEtude& Fenetre);

// The slopes (f(x + h) - f(x)) / h of the secants for h = H0, H0 / 2, H0 / 4, ... (Nombre
// values); nothing where f(x) or f(x + h) is undefined.
struct TSecante {
    double H;
    std::optional<double> Pente;
};
std::vector<TSecante> Secantes(const TFonctionNumerique& F, double X, double H0 = 1,
                               int Nombre = 12);
std::vector<TSecante> Secantes(const TFonctionEtudiee& F, double X, double H0 = 1, int Nombre = 12);

// One row of the table of values: f(x) and the exact f'(x), each empty where undefined (whether
// f is differentiable at a point where a rule fails is decided by NombreDerive).
struct TLigneValeurs {
    double X;
    std::optional<double> F;
    std::optional<double> Derivee;
};
std::vector<TLigneValeurs> TableDeValeurs(const TFonctionNumerique& F, double Debut, double Pas,
                                          int Lignes);
