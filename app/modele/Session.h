#pragma once
// TSession: the state of one plotting session apart from any widget: the table of names with
// its variable X, the compiled formula f and its text, the abscissa xM and its reading, the
// tangent option, the drawing of one painting and its results. The window owns one and shows
// what it returns; the headless picture and the table of values use one directly.
//
// Ownership: the session owns its table and its tree; the tree holds the address of X (and of
// any other variable it reads) inside the table, so the table outlives every tree compiled
// against it. The second function g has its own tree and text compiled against the same table;
// parameters are further variables of that table, shared by f and g, and adding or removing one
// builds a new table and compiles both texts again.
//
// Texts: every QString and std::string crossing this interface is UTF-8 (QString in the
// widgets), except TexteFonc, which is the engine's own text (Windows-1252 bytes, see
// platform/Cp1252.h).

#include "app/dessin/Dessin.h"
#include "app/modele/Evaluation.h"
#include "app/modele/Saisie.h"
#include "platform/Conversion.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

class TExpression;
class TFonctionEtudiee;
class TNaloPlan;
class TTableSymboles;

// The outcome of a compilation: Code is the engine's CodeErreur (0 when it compiled), Message
// its French text (UTF-8, without the blanks the warning box adds), empty when Code is 0.
// Debut and Longueur: the typed characters where the engine stopped (Debut from 0 in the typed
// QString, Longueur 0 for a place between characters), for the window to select.
struct TResultatCompilation {
    int Code = 0;
    QString Message;
    qsizetype Debut = 0;
    qsizetype Longueur = 0;
    bool Reussie() const { return Code == 0; }
    // Second function and parameters: the typed characters at fault (from 1, 0 when none
    // applies) and, after "Mot inconnu.", the parameter letters that would make the formula
    // valid (ParametresAOffrirFormule; capitals, empty when none).
    TPlageSaisie Plage{0, 0};
    std::string ParametresOfferts = {};
};

// The code of a formula refused because its products made it longer than Compile reads.
inline constexpr int CodeFormuleTropLongue = 100;

// The message about a wrong xM text is raised after the painting that found it, once for each
// repaint the window asked for, or for each new text, and never for a repaint that the
// windowing system asks for while the message is up or after it uncovered the plane.
class TSignalementXm {
public:
    // The window asks the plane to repaint.
    void DemandeRepeinte() { ++FDemandes; }
    // A painting could not read Texte: true when the message must be raised now (it is then
    // pending until MessageFerme).
    bool MauvaiseLecture(const QString& Texte);
    // The message was shown and closed.
    void MessageFerme() { FEnAttente = false; }
    bool EnAttente() const { return FEnAttente; }

private:
    unsigned FDemandes = 0;  // repaints asked for by the window
    unsigned FSignalee = 0;  // the one whose painting last raised the message
    QString FTexteSignale;   // the text it raised it for
    bool FEnAttente = false; // queued or being shown
};

// What one painting did.
struct TPeinture {
    bool Dessinee = false;    // a formula was held, the curve drawn
    bool XmLu = false;        // the xM text read as a number (M drawn when f is defined)
    bool SurG = false;        // M and its readings were taken on g
    bool SignaleXm = false;   // raise the message about a wrong xM now
    TResultatDessin Resultat; // f(xM) and f'(xM) when drawn
};

class TSession {
public:
    // A new table holding the built-in names and X = 0, no formula, xM = -4, no tangent.
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // --- The formula f ---
    // Drops the formula held, then compiles Texte as typed (cut to 255 characters, a to z in
    // capitals, then Windows-1252, a decimal comma read as the point): on success Expr holds the
    // tree and TexteFonc the text; on failure both are empty and the result carries the engine's
    // code and message (the engine's error code is read, so later compiles start clean).
    TResultatCompilation Compile(const QString& Texte);
    // The compiled formula, null when none is held (before the first success, after a failure).
    const TExpression* Expr() const { return FExpr.get(); }
    // The upper-cased engine text last compiled; empty exactly when Expr is null.
    const std::string& TexteFonc() const { return FTexteFonc; }
    // f with its exact derivative, for the study: null exactly when Expr is; each Compile
    // destroys the one held, so whoever keeps its address takes the new one after Compile.
    const TFonctionEtudiee* FonctionEtudiee() const { return FFonctionEtudiee.get(); }

    // --- The second function g ---
    // Compiles Texte as Compile does, against the same table; an empty (or blank) text drops g
    // and succeeds. On failure no g is held.
    TResultatCompilation CompileG(const QString& Texte);
    const TExpression* ExprG() const { return FExprG.get(); }
    const std::string& TexteG() const { return FTexteG; }
    TEvaluation EvalueG(double x);
    // M and its readings on g instead of f (when g is held).
    bool MSurG() const { return FMSurG; }
    void SetMSurG(bool Valeur) { FMSurG = Valeur; }

