/*
 * Compiles the texts of f and g into trees over one shared table of names, then evaluates and
 * draws them. The trees read X and the parameters inside that table, so a new parameter value is
 * simply written there, whereas adding or removing a parameter replaces the table and compiles
 * both texts again. Compile must have succeeded before f can be evaluated or anything painted.
 * Peins also rereads xM from its text and decides whether a bad reading is to be signalled.
 */
#include "app/modele/Session.h"

#include "app/modele/Apparence.h"
#include "app/modele/Saisie.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace {

// The index in Texte of its code point number Point (from 1); the engine's text has one byte for
// each code point typed.
qsizetype IndiceDuPoint(const QString& Texte, std::size_t Point) {
    // QString counts UTF-16 units, and a character outside the basic plane takes two. In "a", an
    // emoji, "b", point 3 is at index 3: one unit for the a, two for the emoji. A point past the
    // end gives the text's size.
    qsizetype indice = 0;
    for (std::size_t p = 1; p < Point && indice < Texte.size(); ++p) {
        indice += Texte[indice].isHighSurrogate() && indice + 1 < Texte.size() ? 2 : 1;
    }
    return std::min(indice, Texte.size());
}

} // namespace

// Stays silent while a message is pending, or when neither the repaint count nor the text has
// changed since the last one. Recording both here is what keeps the repaint caused by closing the
// message from raising it again.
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

// Defined here, where the types only declared in the header are complete, as unique_ptr needs to
// delete them. Members go in reverse order of declaration, so the trees are destroyed before
// FTable; keep FTable declared first.
TSession::~TSession() = default;

TResultatCompilation TSession::Compile(const QString& Texte) {
    FFonctionEtudiee.reset();
    FSaisieF = Texte;
    FResultatF = CompileTexte(Texte, FExpr, FTexteFonc);
    // Tests the tree, not the code: CompileTexte can return code 0 without a tree.
    if (FExpr) {
        FFonctionEtudiee = std::make_unique<TFonctionEtudiee>(*FExpr, FAdresseX);
    }
    return FResultatF;
}

TResultatCompilation TSession::CompileTexte(const QString& Texte,
                                            std::unique_ptr<TExpression>& Arbre,
                                            std::string& TexteMoteur) {
    Arbre.reset();
    TexteMoteur.clear();
    const std::string lettres = FParametres.Lettres();
    const TFormulePreparee formule = PrepareSaisie(PrepareFormule(Texte), lettres, FTable.get());
    // The whole accepted part is marked. The index of the point after the last one is also its
    // length, because Debut stays 0.
    if (formule.TropLongue) {
        TResultatCompilation resultat;
        resultat.Code = CodeFormuleTropLongue;
        resultat.Message = QString::fromStdString(MessageFormuleTropLongue());
        resultat.Longueur = IndiceDuPoint(Texte, formule.LongueurSaisie + 1);
        resultat.Plage = {1, formule.LongueurSaisie};
        return resultat;
    }
    TexteMoteur = formule.Texte;
    Arbre = ::Compile(TexteMoteur, FTable.get());
    if (CodeErreur != 0) {
        TResultatCompilation resultat;
        resultat.Code = CodeErreur;
        // The engine's position refers to the prepared text, so it is mapped back to typed
        // characters, then to QString indices. For plain letters, a Plage of 3 with length 2 gives
        // Debut 2 and Longueur 4 - 2 = 2.
        resultat.Plage = PlageSaisie(formule, PositionErreur, LongueurErreur);
        resultat.Message = DepuisCp1252(MessageErreur());
        resultat.Debut = IndiceDuPoint(Texte, resultat.Plage.Debut);
        resultat.Longueur =
            IndiceDuPoint(Texte, resultat.Plage.Debut + resultat.Plage.Longueur) - resultat.Debut;
        // An error length of 0 is taken as one character, so that there is a word to look at.
        if (resultat.Code == ErreurMotInconnu && PositionErreur > 0) {
            resultat.ParametresOfferts = ParametresAOffrirFormule(
                formule, PositionErreur, LongueurErreur > 0 ? LongueurErreur : 1, lettres,
                FTable.get());
        }
        Arbre.reset();
        TexteMoteur.clear();
        return resultat;
    }
    // Keeps the text empty whenever there is no tree, even without an error.
    if (!Arbre) {
        TexteMoteur.clear();
    }
    return {};
}

