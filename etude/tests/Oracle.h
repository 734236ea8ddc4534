#pragma once
// The oracle of the study's tests: what a dense sampling of f sees, which shares no code with
// the study.

#include "etude/Etude.h"
#include "etude/Fonction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline bool PresDe(const std::vector<TForme>& Points, double X, double Ecart) {
    for (const TForme& p : Points) {
        if (std::abs(p.Valeur - X) <= Ecart) {
            return true;
        }
    }
    return false;
}

// What a dense sampling of f (200 001 points) sees, compared with the study: every sign change
// and every strict local extremum of the samples lies beside a reported zero, extremum or
// discontinuity; every reported zero is a zero of f, f is 0 on each interval of zeros;
// definedness (overflow included) agrees with the domain (its pieces and isolated points), except
// at the points where the study decides f is undefined while the double nearest them evaluates.
inline void CompareAvecEchantillonDense(const TFonctionEtudiee& F, const TEtude& E) {
    constexpr int N = 200000;
    const double h = E.B / N - E.A / N;
    std::vector<double> x(N + 1);
    std::vector<std::optional<double>> y(N + 1);
    for (int i = 0; i <= N; ++i) {
        x[i] = i == N ? E.B : std::lerp(E.A, E.B, static_cast<double>(i) / N);
        y[i] = F.Valeur(x[i]);
    }
    // Beyond the doubles (the engine's overflow) f is still defined.
    std::vector<double> v(N + 1);
    std::vector<std::uint8_t> code(N + 1);
    F.Valeurs(x, v, code);
    std::vector<TForme> sauts;
    for (const TDiscontinuite& d : E.Discontinuites) {
        sauts.push_back(d.X);
    }
    for (const TIntervalle& m : E.Domaine) {
        sauts.push_back(m.De);
        sauts.push_back(m.A);
    }
    for (const TIntervalle& z : E.ZerosIntervalles) {
        sauts.push_back(z.De);
        sauts.push_back(z.A);
        for (int i = 0; i <= N; ++i) {
            if (x[i] > z.De.Valeur && x[i] < z.A.Valeur) {
                EXPECT_EQ(y[i], std::optional<double>(0.0)) << "z\xC3\xA9ro sur " << x[i];
            }
        }
    }
    sauts.insert(sauts.end(), E.Interdites.begin(), E.Interdites.end());
    sauts.insert(sauts.end(), E.Isolees.begin(), E.Isolees.end());
    std::vector<TForme> extremums;
    for (const TExtremum& e : E.Extremums) {
        extremums.push_back(e.X);
    }
    for (int i = 0; i < N; ++i) {
        if (!y[i] || !y[i + 1] || PresDe(sauts, x[i], 2 * h)) {
            continue;
        }
        if ((*y[i] < 0 && *y[i + 1] > 0) || (*y[i] > 0 && *y[i + 1] < 0)) {
            EXPECT_TRUE(PresDe(E.Zeros, x[i], 2 * h)) << "changement de signe en " << x[i];
        }
        if (i > 0 && y[i - 1] && !PresDe(sauts, x[i], 3 * h)) {
            const bool max = *y[i] > *y[i - 1] && *y[i] > *y[i + 1];
            const bool min = *y[i] < *y[i - 1] && *y[i] < *y[i + 1];
            if (max || min) {
                EXPECT_TRUE(PresDe(extremums, x[i], 2 * h)) << "extremum vu en " << x[i];
            }
        }
    }
    for (const TForme& z : E.Zeros) {
        const auto v = F.Valeur(z.Valeur);
        ASSERT_TRUE(v.has_value()) << z.Valeur;
        EXPECT_LE(std::abs(*v), 1E-9) << "z\xC3\xA9ro en " << z.Valeur;
    }
    for (const TExtremum& e : E.Extremums) {
        // No sample near a maximum lies above it (near: closer than the other extremums).
        double voisinage = 0.05;
        for (const TExtremum& autre : E.Extremums) {
            if (&autre != &e) {
                voisinage = std::min(voisinage, std::abs(autre.X.Valeur - e.X.Valeur) / 2);
            }
        }
        for (int i = 0; i <= N; ++i) {
            if (y[i] && std::abs(x[i] - e.X.Valeur) < voisinage) {
                EXPECT_TRUE(e.Maximum ? *y[i] <= e.Y.Valeur + 1E-12 : *y[i] >= e.Y.Valeur - 1E-12)
                    << e.X.Valeur << " / " << x[i];
            }
        }
    }
    for (int i = 0; i <= N; i += 97) {
        if (PresDe(E.Interdites, x[i], 0)) {
            continue;
        }
        bool dansDomaine = PresDe(E.Isolees, x[i], 0);
        for (const TIntervalle& m : E.Domaine) {
            dansDomaine =
                dansDomaine || ((x[i] > m.De.Valeur || (m.DeInclus && x[i] == m.De.Valeur)) &&
                                (x[i] < m.A.Valeur || (m.AInclus && x[i] == m.A.Valeur)));
        }
        const bool interdit = PresDe(sauts, x[i], 0) && !y[i];
        const bool definie = y[i].has_value() || code[i] == CalculDepassement;
        EXPECT_EQ(definie || interdit, dansDomaine || interdit) << x[i];
    }
}

// The expected texts are written in ASCII: {m} ↗, {d} ↘, {c} →, {inf} ∞, {e} é, {r} √, {pi} π,
// {2} ², {u} ∪.
inline std::string Utf8(std::string Texte) {
    const std::pair<const char*, const char*> signes[] = {
        {"{m}", "\xE2\x86\x97"},   {"{d}", "\xE2\x86\x98"}, {"{c}", "\xE2\x86\x92"},
        {"{inf}", "\xE2\x88\x9E"}, {"{e}", "\xC3\xA9"},     {"{r}", "\xE2\x88\x9A"},
        {"{pi}", "\xCF\x80"},      {"{2}", "\xC2\xB2"},     {"{u}", "\xE2\x88\xAA"}};
    for (const auto& [code, signe] : signes) {
        for (std::size_t i = Texte.find(code); i != std::string::npos; i = Texte.find(code, i)) {
            Texte.replace(i, std::string(code).size(), signe);
        }
    }
    return Texte;
}
