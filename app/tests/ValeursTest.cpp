// The values the window shows beside the plane: f'(xM) decided from the exact derivative, the
// labels after each failure, the tangent's equation, the decimal comma in the boxes, and the
// formula box after a compile error.
#include "app/dessin/Libelles.h"
#include "app/fenetre/ErreurFormule.h"
#include "app/tests/Fenetre.h"

#include "platform/Regional.h"

#include <QTest>

#include <string_view>

namespace {

// ---- The equation of a line, as written under f'(xM)

struct TCasEquation {
    double Pente, Ordonnee;
    char Separateur;
    const char* Attendu;
};

TEST(EquationDroite, ArrondiPuisEcritSansTermeNulNiMoinsZero) {
    const TCasEquation cas[] = {
        {1.6, 11.2, ',', "y = 1,6x + 11,2"},
        {1.6, 11.2, '.', "y = 1.6x + 11.2"},
        {-2, -1, '.', "y = -2x - 1"},
        {0, 3, '.', "y = 3"},
        {1, 0, '.', "y = x"},
        {-1, 4, '.', "y = -x + 4"},
        {0, 0, '.', "y = 0"},
        {0, -2.5, ',', "y = -2,5"},
        {-0.5, 0, ',', "y = -0,5x"},
        // Rounded to six decimals first: nothing is left of a tiny coefficient, and what rounds
        // to one is written x.
        {1E-9, -1E-9, '.', "y = 0"},
        {-4E-8, 7, '.', "y = 7"},
        {0.9999999, -3E-7, '.', "y = x"},
        {-1.0000004, 2.0000001, '.', "y = -x + 2"},
        {2.5, -1E-8, '.', "y = 2.5x"},
        {1234567.25, 0.1234567, '.', "y = 1234567.25x + 0.123457"},
    };
    for (const TCasEquation& c : cas) {
        EXPECT_EQ(EquationDroite(c.Pente, c.Ordonnee, c.Separateur), c.Attendu)
            << c.Pente << " " << c.Ordonnee;
    }
}

// ---- The characters at fault, as the box selects them (in the typed QString's own units)

TEST(SelectionErreur, LesCaracteresTapesDansLesUnitesDeLaBoite) {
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
        TModele modele;
        const TResultatCompilation r = modele.Trace(modele.F().Id, c.Texte);
        ASSERT_FALSE(r.Reussie()) << c.Texte;
        const TSelection s = SelectionDe(QString::fromUtf8(c.Texte), r.Plage);
        EXPECT_EQ(s.Debut, c.Debut) << c.Texte;
        EXPECT_EQ(s.Longueur, c.Longueur) << c.Texte;
    }
}

// ---- The window

class Valeurs : public FenetreTest {
protected:
    // Formula and xM typed and entered; the tangent box ticked.
    void Etat(const char* Formule, const char* Xm) {
        if (!Fenetre->ZoneM().cbTgCalculee()->isChecked()) {
            Fenetre->ZoneM().cbTgCalculee()->click();
        }
        Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8(Formule));
        Entree(Fenetre->ZoneFormule().editFonc());
        Tape(Fenetre->ZoneM().editXm(), QString::fromUtf8(Xm));
        Entree(Fenetre->ZoneM().editXm());
    }
    QString Derivee() const { return Fenetre->ZoneM().lblTgCalculee()->text(); }
    QString Equation() const { return Fenetre->ZoneM().lblEquation()->text(); }
};

TEST_F(Valeurs, LaCaseDitCeQuElleFaitEtLeCadreDeLaTangenteGranditDUneLigne) {
    EXPECT_EQ(Fenetre->ZoneM().cbTgCalculee()->text(), "Tangente en M");
    EXPECT_EQ(Fenetre->ZoneM().Bevel(4)->geometry(), QRect(16, 112, 149, 57));
    EXPECT_EQ(Fenetre->ZoneM().lblEquation()->geometry().top(), 152);
    EXPECT_GE(Fenetre->ZoneM().lblEquation()->geometry().top(),
              Fenetre->ZoneM().lblTgCalculee()->geometry().bottom());
    EXPECT_LE(Fenetre->ZoneM().lblEquation()->geometry().bottom(),
              Fenetre->ZoneM().Bevel(4)->geometry().bottom());
    EXPECT_EQ(Fenetre->ZoneM().Bevel(1)->geometry(), QRect(16, 176, 149, 197));
    EXPECT_EQ(Fenetre->ZoneM().Image1()->geometry().topLeft(), QPoint(24, 180));
    // What is above the tangent's frame keeps its place.
    EXPECT_EQ(Fenetre->ZoneM().cbTgCalculee()->geometry(), QRect(31, 116, 118, 17));
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->geometry().topLeft(), QPoint(28, 136));
    EXPECT_EQ(Equation(), "") << "no tangent at start-up";
}

