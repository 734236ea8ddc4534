// What the painting draws on the plane's bitmap: the red curve, the blue cross at M and the
// yellow tangent, checked pixel by pixel.
#include "app/tests/Fenetre.h"
#include "app/tests/cli/LectureFichiers.h"

#include "app/dessin/Dessin.h"
#include "app/modele/Etudes.h"
#include "app/modele/Evaluation.h"
#include "app/modele/Modele.h"
#include "engine/Moteur.h"
#include "plane/NaloSPC.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class Dessin : public FenetreTest {
protected:
    void Formule(const QString& texte) {
        Fenetre->ZoneFormule().editFonc()->setText(texte);
        Fenetre->ZoneFormule().Trace();
        Traite();
    }
    // Columns of the bitmap holding at least one pixel of the colour.
    std::vector<int> Colonnes(const QColor& couleur) const {
        std::vector<int> colonnes;
        for (int x = 0; x < Image().width(); ++x) {
            for (int y = 0; y < Image().height(); ++y) {
                if (Image().pixelColor(x, y) == couleur) {
                    colonnes.push_back(x);
                    break;
                }
            }
        }
        return colonnes;
    }
    double Abscisse(int colonne) const { return -11.25 + colonne / 20.0; }
};

TEST_F(Dessin, LaParaboleEstRougeLaOuElleEstDansLeRepere) {
    // Within (Ymin, Ymax) for |x| < 9.22: every such column holds red at the curve's row,
    // except under a graduation label, which is drawn over the curve.
    const std::vector<QRect> etiquettes = Fenetre->NaloPlan1()->RectsEtiquettes();
    int sousUneEtiquette = 0;
    for (double x = -9.0; x <= 9.0; x += 0.5) {
        const double y = -0.2 * x * x + 8;
        const QPoint p = Pixel(x, y);
        if (std::any_of(etiquettes.begin(), etiquettes.end(),
                        [&](const QRect& r) { return r.adjusted(-1, -1, 1, 1).contains(p); })) {
            ++sousUneEtiquette;
            continue;
        }
        EXPECT_TRUE(CouleurPres(p, Rouge)) << x;
    }
    EXPECT_LE(sousUneEtiquette, 3) << "the curve passes by +8 only";
    // Every red pixel lies on the curve: its row is between those of f at the column's sides.
    const QImage& image = Image();
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            if (image.pixelColor(px, py) != Rouge) {
                continue;
            }
            const double x = Abscisse(px);
            const int haut = Pixel(x, -0.2 * x * x + 8 + 0.25).y();
            const int bas = Pixel(x, -0.2 * x * x + 8 - 0.25).y();
            const double pente = std::abs(0.4 * x); // rows per column: |f'(x)|
            ASSERT_GE(py, haut - 1 - std::ceil(pente)) << px << "," << py;
            ASSERT_LE(py, bas + 1 + std::ceil(pente)) << px << "," << py;
        }
    }
}

TEST_F(Dessin, LaCourbeSortantParLeBasVaJusquAuBord) {
    // f(x) = -9 at |x| = 9.22: the segment that crosses the edge is cut there, so the curve
    // reaches the bottom row at the columns of +-9.22, and nothing lies beyond them.
    const std::vector<int> rouges = Colonnes(Rouge);
    ASSERT_FALSE(rouges.empty());
    EXPECT_GE(Abscisse(rouges.front()), -9.25);
    EXPECT_LE(Abscisse(rouges.back()), 9.25);
    const int bas = Image().height() - 1;
    EXPECT_TRUE(CouleurPres(QPoint(Pixel(-9.2195, 0).x(), bas), Rouge));
    EXPECT_TRUE(CouleurPres(QPoint(Pixel(9.2195, 0).x(), bas), Rouge));
}

TEST_F(Dessin, LaCourbeSortantParLeHautVaJusquAuBord) {
    Formule("X^2");
    const std::vector<int> rouges = Colonnes(Rouge);
    ASSERT_FALSE(rouges.empty());
    EXPECT_GE(Abscisse(rouges.front()), -3.05);
    EXPECT_LE(Abscisse(rouges.back()), 3.05);
    // The top row holds the curve where it leaves the frame, at x = +-3.
    EXPECT_TRUE(CouleurPres(QPoint(Pixel(-3, 0).x(), 0), Rouge));
    EXPECT_TRUE(CouleurPres(QPoint(Pixel(3, 0).x(), 0), Rouge));
}

