// The session without any window: compiling, reading xM, the message rule about a wrong xM and
// what one painting draws and returns.
#include "app/modele/Session.h"

#include "app/dessin/PlanFenetre.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "plane/NaloSPC.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& Texte, std::ostream* Sortie) {
    *Sortie << '"' << Texte.toStdString() << '"';
}

namespace {

TEST(SessionCompilation, GardeLaFormuleEnMajusculesEtRendLesErreurs) {
    TSession session;
    EXPECT_EQ(session.Expr(), nullptr);
    EXPECT_DOUBLE_EQ(session.xM(), -4.0);
    EXPECT_FALSE(session.Tangente());

    const TResultatCompilation reussie = session.Compile(QString::fromUtf8("-0.2x²+8"));
    EXPECT_TRUE(reussie.Reussie());
    EXPECT_TRUE(reussie.Message.isEmpty());
    ASSERT_NE(session.Expr(), nullptr);
    EXPECT_EQ(session.TexteFonc(), "-0.2X\xB2+8");

    struct TCas {
        const char* Texte;
        int Code;
        const char* Message; // UTF-8
    };
    const TCas erreurs[] = {
        {"2*", 4, "Expression attendue."},
        {"sin(x", 6, "Erreur de parenth\xC3\xA8ses."},
        {"y+1", 7, "Mot inconnu."},
    };
    for (const TCas& cas : erreurs) {
        const TResultatCompilation echec = session.Compile(QString::fromUtf8(cas.Texte));
        EXPECT_EQ(echec.Code, cas.Code) << cas.Texte;
        EXPECT_EQ(echec.Message, QString::fromUtf8(cas.Message)) << cas.Texte;
        EXPECT_EQ(session.Expr(), nullptr) << "a failure drops the formula held";
        EXPECT_TRUE(session.TexteFonc().empty());
    }
    // The engine's code was read: the next text compiles.
    EXPECT_TRUE(session.Compile(QStringLiteral("x")).Reussie());
    EXPECT_NE(session.Expr(), nullptr);
}

// Where the compiler stopped, in the typed QString: what the window selects.
TEST(SessionCompilation, RendLEndroitDeLErreurDansLeTexteTape) {
    struct TCas {
        const char* Texte;
        qsizetype Debut, Longueur;
    } const cas[] = {
        {"2+sinx", 2, 4},             // the whole unknown word
        {"2*(x+1))", 7, 1},           // one character
        {"(2", 2, 0},                 // the end of the text
        {"1,5+,", 4, 1},              // the decimal comma is read, the other one is not
        {"\xF0\x9D\x91\xA5+x", 0, 2}, // a character beyond 16 bits takes two units
    };
    for (const TCas& c : cas) {
        TSession session;
        const TResultatCompilation r = session.Compile(QString::fromUtf8(c.Texte));
        ASSERT_FALSE(r.Reussie()) << c.Texte;
        EXPECT_EQ(r.Debut, c.Debut) << c.Texte;
        EXPECT_EQ(r.Longueur, c.Longueur) << c.Texte;
    }
    TSession session;
    EXPECT_TRUE(session.Compile(QString::fromUtf8("-0,2x\xC2\xB2+8")).Reussie());
    EXPECT_EQ(session.TexteFonc(), "-0.2X\xB2+8");
}

TEST(SessionCompilation, CoupeLeTexteA255Caracteres) {
    TSession session;
    EXPECT_TRUE(session.Compile(QStringLiteral("x+").repeated(150)).Reussie());
    std::string attendu;
    for (int i = 0; i < 127; ++i) {
        attendu += "X+";
    }
    EXPECT_EQ(session.TexteFonc(), attendu + "X");
}

TEST(SessionCompilation, EvalueEtDeriveParLaVariableXDeLaTable) {
    TSession session;
    EXPECT_FALSE(session.Evalue(1).Reussie) << "no formula";
    EXPECT_EQ(session.NombreDerive(1).Genre, TGenreNombreDerive::Indefini);
    ASSERT_TRUE(session.Compile(QStringLiteral("x*x")).Reussie());
    EXPECT_DOUBLE_EQ(session.Evalue(3).Valeur, 9.0);
    EXPECT_DOUBLE_EQ(*session.AdresseX(), 3.0);
    const TNombreDerive carre = session.NombreDerive(3);
    ASSERT_EQ(carre.Genre, TGenreNombreDerive::Derivable);
    EXPECT_DOUBLE_EQ(carre.Valeur, 6.0);
    ASSERT_TRUE(session.Compile(QStringLiteral("ln(x)")).Reussie());
    EXPECT_FALSE(session.Evalue(-1).Reussie);
    EXPECT_EQ(session.NombreDerive(0).Genre, TGenreNombreDerive::Indefini);
    EXPECT_DOUBLE_EQ(session.NombreDerive(2).Valeur, 0.5) << "the derivative of the new formula";
}

// The study's f follows each compile: built with its exact derivative on success, dropped on
// failure, and reading the session's own X.
TEST(SessionCompilation, LaFonctionEtudieeSuitChaqueCompilation) {
    TSession session;
    EXPECT_EQ(session.FonctionEtudiee(), nullptr);
    ASSERT_TRUE(session.Compile(QStringLiteral("x^3-3x")).Reussie());
    const TFonctionEtudiee* f = session.FonctionEtudiee();
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(*f->Valeur(2), 2.0);
    EXPECT_DOUBLE_EQ(*session.AdresseX(), 2.0);
    EXPECT_DOUBLE_EQ(*f->Derivee(2), 9.0); // exact: 3x² - 3

    ASSERT_TRUE(session.Compile(QStringLiteral("1/x")).Reussie());
    ASSERT_NE(session.FonctionEtudiee(), nullptr);
    EXPECT_FALSE(session.FonctionEtudiee()->Valeur(0));
    EXPECT_DOUBLE_EQ(*session.FonctionEtudiee()->Derivee(2), -0.25);

    EXPECT_FALSE(session.Compile(QStringLiteral("x+")).Reussie());
    EXPECT_EQ(session.FonctionEtudiee(), nullptr);
    EXPECT_EQ(session.Expr(), nullptr);
}

TEST(SessionXm, LitLeTexteEtLePasDuBoutonFlechee) {
    TSession session;
    EXPECT_EQ(session.TexteXm(), "-4.00");
    EXPECT_EQ(session.DecaleXm(0.05), "-3.95");
    EXPECT_EQ(session.LitXm(QStringLiteral("2.5")).Position, 0u);
    EXPECT_DOUBLE_EQ(session.xM(), 2.5);
    EXPECT_EQ(session.LitXm(QStringLiteral("2,5")).Position, 0u) << "the decimal comma";
    EXPECT_DOUBLE_EQ(session.xM(), 2.5);
    EXPECT_EQ(session.LitXm(QStringLiteral("2;5")).Position, 2u);
    EXPECT_DOUBLE_EQ(session.xM(), 0.0) << "a wrong text reads as 0";
    // Each reading sets xM, even to the same text after a step moved it.
    EXPECT_EQ(session.DecaleXm(-0.05), "-0.05");
    EXPECT_EQ(session.LitXm(QStringLiteral("2;5")).Position, 2u);
    EXPECT_DOUBLE_EQ(session.xM(), 0.0);
    EXPECT_EQ(session.LitXm(QStringLiteral("1E1")).Position, 0u);
    EXPECT_DOUBLE_EQ(session.xM(), 10.0);
}

TEST(SessionXm, LeMessageUneFoisParRepeinteDemandeeOuNouveauTexte) {
    TSignalementXm regle;
    regle.DemandeRepeinte();
    EXPECT_TRUE(regle.MauvaiseLecture("a"));
    EXPECT_FALSE(regle.MauvaiseLecture("b")) << "while the message is up";
    regle.MessageFerme();
    EXPECT_FALSE(regle.MauvaiseLecture("a")) << "the repaint after the box uncovered the plane";
    EXPECT_TRUE(regle.MauvaiseLecture("b")) << "a new text";
    regle.MessageFerme();
    regle.DemandeRepeinte();
    EXPECT_TRUE(regle.MauvaiseLecture("b")) << "a new repaint asked for";
    EXPECT_TRUE(regle.EnAttente());
}

class SessionPeinture : public testing::Test {
protected:
    SessionPeinture() {
        Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
        RegleNaloPlan1(Plan);
        QObject::connect(&Plan, &TNaloPlan::OnPaint, [this] { Session.Peins(Plan, TexteXm); });
    }
    const TPeinture& Peins(const QString& texte) {
        TexteXm = texte;
        Plan.Compose();
        return Session.DernierePeinture();
    }
    int Compte(const QColor& couleur) const {
        int n = 0;
        for (int y = 0; y < Plan.Bitmap().height(); ++y) {
            for (int x = 0; x < Plan.Bitmap().width(); ++x) {
                n += Plan.Bitmap().pixelColor(x, y) == couleur ? 1 : 0;
            }
        }
        return n;
    }
    TNaloPlan Plan;
    TSession Session;
    QString TexteXm;
};

const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);
const QColor Jaune(255, 255, 0);