TEST_F(Valeurs, LaTangenteDonneSonEquationSousFPrime) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    EXPECT_EQ(Derivee(), "f'(xM)= 1.6");
    EXPECT_EQ(Equation(), "y = 1.6x + 11.2");
    DefinitSeparateurDecimal(',');
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Equation(), "y = 1,6x + 11,2");
    DefinitSeparateurDecimal('.');
    Etat("2x-1", "3");
    EXPECT_EQ(Equation(), "y = 2x - 1");
    Etat("x^2", "0");
    EXPECT_EQ(Equation(), "y = 0");
    Fenetre->ZoneM().cbTgCalculee()->click();
    EXPECT_EQ(Equation(), "") << "at once, with the f' label";
    Traite();
    EXPECT_EQ(Equation(), "");
}

struct TCasDerivee {
    const char* Formule;
    const char* Xm;
    char Separateur;
    const char* Attendu; // the f' label
    bool Tangente;       // a yellow line is drawn
};

TEST_F(Valeurs, LeNombreDeriveVientDeLaFormuleElleMeme) {
    const TCasDerivee cas[] = {
        {"ABS(x)", "0", '.', "f'(xM)= non d\xC3\xA9rivable", false},
        {"ENT(x)", "1", '.', "f'(xM)= non d\xC3\xA9rivable", false},
        {"ENT(x)", "0.5", '.', "f'(xM)= 0", true},
        {"RAC(x)", "4", ',', "f'(xM)= 0,25", true},
        {"LN(x)", "0", '.',
         "f'(xM)= ind\xC3\xA9"
         "fini",
         false},
        {"x^10", "10", '.', "f'(xM)= 10000000000", true},
    };
    for (const TCasDerivee& c : cas) {
        DefinitSeparateurDecimal(c.Separateur);
        Etat(c.Formule, c.Xm);
        EXPECT_EQ(Derivee(), QString::fromUtf8(c.Attendu)) << c.Formule << " en " << c.Xm;
        EXPECT_EQ(CompteCouleur(Jaune) > 0, c.Tangente) << c.Formule << " en " << c.Xm;
        if (std::string_view(c.Formule) != "ABS(x)") {
            EXPECT_EQ(Equation().isEmpty(), !c.Tangente) << c.Formule << " en " << c.Xm;
        }
    }
    // Both one-sided limits: on the line below, where an equation would be.
    Etat("ABS(x)", "0");
    EXPECT_EQ(Equation(), QString::fromUtf8("(à gauche -1\xE2\x80\xAF; à droite 1)"));
    DefinitSeparateurDecimal('.');
    // RAC(x) at 4: the tangent y = 0.25x + 1.
    Etat("RAC(x)", "4");
    EXPECT_EQ(Equation(), "y = 0.25x + 1");
}

TEST_F(Valeurs, AucunLibelleNeGardeUneValeurQuiNEstPlusLaBonne) {
    Etat("1/x", "2");
    ASSERT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0.5");
    ASSERT_EQ(Derivee(), "f'(xM)= -0.25");
    ASSERT_EQ(Equation(), "y = -0.25x + 1");

    // f(xM) fails: both values say so, no equation.
    Tape(Fenetre->ZoneM().editXm(), "0");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), QString::fromUtf8("f(xM)= indéfini"));
    EXPECT_EQ(Derivee(), QString::fromUtf8("f'(xM)= indéfini"));
    EXPECT_EQ(Equation(), "");

    // The tangent cannot be drawn where f is defined: the label says why.
    Etat("ABS(x-1)", "1");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0");
    EXPECT_EQ(Derivee(), QString::fromUtf8("f'(xM)= non dérivable"));
    EXPECT_EQ(Equation(), QString::fromUtf8("(à gauche -1\xE2\x80\xAF; à droite 1)"))
        << "no equation";
    // Both lines within the frame.
    const int droite = Fenetre->ZoneM().Bevel(4)->geometry().right();
    EXPECT_LE(Fenetre->ZoneM().lblTgCalculee()->geometry().right(), droite);
    EXPECT_LE(Fenetre->ZoneM().lblEquation()->x() +
                  Fenetre->ZoneM().lblEquation()->fontMetrics().horizontalAdvance(Equation()),
              droite);

    // xM cannot be read: both captions, and the message as before.
    Etat("x", "2");
    ASSERT_EQ(Derivee(), "f'(xM)= 1");
    Tape(Fenetre->ZoneM().editXm(), "deux");
    Entree(Fenetre->ZoneM().editXm());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte, QString::fromUtf8(" Mauvaise écriture de xM "));
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)=");
    EXPECT_EQ(Derivee(), "f'(xM)=");
    EXPECT_EQ(Equation(), "");

    // Readable again: the values come back.
    Tape(Fenetre->ZoneM().editXm(), "3");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 3");
    EXPECT_EQ(Derivee(), "f'(xM)= 1");
    EXPECT_EQ(Equation(), "y = x");
}