TEST_F(Dessin, UneValeurEgaleAYmaxCompteCommeDehors) {
    Formule("9");
    EXPECT_EQ(CompteCouleur(Rouge), 0);
    Formule("8.95");
    EXPECT_GT(CompteCouleur(Rouge), 400);
}

TEST_F(Dessin, RienNEstTraceLaOuLaFormuleEstIndefinie) {
    Formule("LN(X)");
    const std::vector<int> rouges = Colonnes(Rouge);
    ASSERT_FALSE(rouges.empty());
    // Nothing at x < 0 (before column 225); near 0 the curve goes down to the bottom row.
    EXPECT_EQ(rouges.front(), 225);
    EXPECT_EQ(Image().pixelColor(225, Image().height() - 1), Rouge);
    EXPECT_TRUE(CouleurPres(Pixel(1, 0), Rouge));
    EXPECT_TRUE(CouleurPres(Pixel(std::exp(2.0), 2), Rouge));
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), QString::fromUtf8("f(xM)= indéfini"))
        << "f(-4) fails";
    EXPECT_EQ(CompteCouleur(Bleu), 0);
}

TEST_F(Dessin, UnPoleVaJusquAuxDeuxBordsSansLesJoindre) {
    for (const char* formule : {"1/X", "1/(X-0.0001)"}) {
        Formule(formule);
        const int bas = Image().height() - 1;
        // 1/x = -9 at x = -1/9 and 9 at x = 1/9.
        EXPECT_TRUE(CouleurPres(QPoint(Pixel(-1.0 / 9, 0).x(), bas), Rouge)) << formule;
        EXPECT_TRUE(CouleurPres(QPoint(Pixel(1.0 / 9, 0).x(), 0), Rouge)) << formule;
        for (int y = 0; y <= bas; ++y) {
            ASSERT_NE(Image().pixelColor(225, y), Rouge) << formule << " row " << y;
        }
    }
}

// No red pixel in the column of a jump between its two levels (the marks aside), nor, for a
// pole, in the whole column.
struct TSautColonne {
    const char* Formule;
    double X;    // the jump's abscissa
    double Bas;  // its lower level
    double Haut; // its upper level
};

TEST_F(Dessin, AucunTraitVerticalAuxSautsEtAuxPoles) {
    const double demiPi = std::acos(0.0);
    const TSautColonne sauts[] = {
        {"ENT(X)", 1, 0, 1},       {"ENT(X)", -3, -4, -3},
        {"FRAC(X)", 1, 0, 1},      {"FRAC(X)", -2, -1, 0},
        {"ARRONDI(X)", 0.5, 0, 1}, {"ARRONDI(X)", 1.5, 1, 2},
        {"TAN(X)", demiPi, -9, 9}, {"TAN(X)", -3 * demiPi, -9, 9},
        {"1/X", 0, -9, 9},         {"1/(X-0.0001)", 0.0001, -9, 9},
        {"ENT(X/2)*3", 4, 3, 6},
    };
    for (const TSautColonne& saut : sauts) {
        Formule(saut.Formule);
        const int colonne = Pixel(saut.X, 0).x();
        // The marks cover 3 pixels around each level; the rows strictly between are empty.
        const int haut = Pixel(0, saut.Haut).y() + 4;
        const int bas = Pixel(0, saut.Bas).y() - 4;
        ASSERT_LT(haut, bas) << saut.Formule;
        for (int y = std::max(haut, 0); y <= std::min(bas, Image().height() - 1); ++y) {
            for (int dx = -1; dx <= 1; ++dx) {
                ASSERT_NE(Image().pixelColor(colonne + dx, y), Rouge)
                    << saut.Formule << " at " << saut.X << ", column " << colonne + dx << " row "
                    << y;
            }
        }
    }
}

