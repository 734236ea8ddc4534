#include "app/Session.h"

#include "engine/Moteur.h"
#include "platform/Cp1252.h"

bool TSignalementXm::MauvaiseLecture(const QString& Texte) {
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
    FAdresseX = &ChercheSymbole("X", FTable.get())->Valeur;
}

TSession::~TSession() = default;

TResultatCompilation TSession::Compile(const QString& Texte) {
    FExpr.reset();
    FTexteFonc.clear();
    FTexteFonc = PrepareFormule(Texte);
    FExpr = ::Compile(FTexteFonc, FTable.get());
    if (CodeErreur != 0) {
        const int code = CodeErreur;
        const QString message = DepuisCp1252(MessageErreur());
        FExpr.reset();
        FTexteFonc.clear();
        return {code, message};
    }
    if (!FExpr) {
        FTexteFonc.clear();
    }
    return {};
}

TEvaluation TSession::Evalue(double x) {
    if (!FExpr) {
        return {ValeurEchec, false};
    }
    return EvalueEn(*FExpr, *FTable, x);
}

std::optional<double> TSession::Derivee(double x) {
    if (!FExpr) {
        return std::nullopt;
    }
    return DeriveeEn(*FExpr, *FTable, x);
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
    FLectureXm = ConvertitReel(Texte.left(LongueurMaxTexte).toStdString());
    FxM = FLectureXm.Valeur;
    return FLectureXm;
}

const TPeinture& TSession::Peins(TNaloPlan& Plan, const QString& TexteXm) {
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
