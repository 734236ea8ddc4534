/*
 * Holds the state behind one plane: the compiled formula, its symbol table, xM and the result of
 * the last painting. Compile must succeed before Evalue, NombreDerive or Peins give more than
 * their empty results. Peins reads the typed xM, draws, and records whether the caller should
 * report a wrong reading.
 */
#include "app/Session.h"

#include "app/Saisie.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace {

// The index in Texte of its code point number Point (from 1); the engine's text has one byte for
// each code point typed.
qsizetype IndiceDuPoint(const QString& Texte, std::size_t Point) {
    // A character outside the basic plane takes two QString units: in a text of "a", one such
    // character and "b", point 3 is at index 3, not 2.
    qsizetype indice = 0;
    for (std::size_t p = 1; p < Point && indice < Texte.size(); ++p) {
        indice += Texte[indice].isHighSurrogate() && indice + 1 < Texte.size() ? 2 : 1;
    }
    return std::min(indice, Texte.size());
}

} // namespace

bool TSignalementXm::MauvaiseLecture(const QString& Texte) {
    // Silent while a report is pending, or when this text was already reported for the same
    // request.
    if (FEnAttente || (FDemandes == FSignalee && Texte == FTexteSignale)) {
        return false;
    }
    FEnAttente = true;
    FSignalee = FDemandes;
    FTexteSignale = Texte;
    return true;
}

TSession::TSession() : FTable(CreeTable()) {
    DefinitVariable("X", 0, FTable.get());
    // The studied function works through this address, so FTable must keep its X entry for the
    // whole session.
    FAdresseX = &ChercheSymbole("X", FTable.get())->Valeur;
}

TSession::~TSession() = default;

TResultatCompilation TSession::Compile(const QString& Texte) {
    // Dropped before the expression it was built on.
    FFonctionEtudiee.reset();
    FExpr.reset();
    FTexteFonc.clear();
    const TFormulePreparee saisie = PrepareSaisie(PrepareFormule(Texte), {}, FTable.get());
    FTexteFonc = saisie.Texte;
    FExpr = ::Compile(FTexteFonc, FTable.get());
    if (CodeErreur != 0) {
        const int code = CodeErreur;
        const TPlageSaisie plage = PlageSaisie(saisie, PositionErreur, LongueurErreur);
        const QString message = DepuisCp1252(MessageErreur());
        FExpr.reset();
        FTexteFonc.clear();
        const qsizetype debut = IndiceDuPoint(Texte, plage.Debut);
        // The length is the difference of two converted indices, since the engine's count would
        // fall short over surrogate pairs.
        return {code, message, debut, IndiceDuPoint(Texte, plage.Debut + plage.Longueur) - debut};
    }
    if (!FExpr) {
        FTexteFonc.clear();
        return {};
    }
    FFonctionEtudiee = std::make_unique<TFonctionEtudiee>(*FExpr, FAdresseX);
    return {};
}

TEvaluation TSession::Evalue(double x) {
    if (!FExpr) {
        return {ValeurEchec, false};
    }
    return EvalueEn(*FExpr, *FTable, x);
}

TNombreDerive TSession::NombreDerive(double x) {
    if (!FExpr) {
        return {};
    }
    return ::NombreDerive(*FFonctionEtudiee, x);
}

std::string TSession::DecaleXm(double Pas) {
    FxM = FxM + Pas;
    return TexteXm();
}

std::string TSession::TexteXm() const {
    return EcritReel(FxM);
}

const TConversionReel& TSession::LitXm(const QString& Texte) {
    // A number is plain ASCII: any other character is wrong in every encoding.
    FLectureXm = LitReelSaisi(Texte.left(LongueurMaxTexte).toStdString());
    // FxM follows even a failed reading, so DecaleXm steps from that value.
    FxM = FLectureXm.Valeur;
    return FLectureXm;
}

const TPeinture& TSession::Peins(TNaloPlan& Plan, const QString& TexteXm) {
    // Cleared first, so a painting without a formula leaves no earlier result behind.
    FPeinture = {};
    if (!FExpr) {
        return FPeinture;
    }
    const TConversionReel& lu = LitXm(TexteXm);
    const std::optional<double> abscisse =
        lu.Position == 0 ? std::optional<double>(lu.Valeur) : std::nullopt;
    FPeinture.Dessinee = true;
    FPeinture.XmLu = abscisse.has_value();
    FPeinture.Resultat = DessineCourbe(Plan, FExpr.get(), *FTable, abscisse, FTangente, FApparence);
    if (!abscisse) {
        FPeinture.SignaleXm = FSignalement.MauvaiseLecture(TexteXm);
    }
    return FPeinture;
}