TEST_F(SessionPeinture, SansFormuleRienNEstDessine) {
    const TPeinture& peinture = Peins("1");
    EXPECT_FALSE(peinture.Dessinee);
    EXPECT_FALSE(peinture.Resultat.FxM);
    EXPECT_EQ(Compte(Rouge), 0);
}

TEST_F(SessionPeinture, LaCourbeMEtLaTangenteAvecLeursValeurs) {
    ASSERT_TRUE(Session.Compile(QString::fromUtf8("-0.2x²+8")).Reussie());
    const TPeinture sans = Peins("-4.00");
    EXPECT_TRUE(sans.Dessinee);
    EXPECT_TRUE(sans.XmLu);
    EXPECT_FALSE(sans.SignaleXm);
    ASSERT_TRUE(sans.Resultat.FxM);
    EXPECT_DOUBLE_EQ(*sans.Resultat.FxM, 4.8);
    EXPECT_FALSE(sans.Resultat.Derivee);
    EXPECT_GT(Compte(Rouge), 300);
    EXPECT_GT(Compte(Bleu), 0);
    EXPECT_EQ(Compte(Jaune), 0);

    Session.SetTangente(true);
    const TPeinture avec = Peins("-4.00");
    ASSERT_TRUE(avec.Resultat.Derivee);
    EXPECT_NEAR(*avec.Resultat.Derivee, 1.6, 1E-6);
    EXPECT_GT(Compte(Jaune), 0);
}