TEST_F(Dessin, LesBoutsDesSautsSontMarquesPleinsOuOuverts) {
    Formule("ENT(X)");
    // Filled at (1, 1): the 37 pixels within 3.5 pixels of the centre.
    const QPoint plein = Pixel(1, 1);
    const QPoint ouvert = Pixel(1, 0);
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const int d2 = dx * dx + dy * dy;
            const QColor p = Image().pixelColor(plein + QPoint(dx, dy));
            const QColor o = Image().pixelColor(ouvert + QPoint(dx, dy));
            if (d2 <= 12) {
                EXPECT_EQ(p, Rouge) << dx << "," << dy;
            }
            // Open at (1, 0): the rim in red, the inside in the background (axis hidden).
            if (d2 > 6 && d2 <= 12) {
                EXPECT_EQ(o, Rouge) << dx << "," << dy;
            } else if (d2 <= 6) {
                EXPECT_EQ(o, Fenetre->NaloPlan1()->Color()) << dx << "," << dy;
            }
        }
    }
}

TEST_F(Dessin, UneCourbeRaideMaisContinueResteJointe) {
    for (const char* formule : {"X^9", "ARCTAN(1000X)", "RAC(X)"}) {
        Formule(formule);
        // Every red pixel is reached from the first one through red (or the blue cross drawn
        // over the curve), neighbours including diagonals.
        const QImage& image = Image();
        const auto tracee = [&](QPoint p) {
            return image.rect().contains(p) &&
                   (image.pixelColor(p) == Rouge || image.pixelColor(p) == Bleu);
        };
        std::vector<std::vector<bool>> vu(static_cast<std::size_t>(image.width()),
                                          std::vector<bool>(image.height(), false));
        std::vector<QPoint> pile;
        int rouges = 0;
        for (int x = 0; x < image.width() && pile.empty(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) == Rouge) {
                    pile.push_back({x, y});
                    vu[x][y] = true;
                    break;
                }
            }
        }
        while (!pile.empty()) {
            const QPoint p = pile.back();
            pile.pop_back();
            rouges += image.pixelColor(p) == Rouge ? 1 : 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint q = p + QPoint(dx, dy);
                    if (tracee(q) && !vu[q.x()][q.y()]) {
                        vu[q.x()][q.y()] = true;
                        pile.push_back(q);
                    }
                }
            }
        }
        EXPECT_EQ(rouges, CompteCouleur(Rouge)) << formule;
        EXPECT_GT(rouges, 100) << formule;
    }
}

TEST_F(Dessin, LaCroixBleueMarqueMEnMoinsQuatre) {
    const QPoint m = Pixel(-4, 4.8);
    EXPECT_EQ(Image().pixelColor(m), Bleu);
    // Both arms reach three pixels on either side (one pixel is 0.05 on both axes).
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(Image().pixelColor(m + QPoint(d, 0)), Bleu) << d;
        EXPECT_EQ(Image().pixelColor(m + QPoint(0, d)), Bleu) << d;
    }
    EXPECT_NE(Image().pixelColor(m + QPoint(5, 0)), Bleu);
    EXPECT_NE(Image().pixelColor(m + QPoint(0, -5)), Bleu);
    EXPECT_EQ(CompteCouleur(Bleu), 13);
}

TEST_F(Dessin, LaTangenteJauneDePente1Virgule6PasseParM) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    ASSERT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 1.6");
    int points = 0;
    for (double x = -10; x <= -1.5; x += 0.25) {
        const double y = 4.8 + 1.6 * (x + 4);
        if (std::abs(x + 4) < 0.3) {
            continue; // the cross covers the line there
        }
        EXPECT_TRUE(CouleurPres(Pixel(x, y), Jaune)) << x;
        ++points;
    }
    EXPECT_GT(points, 25);
    // Drawn after the cross, through M.
    EXPECT_TRUE(CouleurPres(Pixel(-4, 4.8), Jaune));
    EXPECT_FALSE(CouleurPres(Pixel(-4, 4.8 + 3), Jaune, 2)) << "off the line";
}

