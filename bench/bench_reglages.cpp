// Reading the settings at start-up and a session file, beside their peers: the same settings file
// read by QSettings (what read it before, and gave up on a whole damaged file), the same session
// parsed by QJsonDocument alone (the parse our strict reader adds its checks to).

#include "app/modele/Ini.h"
#include "app/modele/Reglages.h"
#include "app/seance/FichierSeance.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// A large session: eight functions and twenty-four parameters.
TReglages Grands() {
    TReglages r;
    r.Geometrie = std::string(66, '\x01');
    const std::string noms = "ghklmnp";
    const std::string lettres = "ABCDGHIJKLMNOPQRSTUVWYZF";
    for (std::size_t i = 0; i < 24; ++i) {
        // The letter is lowered before the search: G becomes g, a function's name, and is skipped,
        // while A becomes a and is kept. F and seven others drop out, so sixteen parameters are
        // added.
        if (lettres[i] != 'F' &&
            noms.find(static_cast<char>(lettres[i] - 'A' + 'a')) == std::string::npos) {
            r.Seance.Parametres.push_back({lettres[i], 1.5, -5, 5, 0.1});
        }
    }
    // Seven functions are added to those a default TReglages holds; the test for eight in
    // BM_ReglagesKormalix counts on one being there already.
    for (const char nom : noms) {
        r.Seance.Fonctions.push_back({nom, "a x\xC2\xB2 + b SIN(x) - c/x", CouleurParDefaut(nom),
                                      TraitParDefaut(nom), true});
    }
    return r;
}

std::string TexteIni() {
    TFichierIni ini;
    EcritReglages(Grands(), ini);
    return ini.Texte();
}

void BM_ReglagesKormalix(benchmark::State& state) {
    const std::string texte = TexteIni();
    for (auto _ : state) {
        bool abime = false;
        const TReglages r = LitReglages(TFichierIni::Lit(texte, abime));
        // Checks the content as well as the damage flag, so that a fast but wrong reading is not
        // taken for a good time.
        if (abime || r.Seance.Fonctions.size() != 8) {
            state.SkipWithError("r\xC3\xA9glages mal relus");
            return;
        }
    }
}

void BM_ReglagesQSettings(benchmark::State& state) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("kormalix.ini");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // QSettings opens it. Binary mode keeps the bytes equal to the text the other benchmark reads.
    std::ofstream(chemin.toStdString(), std::ios::binary) << TexteIni();
    for (auto _ : state) {
        QSettings s(chemin, QSettings::IniFormat);
        std::size_t n = 0;
        for (const QString& cle : s.allKeys()) {
            // Each value is fetched and converted to text, and the lengths are summed to give the
            // work a result.
            n += static_cast<std::size_t>(s.value(cle).toString().size());
        }
        benchmark::DoNotOptimize(n);
    }
}

void BM_SeanceKormalix(benchmark::State& state) {
    const std::string texte = TexteSeance(Grands().Seance);
    for (auto _ : state) {
        const TLectureSeance lue = LitTexteSeance(texte, "a.kormalix");
        if (!lue.Seance) {
            // The literal is cut after \xA9 because a and e are hexadecimal digits and would be
            // read as part of the escape.
            state.SkipWithError("s\xC3\xA9"
                                "ance refus\xC3\xA9"
                                "e");
            return;
        }
    }
}

void BM_SeanceQJsonDocument(benchmark::State& state) {
    // The conversion to QByteArray stays outside the loop, leaving only the parse to be timed.
    const QByteArray texte = QByteArray::fromStdString(TexteSeance(Grands().Seance));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(texte);
        benchmark::DoNotOptimize(document.isObject());
    }
}

BENCHMARK(BM_ReglagesKormalix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReglagesQSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeanceKormalix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeanceQJsonDocument)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