TEST_F(SessionPeinture, UnXmIlliblePeintLaCourbeSeuleEtSignaleUneFois) {
    ASSERT_TRUE(Session.Compile(QStringLiteral("x")).Reussie());
    Session.DemandeRepeinte();
    const TPeinture premiere = Peins("abc");
    EXPECT_TRUE(premiere.Dessinee);
    EXPECT_FALSE(premiere.XmLu);
    EXPECT_TRUE(premiere.SignaleXm);
    EXPECT_FALSE(premiere.Resultat.FxM);
    EXPECT_EQ(Compte(Bleu), 0);
    EXPECT_GT(Compte(Rouge), 0);
    Session.MessageXmFerme();
    EXPECT_FALSE(Peins("abc").SignaleXm) << "a repaint the window did not ask for";
    Session.DemandeRepeinte();
    EXPECT_TRUE(Peins("abc").SignaleXm);
}

} // namespace

namespace {

TEST(SessionParametres, CreeUtiliseEtRetireUnParametre) {
    TSession session;
    // Without a parameter "ax²" is an unknown word; the offer names its letter.
    const TResultatCompilation inconnu = session.Compile(QString::fromUtf8("ax²+1"));
    EXPECT_EQ(inconnu.Code, ErreurMotInconnu);
    EXPECT_EQ(inconnu.Message, QString::fromUtf8("Mot inconnu."));
    EXPECT_EQ(inconnu.ParametresOfferts, "A");
    EXPECT_EQ(inconnu.Plage.Debut, 1u);
    EXPECT_EQ(inconnu.Plage.Longueur, 2u);

    ASSERT_EQ(session.AjouteParametre('a'), TRefusParametre::Aucun);
    ASSERT_TRUE(session.Compile(QString::fromUtf8("ax²+1")).Reussie());
    EXPECT_EQ(session.TexteFonc(), "A*X\xB2+1");
    EXPECT_DOUBLE_EQ(session.Evalue(2).Valeur, 5);

    // A new value is read by the same tree: nothing is compiled again.
    const TExpression* arbre = session.Expr();
    ASSERT_EQ(session.SetValeurParametre('A', 2), TRefusParametre::Aucun);
    EXPECT_EQ(session.Expr(), arbre);
    EXPECT_DOUBLE_EQ(session.Evalue(2).Valeur, 9);
    // Clamped into the slider's range.
    session.SetValeurParametre('A', 40);
    EXPECT_DOUBLE_EQ(session.Parametres().Cherche('A')->Valeur, 5);

    // Removing it recompiles: the formula is an unknown word again.
    ASSERT_EQ(session.RetireParametre('A'), TRefusParametre::Aucun);
    EXPECT_EQ(session.Expr(), nullptr);
    EXPECT_EQ(session.ResultatF().Code, ErreurMotInconnu);
    EXPECT_EQ(session.ResultatF().ParametresOfferts, "A");
    EXPECT_EQ(session.RetireParametre('A'), TRefusParametre::Inconnu);
}

TEST(SessionParametres, UnNouveauParametreRecompileFEtGDansLaNouvelleTable) {
    TSession session;
    session.AjouteParametre('M', 2);
    ASSERT_TRUE(session.Compile("mx").Reussie());
    ASSERT_TRUE(session.CompileG("x+m").Reussie());
    EXPECT_DOUBLE_EQ(session.Evalue(3).Valeur, 6);
    // Adding another builds a new table: both trees are compiled again and still read M.
    session.AjouteParametre('P', 1);
    ASSERT_NE(session.Expr(), nullptr);
    ASSERT_NE(session.ExprG(), nullptr);
    EXPECT_DOUBLE_EQ(session.Evalue(3).Valeur, 6);
    EXPECT_DOUBLE_EQ(session.EvalueG(3).Valeur, 5);
    session.SetValeurParametre('M', -1);
    EXPECT_DOUBLE_EQ(session.Evalue(3).Valeur, -3);
    EXPECT_DOUBLE_EQ(session.EvalueG(3).Valeur, 2);
    // PI stays the constant though P is a parameter.
    ASSERT_TRUE(session.Compile("pi").Reussie());
    EXPECT_NEAR(session.Evalue(0).Valeur, 3.14159265358979, 1E-12);
}

TEST(SessionG, MemeLangueEtMessagesQueFVideSansG) {
    TSession session;
    ASSERT_TRUE(session.CompileG("x+2").Reussie());
    ASSERT_NE(session.ExprG(), nullptr);
    EXPECT_EQ(session.TexteG(), "X+2");
    EXPECT_DOUBLE_EQ(session.EvalueG(1).Valeur, 3);
    EXPECT_EQ(session.Expr(), nullptr); // f is not touched
    // The decimal comma, as in editFonc.
    ASSERT_TRUE(session.CompileG("0,5x").Reussie());
    EXPECT_DOUBLE_EQ(session.EvalueG(4).Valeur, 2);

    const TResultatCompilation erreur = session.CompileG("2)+3");
    EXPECT_EQ(erreur.Message, QString::fromUtf8("Erreur de parenth\xC3\xA8ses."));
    EXPECT_EQ(session.ExprG(), nullptr);
    EXPECT_FALSE(session.EvalueG(1).Reussie);

    ASSERT_TRUE(session.CompileG("x").Reussie());
    EXPECT_TRUE(session.CompileG("  ").Reussie());
    EXPECT_EQ(session.ExprG(), nullptr);
}

} // namespace