TEST_F(Dessin, UnPlanSansLargeurNeTraceAucuneCourbe) {
    TModele modele;
    ASSERT_TRUE(modele.Trace(modele.F().Id, "X").Reussie());
    modele.SetTangente(true);
    TServiceEtudes service(modele);
    const TValeursM& m = service.ValeursM();
    ASSERT_TRUE(m.y.has_value());
    EXPECT_DOUBLE_EQ(*m.y, -4.0);
    ASSERT_TRUE(m.Derivee.has_value());
    EXPECT_NEAR(m.Derivee->Valeur, 1.0, 1e-6);
    TNaloPlan plan;
    plan.resize(0, 100);
    EXPECT_TRUE(DessineCourbe(plan, *modele.F().Compilee, Rouge).Morceaux.empty());
    DessinePointM(plan, -4, *m.y, m.Derivee->Valeur); // a cross of no size
}

TEST_F(Dessin, LaBoucleDeLaCourbeSArreteQuandLePasNeDeplacePlusLAbscisse) {
    // Bounds so large that one column's width is lost in rounding: the loop must still end.
    TNaloPlan plan;
    plan.resize(450, 360);
    plan.setProperty("Repere", 0);
    plan.setProperty("Xmax", 1e300);
    double xmin = 1e300;
    for (int i = 0; i < 100; ++i) {
        xmin = std::nextafter(xmin, 0.0);
    }
    plan.setProperty("Xmin", xmin);
    TModele modele;
    ASSERT_TRUE(modele.Trace(modele.F().Id, "1").Reussie());
    ASSERT_EQ(plan.Xmin(), xmin);
    ASSERT_EQ(plan.Xmin() + (plan.Xmax() - plan.Xmin()) / 450, plan.Xmin());
    EXPECT_TRUE(DessineCourbe(plan, *modele.F().Compilee, Rouge).Morceaux.empty());
}

TEST(Evaluation, EvalueEtDeriveCommeLaFenetre) {
    auto table = CreeTable();
    DefinitVariable("X", 0, table.get());
    auto expr = Compile("1/X", table.get());
    ASSERT_NE(expr, nullptr);
    const TEvaluation a = EvalueEn(*expr, *table, 2);
    EXPECT_TRUE(a.Reussie);
    EXPECT_DOUBLE_EQ(a.Valeur, 0.5);
    const TEvaluation b = EvalueEn(*expr, *table, 0);
    EXPECT_FALSE(b.Reussie);
    EXPECT_EQ(b.Valeur, ValeurEchec);
    EXPECT_FALSE(ErreurCalcul()) << "the failure was read and cleared";
    ASSERT_TRUE(DeriveeEn(*expr, *table, 2).has_value());
    EXPECT_NEAR(*DeriveeEn(*expr, *table, 2), -0.25, 1e-6);
    auto racine = Compile("RAC(X)", table.get());
    EXPECT_FALSE(DeriveeEn(*racine, *table, 0).has_value());
    EXPECT_FALSE(DeriveeEn(*racine, *table, -1).has_value());
}

// The difference quotient stays the oracle of the exact f'(xM) on smooth points: they agree to its
// accuracy (its rounding error grows with |f| / h).
TEST(Evaluation, LeNombreDeriveDeLaSessionSuitLeTauxDAccroissement) {
    auto table = CreeTable();
    DefinitVariable("X", 0, table.get());
    for (const char* formule : {"-0.2X\xB2+8", "SIN(X)*EXP(-X^2/20)", "1/X", "LN(X)", "X^X",
                                "ARCTAN(3X)", "RAC(X+6)", "CH(X)/10"}) {
        TModele modele;
        ASSERT_TRUE(
            modele.Trace(modele.F().Id, QString::fromLatin1(formule).toStdString()).Reussie())
            << formule;
        auto expr = Compile(formule, table.get());
        ASSERT_NE(expr, nullptr) << formule;
        for (double x = -5.25; x <= 5.25; x += 0.75) {
            const std::optional<double> quotient = DeriveeEn(*expr, *table, x);
            const TEvaluation f = EvalueEn(*expr, *table, x);
            if (!quotient || !f.Reussie) {
                continue;
            }
            const TNombreDerive d = NombreDerive(modele.F().Compilee->Etudiee(), x);
            ASSERT_EQ(d.Genre, TGenreNombreDerive::Derivable) << formule << " en " << x;
            EXPECT_NEAR(d.Valeur, *quotient,
                        1E-6 * (1 + std::fabs(f.Valeur)) + 1E-6 * std::fabs(*quotient))
                << formule << " en " << x;
        }
    }
}