TEST_F(Valeurs, UneFormuleFautiveEffaceLaCourbeAvantLeMessage) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    ASSERT_GT(CompteCouleur(Rouge), 300);
    // What the plane shows while the message is up.
    int rougesPendantLeMessage = -1;
    int jaunesPendantLeMessage = -1;
    QString fxMPendantLeMessage;
    DefinitIntercepteurMessages([&](const TMessageAffiche& m) {
        Messages.push_back(m);
        rougesPendantLeMessage = CompteCouleur(Rouge);
        jaunesPendantLeMessage = CompteCouleur(Jaune);
        fxMPendantLeMessage = Fenetre->ZoneM().lblFxM()->text();
    });
    Tape(Fenetre->ZoneFormule().editFonc(), "2*(x+");
    Entree(Fenetre->ZoneFormule().editFonc());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(rougesPendantLeMessage, 0) << "no old curve under the wrong text";
    EXPECT_EQ(jaunesPendantLeMessage, 0);
    EXPECT_EQ(fxMPendantLeMessage, "f(xM)=");
    // The background and the frame are there: the axes' black pixels.
    int noirs = 0;
    for (int y = 0; y < Image().height(); ++y) {
        noirs += Image().pixelColor(Image().width() / 2, y) == QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GT(noirs, Image().height() / 2) << "the vertical axis";
    EXPECT_EQ(Derivee(), "f'(xM)=");
    EXPECT_EQ(Equation(), "");
}

struct TCasSelection {
    const char* Tape;
    const char* Selection; // the characters selected after the message
    int Debut;
};

TEST_F(Valeurs, ApresLErreurLaFormuleALeFocusSurLEndroitFautif) {
    const TCasSelection cas[] = {
        {"2+sinx", "sinx", 2},       // "Mot inconnu.": the whole word
        {"2*(x+1))", ")", 7},        // the character where the compiler stopped
        {"1,2,3", ",", 3},           // only the first comma is decimal
        {"-0,2x\xC2\xB2+8+", "", 9}, // the text ended too soon: the caret at its end
    };
    for (const TCasSelection& c : cas) {
        Messages.clear();
        const QString tape = QString::fromUtf8(c.Tape);
        Tape(Fenetre->ZoneFormule().editFonc(), tape);
        Fenetre->ZoneFormule().boutonTracer()->setFocus();
        QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(Messages.size(), 1u) << c.Tape;
        EXPECT_EQ(QApplication::focusWidget(), Fenetre->ZoneFormule().editFonc()) << c.Tape;
        EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), tape) << "the box keeps its text";
        EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->selectedText(), QString::fromUtf8(c.Selection))
            << c.Tape;
        EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->hasSelectedText()
                      ? Fenetre->ZoneFormule().editFonc()->selectionStart()
                      : Fenetre->ZoneFormule().editFonc()->cursorPosition(),
                  c.Debut)
            << c.Tape;
    }
    // Typing replaces the selected word.
    Tape(Fenetre->ZoneFormule().editFonc(), "2+sinx");
    Entree(Fenetre->ZoneFormule().editFonc());
    QTest::keyClicks(Fenetre->ZoneFormule().editFonc(), "sin(x)");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "2+sin(x)");
}

TEST_F(Valeurs, LaVirguleEntreDeuxChiffresEstLePointDansLesDeuxCases) {
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("-0,2x²+8"));
    Entree(Fenetre->ZoneFormule().editFonc());
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "-0.2X\xB2+8");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), QString::fromUtf8("-0,2x²+8"))
        << "kept as typed";
    Tape(Fenetre->ZoneM().editXm(), "2,5");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_TRUE(Messages.empty());
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), 2.5);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 6.75");
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "2,5");
    CliqueHaut();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "2.55");
    // A comma that is not between two digits stays an error.
    Tape(Fenetre->ZoneM().editXm(), "2,");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Messages.size(), 1u);
    Tape(Fenetre->ZoneFormule().editFonc(), "x,2");
    Entree(Fenetre->ZoneFormule().editFonc());
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(Valeurs, AuDemarrageLaFrappeVaDansLaFormule) {
    ASSERT_EQ(QApplication::focusWidget(), Fenetre->ZoneFormule().editFonc());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "+1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 5.8");
}

} // namespace