TResultatCompilation TSession::CompileG(const QString& Texte) {
    FSaisieG = Texte;
    // A blank text means "no g": it clears the previous tree, text and error and counts as a
    // success.
    if (Texte.trimmed().isEmpty()) {
        FExprG.reset();
        FTexteG.clear();
        FResultatG = {};
        return FResultatG;
    }
    FResultatG = CompileTexte(Texte, FExprG, FTexteG);
    return FResultatG;
}

TEvaluation TSession::EvalueG(double x) {
    if (!FExprG) {
        return {ValeurEchec, false};
    }
    return EvalueEn(*FExprG, *FTable, x);
}

std::unique_ptr<TFonctionEtudiee> TSession::CreeFonctionEtudiee(bool DeG) {
    const TExpression* arbre = DeG ? FExprG.get() : FExpr.get();
    if (arbre == nullptr) {
        return nullptr;
    }
    return std::make_unique<TFonctionEtudiee>(*arbre, FAdresseX);
}

// If no table can be made, the old one and its trees stay in use. Otherwise the order matters:
// trees dropped, table replaced, address of X taken again, and only then the texts compiled, since
// Compile hands that address to the study function.
void TSession::RefaitTable() {
    std::unique_ptr<TTableSymboles> table = FParametres.CreeTableParametres();
    if (!table) {
        return;
    }
    // The trees point into the old table: drop them before it goes.
    FFonctionEtudiee.reset();
    FExpr.reset();
    FExprG.reset();
    FTable = std::move(table);
    FAdresseX = &ChercheSymbole("X", FTable.get())->Valeur;
    if (!FSaisieF.isEmpty()) {
        Compile(FSaisieF);
    }
    CompileG(FSaisieG);
}

TRefusParametre TSession::AjouteParametre(char Nom, double Valeur) {
    const TRefusParametre refus = FParametres.Ajoute(Nom, Valeur);
    if (refus == TRefusParametre::Aucun) {
        RefaitTable();
    }
    return refus;
}

TRefusParametre TSession::RetireParametre(char Nom) {
    const TRefusParametre refus = FParametres.Retire(Nom);
    if (refus == TRefusParametre::Aucun) {
        RefaitTable();
    }
    return refus;
}

// The trees read the parameter at its place in the table, so writing the value there is enough and
// they remain valid.
TRefusParametre TSession::SetValeurParametre(char Nom, double Valeur) {
    const TRefusParametre refus = FParametres.SetValeur(Nom, Valeur);
    if (refus == TRefusParametre::Aucun) {
        FParametres.DefinitValeurs(*FTable);
    }
    return refus;
}

// The values are written again as well, so the table agrees with the list whatever the new bounds
// did to the value.
TRefusParametre TSession::SetBornesParametre(char Nom, double Minimum, double Maximum) {
    const TRefusParametre refus = FParametres.SetBornes(Nom, Minimum, Maximum);
    if (refus == TRefusParametre::Aucun) {
        FParametres.DefinitValeurs(*FTable);
    }
    return refus;
}

// The step isn't among the values formulas read, so the table is left alone.
TRefusParametre TSession::SetPasParametre(char Nom, double Pas) {
    return FParametres.SetPas(Nom, Pas);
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
    // FFonctionEtudiee can be dereferenced because Compile and RefaitTable set and drop it
    // together with FExpr. The leading :: picks the free function, which this method's name hides.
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
    FxM = FLectureXm.Valeur;
    return FLectureXm;
}

// Without f it returns before reading TexteXm, so xM is unchanged and g isn't drawn either.
// FPeinture is reset first, so no result of an earlier painting survives.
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
    FPeinture.SurG = FMSurG && FExprG;
    // When M is on g, f is drawn without an abscissa, which keeps M off it; the readings then come
    // from DessinePointM, once g is drawn.
    FPeinture.Resultat =
        DessineCourbe(Plan, FExpr.get(), *FTable, FPeinture.SurG ? std::nullopt : abscisse,
                      FTangente, FApparence);
    if (FExprG) {
        DessineCourbeDe(Plan, *FExprG, *FTable, FApparence.CouleurCourbeG, FApparence);
        if (FPeinture.SurG) {
            FPeinture.Resultat =
                DessinePointM(Plan, *FExprG, *FTable, abscisse, FTangente, FApparence);
        }
    }
    if (!abscisse) {
        FPeinture.SignaleXm = FSignalement.MauvaiseLecture(TexteXm);
    }
    return FPeinture;
}