    // f (or g) with its exact derivative for the study, reading X in Table: valid until the
    // table is rebuilt (a parameter added or removed). Null when that formula is not held.
    std::unique_ptr<TFonctionEtudiee> CreeFonctionEtudiee(bool DeG);

    // --- Parameters ---
    // The declared letters, their values and slider ranges; every formula reads them from Table.
    const TListeParametres& Parametres() const { return FParametres; }
    // Adding or removing a parameter builds a new table (CreeTableParametres) and compiles the
    // texts of f and g again as last typed; their results are then ResultatF / ResultatG (a
    // formula that still uses a removed parameter fails with "Mot inconnu.").
    TRefusParametre AjouteParametre(char Nom, double Valeur = 1);
    TRefusParametre RetireParametre(char Nom);
    // A new value (clamped to the range) written into the table: nothing is compiled again.
    TRefusParametre SetValeurParametre(char Nom, double Valeur);
    TRefusParametre SetBornesParametre(char Nom, double Minimum, double Maximum);
    TRefusParametre SetPasParametre(char Nom, double Pas);
    const TResultatCompilation& ResultatF() const { return FResultatF; }
    const TResultatCompilation& ResultatG() const { return FResultatG; }
    // The texts as last given to Compile and CompileG (UTF-8, as typed).
    const QString& SaisieF() const { return FSaisieF; }
    const QString& SaisieG() const { return FSaisieG; }

    // --- The table of names ---
    const TTableSymboles& Table() const { return *FTable; }
    // The value of the variable X in Table: every evaluation of Expr reads it there.
    const double* AdresseX() const { return FAdresseX; }
    // f at x (ValeurEchec and not Reussie when the evaluation fails or no formula is held);
    // sets X.
    TEvaluation Evalue(double x);
    // f'(x) decided from the exact derivative (etude/NombreDerive.h); Indefini without formula.
    TNombreDerive NombreDerive(double x);

    // --- The abscissa xM ---
    double xM() const { return FxM; }
    void SetxM(double Valeur) { FxM = Valeur; }
    // xM moved by Pas (the spin button's step); returns its new text ("-3.95").
    std::string DecaleXm(double Pas);
    // xM written with two decimals, as the edit box shows it ("-4.00").
    std::string TexteXm() const;
    // Reads the text of the xM box (at most 255 characters are read, a decimal comma between
    // two digits is the point): xM takes the value read (0 when the text is not a number).
    const TConversionReel& LitXm(const QString& Texte);

    // --- The tangent ---
    bool Tangente() const { return FTangente; }
    void SetTangente(bool Valeur) { FTangente = Valeur; }

    // --- The look of the drawing (classic or classroom) ---
    const TApparence& Apparence() const { return FApparence; }
    void SetApparence(const TApparence& Valeur) { FApparence = Valeur; }

    // --- Painting ---
    // The window is about to ask the plane to repaint (counts for the xM message rule).
    void DemandeRepeinte() { FSignalement.DemandeRepeinte(); }
    // Draws f, M and the tangent into Plan's bitmap (call from its OnPaint), xM read from
    // TexteXm; applies the xM message rule. Without a formula draws nothing.
    const TPeinture& Peins(TNaloPlan& Plan, const QString& TexteXm);
    // What the last painting did.
    const TPeinture& DernierePeinture() const { return FPeinture; }
    // The message about a wrong xM was shown and closed.
    void MessageXmFerme() { FSignalement.MessageFerme(); }

private:
    // Prepares Texte (parameters, decimal comma) and compiles it into Arbre and TexteMoteur.
    TResultatCompilation CompileTexte(const QString& Texte, std::unique_ptr<TExpression>& Arbre,
                                      std::string& TexteMoteur);
    // A new table from the parameters, then f and g compiled again into it.
    void RefaitTable();

    std::unique_ptr<TTableSymboles> FTable;
    std::unique_ptr<TExpression> FExprG;
    std::string FTexteG;
    QString FSaisieF, FSaisieG;
    TListeParametres FParametres;
    TResultatCompilation FResultatF, FResultatG;
    bool FMSurG = false;
    std::unique_ptr<TExpression> FExpr;
    std::string FTexteFonc;
    std::unique_ptr<TFonctionEtudiee> FFonctionEtudiee; // reads X in FTable
    double* FAdresseX = nullptr;
    double FxM = -4;
    bool FTangente = false;
    TConversionReel FLectureXm{0, 0}; // the last reading of the xM text
    TSignalementXm FSignalement;
    TPeinture FPeinture;
    TApparence FApparence = ApparenceClassique();
};