TEST(Evaluation, PrepareLaFormuleCommeLaFenetre) {
    EXPECT_EQ(PrepareFormule("-0.2x²+8"), "-0.2X\xB2+8");
    EXPECT_EQ(PrepareFormule("côs(x)€"), "C\xF4S(X)\x80");
    EXPECT_EQ(PrepareFormule("√x"), "?X");
    EXPECT_EQ(PrepareFormule(std::string(300, 'x')), std::string(255, 'X'));
}

using Export = Dessin;

TEST_F(Export, LImageEnregistreeEstLeRepereTelQuIlEstAffiche) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("plan.png");
    ASSERT_TRUE(Fenetre->EnregistreImageAvecMessage(chemin));
    const QImage relue(chemin);
    ASSERT_FALSE(relue.isNull());
    EXPECT_EQ(relue.size(), QSize(450, 360));
    EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32),
              Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Export, UneEcritureImpossibleEstSignaleeAvecSaRaison) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("absent/plan.png");
    QString raison;
    EXPECT_FALSE(Fenetre->EnregistreImage(chemin, &raison));
    EXPECT_FALSE(raison.isEmpty());
    EXPECT_FALSE(Fenetre->EnregistreImageAvecMessage(chemin));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Genre, TGenreMessage::MessageAvertissement);
    EXPECT_TRUE(Messages[0].Texte.startsWith("Impossible d'enregistrer l'image"));
    EXPECT_TRUE(Messages[0].Texte.contains(chemin));
    EXPECT_TRUE(Messages[0].Texte.contains(raison));
    EXPECT_FALSE(QFile::exists(chemin));
}

// Fichier › Fiche… writes the session's worksheet: one A4 page whose texts poppler reads back.
TEST_F(Export, LaFicheEstUnePageA4DeLaSeance) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("fiche.pdf");
    ASSERT_TRUE(Fenetre->EnregistreFicheAvecMessage(chemin));
    EXPECT_TRUE(Messages.empty());
    const QString info = lecture::Outil("pdfinfo", {chemin}).Sortie;
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    const QString texte = lecture::Outil("pdftotext", {chemin, "-"}).Sortie;
    for (const QString& attendu :
         {QStringLiteral("f(x) = -0.2x²+8"), QStringLiteral("f'(xM)= 1.6"),
          QStringLiteral("T : y = 1.6x + 11.2"), QStringLiteral("f'(x) = -0.4x"),
          QStringLiteral("Tableau de signes de f"), QStringLiteral("Tableau de variations de f")}) {
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n"
                                             << texte.toStdString();
    }
}

// A formula that does not compile has no worksheet: its message again, as Tracer gives it, and
// no page of an empty plane.
TEST_F(Export, PasDeFicheSansFormuleCalculable) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("fiche.pdf");
    for (const char* formule : {"2*", ""}) {
        SCOPED_TRACE(formule);
        Tape(Fenetre->ZoneFormule().editFonc(), QString::fromLatin1(formule));
        Entree(Fenetre->ZoneFormule().editFonc());
        Traite();
        ASSERT_EQ(Messages.size(), 1u);
        const QString message = Messages[0].Texte;
        Messages.clear();
        EXPECT_FALSE(Fenetre->EnregistreFicheAvecMessage(chemin));
        Traite();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Texte, message);
        EXPECT_FALSE(QFile::exists(chemin));
        Messages.clear();
    }
}

TEST_F(Export, UneFicheImpossibleAEcrireEstSignalee) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("absent/fiche.pdf");
    QString raison;
    EXPECT_FALSE(Fenetre->EnregistreFiche(chemin, &raison));
    EXPECT_FALSE(raison.isEmpty());
    EXPECT_FALSE(Fenetre->EnregistreFicheAvecMessage(chemin));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Texte.startsWith("Impossible d'enregistrer la fiche"));
    EXPECT_TRUE(Messages[0].Texte.contains(raison));
    EXPECT_FALSE(QFile::exists(chemin));
}

} // namespace