namespace {

const QColor VertFonce(0, 100, 0);

TEST_F(SessionPeinture, GEstTraceeEnVertEtMPeutSePlacerSurG) {
    ASSERT_TRUE(Session.Compile(QString::fromUtf8("x²")).Reussie());
    Peins("1");
    EXPECT_EQ(Compte(VertFonce), 0);
    ASSERT_TRUE(Session.CompileG("x+2").Reussie());
    const TPeinture surF = Peins("1");
    EXPECT_GT(Compte(VertFonce), 100);
    EXPECT_FALSE(surF.SurG);
    ASSERT_TRUE(surF.Resultat.FxM);
    EXPECT_DOUBLE_EQ(*surF.Resultat.FxM, 1);

    Session.SetMSurG(true);
    Session.SetTangente(true);
    const TPeinture surG = Peins("1");
    EXPECT_TRUE(surG.SurG);
    ASSERT_TRUE(surG.Resultat.FxM);
    EXPECT_DOUBLE_EQ(*surG.Resultat.FxM, 3);
    ASSERT_TRUE(surG.Resultat.Derivee);
    EXPECT_NEAR(*surG.Resultat.Derivee, 1, 1E-6);
    // Without g, M goes back to f.
    Session.CompileG("");
    const TPeinture sansG = Peins("1");
    EXPECT_FALSE(sansG.SurG);
    EXPECT_DOUBLE_EQ(*sansG.Resultat.FxM, 1);
    EXPECT_EQ(Compte(VertFonce), 0);
}

} // namespace
