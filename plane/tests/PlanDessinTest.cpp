// Painting of the plane into its bitmap: background, grid, axes, arrows, ticks and labels, the
// OnPaint signal and the copy to the screen. Label positions come from the canvas's own font
// metrics; label pixels are compared with the same text drawn alone at the expected place.
#include "PlanTest.h"

#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <QApplication>

#include <memory>
#include <string>

namespace {

struct TLabel {
    std::string Texte;
    int X, Y; // top-left corner
};

// The labels of the main window's plane, placed from the font's metrics.
std::vector<TLabel> LabelsAttendus(TNaloPlan& Plan, const std::vector<double>& Abscisses,
                                   const std::vector<double>& Ordonnees,
                                   const std::string& Format) {
    TCanevas& C = Plan.Canevas();
    std::vector<TLabel> Labels;
    const int F = Plan.Fleche();
    for (const double x : Abscisses) {
        const QPoint P = Pixel(Plan, x, 0);
        const std::string S = FormatFloat(Format, x, SeparateurDecimal());
        Labels.push_back({S, P.x() - C.TextWidth(S) / 2, P.y() + F});
    }
    for (const double y : Ordonnees) {
        const QPoint P = Pixel(Plan, 0, y);
        const std::string S = FormatFloat(Format, y, SeparateurDecimal());
        Labels.push_back({S, P.x() - C.TextWidth(S) - F, P.y() - C.TextHeight(S) / 2});
    }
    return Labels;
}

// Draws the labels, alone, on an image of the plane's background.
QImage ImageDesLabels(const TNaloPlan& Plan, const std::vector<TLabel>& Labels, QColor Texte) {
    QImage Image(Plan.Bitmap().size(), QImage::Format_RGB32);
    Image.fill(Plan.Color());
    TCanevas C(Image);
    C.SetFont(Plan.Font());
    C.SetFontColor(Texte);
    C.SetFondTransparent(true);
    for (const TLabel& L : Labels) {
        C.TextOut(L.X, L.Y, L.Texte);
    }
    return Image;
}

int Differences(const QImage& A, const QImage& B, QPoint* Premiere = nullptr) {
    int n = 0;
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            if (A.pixel(x, y) != B.pixel(x, y)) {
                if (n == 0 && Premiere != nullptr) {
                    *Premiere = QPoint(x, y);
                }
                ++n;
            }
        }
    }
    return n;
}

int Compte(const QImage& Image, QColor Couleur) {
    int n = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            n += Couleur.rgb() == (Image.pixel(x, y) | 0xFF000000u) ? 1 : 0;
        }
    }
    return n;
}

class Dessin : public ::testing::Test {
protected:
    void SetUp() override {
        DefinitSeparateurDecimal('.');
        ConfigurePlanPrincipal(Plan);
    }
    void TearDown() override { DefinitSeparateurDecimal('.'); }
    TPlanCompte Plan;
};

} // namespace

TEST_F(Dessin, MainPlaneMatchesItsPixelDescription) {
    Plan.Compose();
    const QImage& B = Plan.Bitmap();
    ASSERT_EQ(B.size(), QSize(450, 360));

    // Expected picture: labels on the background, then axes, arrows and ticks pixel by pixel.
    const std::vector<TLabel> Labels = LabelsAttendus(Plan, {2, 4, 6, 8, 10, -2, -4, -6, -8, -10},
                                                      {2, 4, 6, 8, -2, -4, -6, -8}, "+#.##;-#.##");
    ASSERT_EQ(Labels.front().Texte, "+2");
    ASSERT_EQ(Labels[9].Texte, "-10");
    QImage Attendu = ImageDesLabels(Plan, Labels, Noir);
    auto Noircit = [&Attendu](int x, int y) { Attendu.setPixel(x, y, Noir.rgb()); };
    for (int x = 0; x <= 449; ++x) {
        Noircit(x, 179);
    }
    for (int y = 0; y <= 359; ++y) {
        Noircit(225, y);
    }
    for (int k = 1; k <= 3; ++k) {
        Noircit(450 - k, 179 + k); // towards (446, 183)
        Noircit(450 - k, 179 - k); // towards (446, 175)
        Noircit(225 - k, -1 + k);  // towards (221, 3)
        Noircit(225 + k, -1 + k);  // towards (229, 3)
    }
    for (const double x : {2, 4, 6, 8, 10, -2, -4, -6, -8, -10}) {
        for (int y = 177; y <= 181; ++y) {
            Noircit(Pixel(Plan, x, 0).x(), y);
        }
    }
    for (const double y : {2, 4, 6, 8, -2, -4, -6, -8}) {
        for (int x = 223; x <= 227; ++x) {
            Noircit(x, Pixel(Plan, 0, y).y());
        }
    }
    QPoint Premiere;
    EXPECT_EQ(Differences(B, Attendu, &Premiere), 0)
        << "first difference at " << Premiere.x() << ", " << Premiere.y();
    // Labels really are there, and none at the origin.
    EXPECT_GT(Compte(ImageDesLabels(Plan, Labels, Noir), Noir), 0);
    EXPECT_EQ(Couleur(B, 224, 182), Argent);
    EXPECT_EQ(Couleur(B, 221, 176), Argent);
}

TEST_F(Dessin, LabelsUseTheAxesPenColourAndTheRegionalSeparator) {
    DefinitSeparateurDecimal(',');
    Plan.SetPixelsPourX(80); // labels 40 pixels apart
    Plan.SetPasGradu(0.5);
    Plan.SetAxes(TNaloPlan::AxeX);
    const QColor Bleu(0, 0, 255);
    Plan.CrayonAxes().SetColor(Bleu);
    Plan.Compose();
    const std::vector<TLabel> Labels = LabelsAttendus(Plan, {0.5, 1.0, -0.5}, {}, "+0.0;-0.0");
    ASSERT_EQ(Labels[0].Texte, "+0,5");
    ASSERT_EQ(Labels[1].Texte, "+1,0");
    ASSERT_EQ(Labels[2].Texte, "-0,5");
    const QImage Seuls = ImageDesLabels(Plan, Labels, Bleu);
    const TCanevas& C = Plan.Canevas();
    for (const TLabel& L : Labels) {
        const QRect Zone(L.X, L.Y, C.TextWidth(L.Texte), C.TextHeight(L.Texte));
        for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
            for (int x = Zone.left(); x <= Zone.right(); ++x) {
                ASSERT_EQ(Plan.Bitmap().pixel(x, y), Seuls.pixel(x, y))
                    << L.Texte << " " << x << ", " << y;
            }
        }
    }
    // The canvas is left with the plane's font in its own colour, and Crayon as pen.
    EXPECT_EQ(C.FontColor(), Plan.palette().color(QPalette::WindowText));
    EXPECT_EQ(C.Font(), Plan.Font());
}

TEST_F(Dessin, LabelFormatsFollowTheStep) {
    struct TCas {
        double Pas;
        const char* Format;
    };
    const TCas Cas[] = {{2, "+#.##;-#.##"},        {1, "+#.##;-#.##"},    {1000, "+#.##;-#.##"},
                        {0.999, "+0.0;-0.0"},      {0.5, "+0.0;-0.0"},    {0.2, "+0.0;-0.0"},
                        {0.1, "+0.00;-0.00"},      {0.05, "+0.00;-0.00"}, {0.01, "+0.000;-0.000"},
                        {0.001, "+0.0000;-0.0000"}};
    for (const TCas& c : Cas) {
        EXPECT_EQ(TNaloPlan::FormatLabels(c.Pas), c.Format) << c.Pas;
    }
    EXPECT_EQ(FormatFloat(TNaloPlan::FormatLabels(1), 1 + 1), "+2");
    EXPECT_EQ(FormatFloat(TNaloPlan::FormatLabels(0.1), 0.1 + 0.1), "+0.20");
    EXPECT_EQ(FormatFloat(TNaloPlan::FormatLabels(0.1), 0.1), "+0.10");
    // Absurdly small steps keep the picture within 255 characters.
    EXPECT_LE(TNaloPlan::FormatLabels(1e-300).size(), 255u);
}

TEST_F(Dessin, GridOfPointsLiesUnderTheAxes) {
    Plan.SetGrilleStyle(TNaloPlan::GrillePoint);
    Plan.SetAxesGradu(TNaloPlan::GraduRien);
    Plan.Compose();
    const QImage& B = Plan.Bitmap();
    const QColor Gris(0x80, 0x80, 0x80);
    // Nodes at every multiple of 2 inside the window: 11 abscissas, 9 ordinates; those on the axes
    // are covered by them.
    EXPECT_EQ(Compte(B, Gris), 11 * 9 - 11 - 9 + 1);
    EXPECT_EQ(Couleur(B, Pixel(Plan, 4, 4).x(), Pixel(Plan, 4, 4).y()), Gris);
    EXPECT_EQ(Couleur(B, Pixel(Plan, -10, -8).x(), Pixel(Plan, -10, -8).y()), Gris);
    EXPECT_EQ(Couleur(B, Pixel(Plan, 4, 0).x(), Pixel(Plan, 4, 0).y()), Noir);
    EXPECT_EQ(Couleur(B, Pixel(Plan, 4, 4).x() + 1, Pixel(Plan, 4, 4).y()), Argent);
}

TEST_F(Dessin, GridLinesTakeTheAxesPenWidthAndTheGridColour) {
    const QColor GrisClair(0xD3, 0xD3, 0xD3);
    Plan.SetGrilleStyle(TNaloPlan::GrilleTrame);
    Plan.SetGrilleCouleur(GrisClair);
    Plan.CrayonAxes().SetWidth(2);
    Plan.SetAxesGradu(TNaloPlan::GraduRien);
    Plan.Compose();
    const QImage& B = Plan.Bitmap();
    // Column 315 (x = 4.5) lies between two vertical grid lines; rows of x = 10.5 likewise.
    auto Epaisseur = [&B](QColor c, int Colonne, int Debut, int Fin) {
        int n = 0;
        for (int y = Debut; y <= Fin; ++y) {
            n += (B.pixel(Colonne, y) | 0xFF000000u) == c.rgb() ? 1 : 0;
        }
        return n;
    };
    const int Ligne4 = Pixel(Plan, 0, 4).y();
    EXPECT_EQ(Epaisseur(GrisClair, 315, Ligne4 - 5, Ligne4 + 5), 2);
    EXPECT_EQ(Epaisseur(Noir, 315, 179 - 5, 179 + 5), 2); // the axis, black and 2 wide
    // Vertical grid line at x = 4, seen along row 30.
    int n = 0;
    const int Colonne4 = Pixel(Plan, 4, 0).x();
    for (int x = Colonne4 - 5; x <= Colonne4 + 5; ++x) {
        n += (B.pixel(x, 30) | 0xFF000000u) == GrisClair.rgb() ? 1 : 0;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(Dessin, AxesLieOnTheBorderWhenZeroIsNotInside) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    Plan.SetXmin(1);
    Plan.SetXmax(5);
    Plan.SetPasGradu(1);
    Plan.Compose();
    const QImage& B = Plan.Bitmap();
    for (int y = 0; y < 360; ++y) {
        ASSERT_EQ(Couleur(B, 0, y), Noir) << y;
    }
    // Labels at 2, 3 and 4, then none at 5; the horizontal axis keeps y = 0.
    const std::vector<TLabel> Labels = LabelsAttendus(Plan, {2, 3, 4}, {}, "+#.##;-#.##");
    const QImage Seuls = ImageDesLabels(Plan, Labels, Noir);
    for (const TLabel& L : Labels) {
        const QRect Zone(L.X, L.Y, Plan.Canevas().TextWidth(L.Texte),
                         Plan.Canevas().TextHeight(L.Texte));
        int Encre = 0;
        for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
            for (int x = Zone.left(); x <= Zone.right(); ++x) {
                ASSERT_EQ(B.pixel(x, y), Seuls.pixel(x, y)) << L.Texte;
                Encre += B.pixel(x, y) != Argent.rgb() ? 1 : 0;
            }
        }
        EXPECT_GT(Encre, 0) << L.Texte;
    }
    EXPECT_EQ(Pixel(Plan, 2, 0).x(), 112); // 112.5: tie to even

    Plan.SetXmin(-8);
    Plan.SetXmax(0);
    Plan.Compose();
    for (int y = 0; y < 360; ++y) {
        ASSERT_EQ(Couleur(Plan.Bitmap(), 0, y), Noir) << y;
    }
    EXPECT_EQ(Couleur(Plan.Bitmap(), 449, 100), Argent);
}

TEST_F(Dessin, NoAxisMeansNoTickNorLabelButTheGridStays) {
    Plan.SetAxes(TNaloPlan::AxeRien);
    Plan.SetGrilleStyle(TNaloPlan::GrillePoint);
    Plan.Compose();
    EXPECT_EQ(Compte(Plan.Bitmap(), Noir), 0);
    EXPECT_EQ(Compte(Plan.Bitmap(), QColor(0x80, 0x80, 0x80)), 11 * 9);
    EXPECT_EQ(Compte(Plan.Bitmap(), Argent), 450 * 360 - 11 * 9);
}

TEST_F(Dessin, GraduationsOfAnAxisNotDrawnAreLeftOut) {
    Plan.SetAxes(TNaloPlan::AxeY);
    Plan.SetAxesGradu(TNaloPlan::GraduX);
    Plan.Compose();
    EXPECT_EQ(Compte(Plan.Bitmap(), Noir), 360 + 6); // the axis and its arrow only
}

TEST_F(Dessin, NegativeArrowSizeDrawsLikeZero) {
    Plan.SetFleche(-5);
    Plan.SetAxesGradu(TNaloPlan::GraduRien);
    Plan.Compose();
    // Only the two axes: strokes of zero length add nothing beyond the tips.
    EXPECT_EQ(Compte(Plan.Bitmap(), Noir), 450 + 360 - 1);
}

TEST_F(Dessin, PaintingStaysBoundedForAbsurdSteps) {
    auto Cree = [](double Xmin, double Xmax, double Pas) {
        auto P = std::make_unique<TNaloPlan>();
        ConfigurePlanPrincipal(*P);
        P->SetRepere(TNaloPlan::RepereQcq);
        P->SetXmax(Xmax);
        P->SetXmin(Xmin);
        P->SetXmax(Xmax);
        P->SetPasGradu(Pas);
        P->SetGrilleStyle(TNaloPlan::GrillePoint);
        P->SetAxes(TNaloPlan::AxeY);
        P->Compose();
        return P;
    };
    const QColor Gris(0x80, 0x80, 0x80);
    {
        // Billions of nodes and labels: grid and graduations are left out, the axis stays.
        const auto P = Cree(-11.25, 11.25, 1e-9);
        EXPECT_EQ(Compte(P->Bitmap(), Gris), 0);
        EXPECT_EQ(Compte(P->Bitmap(), Noir), 360 + 6);
    }
    {
        // 1e16 + 1 == 1e16: the runs stop at once instead of looping forever.
        const auto P = Cree(1e16, 1e16 + 400, 1);
        EXPECT_EQ(Couleur(P->Bitmap(), 0, 100), Noir);
        EXPECT_EQ(Compte(P->Bitmap(), Gris), 0); // the only column of nodes lies under the axis
    }
    {
        // One graduation per pixel row is still drawn.
        const auto P = Cree(-11.25, 11.25, 0.05);
        EXPECT_GT(Compte(P->Bitmap(), Noir), 360 + 6);
        EXPECT_GT(Compte(P->Bitmap(), Gris), 0);
    }
    // Huge arrows and a 1-pixel control.
    Plan.SetFleche(32767);
    Plan.Compose();
    // Ticks as long as the whole column (x = 2), clipped to the bitmap.
    EXPECT_EQ(Couleur(Plan.Bitmap(), 265, 0), Noir);
    EXPECT_EQ(Couleur(Plan.Bitmap(), 265, 359), Noir);
    Plan.resize(1, 1);
    Plan.Compose();
    EXPECT_EQ(Plan.Bitmap().size(), QSize(1, 1));
}

TEST_F(Dessin, OnPaintComesAfterThePlaneAndItsDrawingStaysOnTop) {
    int Appels = 0;
    QObject* Emetteur = nullptr;
    QColor AxeVuParLeProprietaire;
    QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [&](QObject* Sender) {
        ++Appels;
        Emetteur = Sender;
        AxeVuParLeProprietaire = Couleur(Plan.Bitmap(), 10, 179);
        // The canvas hands Crayon to the owner.
        EXPECT_EQ(Plan.Canevas().Pen(), Plan.Crayon());
        EXPECT_EQ(Plan.Canevas().Brush().Style, TStyleBrosse::Transparent);
        Plan.DeplaceVers(-11.25, 0);
        Plan.TraceVers(0, 0);
    });
    Plan.RemetCompteurs();
    Plan.Crayon().SetColor(Qt::red);
    EXPECT_EQ(Plan.Demandes(), 0);
    Plan.Compose();
    EXPECT_EQ(Appels, 1);
    EXPECT_EQ(Emetteur, &Plan);
    EXPECT_EQ(AxeVuParLeProprietaire, Noir);
    EXPECT_EQ(Couleur(Plan.Bitmap(), 10, 179), QColor(Qt::red));
    // The next painting starts again from the background.
    Plan.Crayon().SetColor(Qt::green);
    QObject::disconnect(&Plan, &TNaloPlan::OnPaint, nullptr, nullptr);
    Plan.Compose();
    EXPECT_EQ(Couleur(Plan.Bitmap(), 10, 179), Noir);
    EXPECT_EQ(Plan.Canevas().Pen().Color(), QColor(Qt::green));
}

// A painting nobody asked for (an expose, a grab) shows the bitmap as last composed; a
// requested one composes it again, in place.
TEST_F(Dessin, PaintingCopiesTheBitmapToTheScreenWithoutRecreatingIt) {
    Plan.SetGrilleStyle(TNaloPlan::GrillePoint);
    Plan.show();
    QApplication::processEvents();
    const uchar* Donnees = Plan.Bitmap().constBits();
    int Appels = 0;
    QColor Trait(Qt::red);
    QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [&](QObject*) {
        ++Appels;
        Plan.Crayon().SetColor(Trait);
        Plan.DeplaceVers(-11.25, 0);
        Plan.TraceVers(0, 0);
    });
    const auto Ecran = [this] {
        return Plan.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QImage Vu = Ecran();
    EXPECT_EQ(Appels, 0) << "nothing asked: the bitmap is shown as it is";
    ASSERT_EQ(Vu.size(), Plan.Bitmap().size());
    EXPECT_EQ(Differences(Vu, Plan.Bitmap()), 0);
    EXPECT_NE(Couleur(Vu, 10, 179), QColor(Qt::red));

    Plan.Rafraichit();
    Vu = Ecran();
    EXPECT_EQ(Appels, 1);
    EXPECT_EQ(Couleur(Vu, 10, 179), QColor(Qt::red));
    Trait = Qt::blue; // drawn only once a repaint is asked for
    Vu = Ecran();
    EXPECT_EQ(Appels, 1);
    EXPECT_EQ(Couleur(Vu, 10, 179), QColor(Qt::red));
    Plan.Changement();
    Vu = Ecran();
    EXPECT_EQ(Appels, 2);
    EXPECT_EQ(Couleur(Vu, 10, 179), QColor(Qt::blue));
    EXPECT_EQ(Differences(Vu, Plan.Bitmap()), 0);
    EXPECT_EQ(Plan.Bitmap().constBits(), Donnees);
    EXPECT_TRUE(Plan.testAttribute(Qt::WA_OpaquePaintEvent));
}

// The canvas keeps its image's pixels between operations: it must notice every change of the
// image in between (replaced, resized, written through QImage, converted) and never write
// through another QImage sharing the pixels.
TEST(CanevasDuPlan, FollowsItsImageReplacedResizedSharedOrConverted) {
    const QColor Blanc(255, 255, 255);
    const QColor Rouge(255, 0, 0);
    auto Blanche = [&Blanc](int w, int h) {
        QImage I(w, h, QImage::Format_RGB32);
        I.fill(Blanc);
        return I;
    };
    QImage Image = Blanche(20, 10);
    TCanevas C(Image);
    C.Pen().SetColor(Rouge);
    C.MoveTo(0, 2);
    C.LineTo(20, 2);
    EXPECT_EQ(Compte(Image, Rouge), 20);

    // Shared: the other QImage keeps the picture it was given.
    const QImage Copie = Image;
    C.MoveTo(0, 3);
    C.LineTo(20, 3);
    C.SetPixel(0, 0, Rouge);
    EXPECT_EQ(Compte(Copie, Rouge), 20);
    EXPECT_EQ(Compte(Image, Rouge), 41);
    const QImage Copie2 = Image;
    C.SetPixel(1, 0, Rouge);
    EXPECT_EQ(Couleur(Copie2, 1, 0), Blanc);
    EXPECT_EQ(Couleur(Image, 1, 0), Rouge);
    const QImage Copie3 = Image;
    C.SetFontColor(Rouge);
    C.SetFondTransparent(true);
    C.TextOut(2, 0, "+1");
    EXPECT_EQ(Differences(Copie3, Copie2), 1);
    EXPECT_GT(Differences(Image, Copie3), 0);

    // Replaced by an image of the same size, then by larger and smaller ones.
    Image = Blanche(20, 10);
    C.MoveTo(0, 5);
    C.LineTo(20, 5);
    EXPECT_EQ(Compte(Image, Rouge), 20);
    Image = Blanche(40, 30);
    C.MoveTo(0, 25);
    C.LineTo(40, 25);
    C.SetPixel(39, 29, Rouge);
    EXPECT_EQ(Compte(Image, Rouge), 41);
    Image = Blanche(5, 4);
    C.MoveTo(0, 25);
    C.LineTo(40, 25);
    C.SetPixel(39, 29, Rouge);
    C.MoveTo(0, 3);
    C.LineTo(40, 3);
    EXPECT_EQ(Compte(Image, Rouge), 5);

    // Written through QImage in between.
    Image.fill(Blanc);
    C.SetPixel(2, 2, Rouge);
    EXPECT_EQ(Compte(Image, Rouge), 1);

    // Another format: converted to 32-bit RGB first.
    Image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Blanc);
    C.MoveTo(0, 1);
    C.LineTo(8, 1);
    EXPECT_EQ(Image.format(), QImage::Format_RGB32);
    EXPECT_EQ(Compte(Image, Rouge), 8);

    // A null image takes nothing, then a real one again.
    Image = QImage();
    C.MoveTo(0, 0);
    C.LineTo(8, 8);
    C.SetPixel(0, 0, Rouge);
    C.TextOut(0, 0, "+1");
    EXPECT_TRUE(Image.isNull());
    Image = Blanche(3, 3);
    C.MoveTo(0, 0);
    C.LineTo(3, 3);
    EXPECT_EQ(Compte(Image, Rouge), 3);
}

TEST_F(Dessin, BitmapKeptByTheOwnerKeepsItsPicture) {
    Plan.Compose();
    const QImage Avant = Plan.Bitmap().copy();
    const QImage Gardee = Plan.Bitmap(); // shares the pixels
    QImage PendantLeTrace;
    QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [&](QObject*) {
        Plan.DeplaceVers(-11.25, 1);
        Plan.TraceVers(0, 1);
        PendantLeTrace = Plan.Bitmap();
        Plan.DeplaceVers(-11.25, 2);
        Plan.TraceVers(0, 2);
    });
    Plan.Crayon().SetColor(Qt::red);
    Plan.Compose();
    EXPECT_EQ(Differences(Gardee, Avant), 0);
    const QPoint P1 = Pixel(Plan, -5, 1);
    const QPoint P2 = Pixel(Plan, -5, 2);
    EXPECT_EQ(Couleur(PendantLeTrace, P1.x(), P1.y()), QColor(Qt::red));
    EXPECT_EQ(Couleur(PendantLeTrace, P2.x(), P2.y()), Argent);
    EXPECT_EQ(Couleur(Plan.Bitmap(), P1.x(), P1.y()), QColor(Qt::red));
    EXPECT_EQ(Couleur(Plan.Bitmap(), P2.x(), P2.y()), QColor(Qt::red));
}

TEST_F(Dessin, OwnerDrawsOverTheWholeBitmapAfterAResize) {
    QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [&](QObject*) {
        Plan.Canevas().MoveTo(0, Plan.height() - 1);
        Plan.Canevas().LineTo(Plan.width(), Plan.height() - 1);
    });
    Plan.Crayon().SetColor(Qt::red);
    Plan.Compose();
    Plan.resize(600, 500);
    Plan.Compose();
    ASSERT_EQ(Plan.Bitmap().size(), QSize(600, 500));
    EXPECT_EQ(Couleur(Plan.Bitmap(), 599, 499), QColor(Qt::red));
    Plan.resize(100, 80);
    Plan.Compose();
    ASSERT_EQ(Plan.Bitmap().size(), QSize(100, 80));
    EXPECT_EQ(Couleur(Plan.Bitmap(), 99, 79), QColor(Qt::red));
}

// A polyline's segment with its end vertex draws as the line followed by the end pixel, for every
// kind of pen, also on an image replaced since the previous operation.
TEST(CanevasDuPlan, LineToPointIsTheLineThenTheEndPixel) {
    auto Gris = [] {
        QImage I(30, 20, QImage::Format_RGB32);
        I.fill(QColor(0x80, 0x40, 0x20));
        return I;
    };
    std::vector<TPen> Crayons(5);
    Crayons[0].SetColor(Qt::red);
    Crayons[1].SetColor(Qt::blue);
    Crayons[1].SetStyle(TStylePinceau::Points);
    Crayons[2].SetColor(Qt::green);
    Crayons[2].SetMode(TModePinceau::Xor);
    Crayons[3].SetColor(Qt::yellow);
    Crayons[3].SetStyle(TStylePinceau::Invisible);
    Crayons[4].SetColor(Qt::cyan);
    Crayons[4].SetWidth(3);
    for (std::size_t k = 0; k < Crayons.size(); ++k) {
        QImage Attendue = Gris();
        QImage Obtenue(5, 5, QImage::Format_RGB32);
        TCanevas A(Attendue);
        TCanevas B(Obtenue);
        B.SetPixel(0, 0, Qt::black); // B's view is of the small image, replaced below
        Obtenue = Gris();
        A.Pen() = Crayons[k];
        B.Pen() = Crayons[k];
        A.MoveTo(2, 3);
        B.MoveTo(2, 3);
        for (const QPoint P :
             {QPoint(25, 8), QPoint(27, 18), QPoint(3, 15), QPoint(40, 30), QPoint(29, 19)}) {
            A.LineTo(P.x(), P.y());
            A.SetPixelRgb(P.x(), P.y(), Crayons[k].Rgb());
            B.LineToPoint(P.x(), P.y());
            EXPECT_EQ(B.PenPos(), P);
        }
        EXPECT_EQ(Differences(Obtenue, Attendue), 0) << k;
        EXPECT_EQ(Couleur(Obtenue, 29, 19), Crayons[k].Color()) << k;
    }
}

// Labels at the edges: moved inside, clear of the arrowheads, never cut; the axis along an edge
// takes its labels on the inner side. A label moved against its neighbour is left out.
TEST_F(Dessin, EdgeLabelsStayInsideAndClearOfTheArrows) {
    struct TCas {
        const char* Quoi;
        double Xmin, Xmax, Ymin, Ymax, Pas;
    } const cas[] = {
        {"y axis on the left edge", 0, 100, -1, 1, 10},
        {"x axis on the bottom edge", -10, 10, 0, 5, 1},
        {"ticks a few pixels from every edge", -5.3, 4.93, -3.7, 3.96, 1},
        {"a zoom about the corner", -0.4, 10.2, -0.3, 8.4, 1},
    };
    for (const TCas& c : cas) {
        Plan.SetRepere(TNaloPlan::RepereQcq);
        ASSERT_TRUE(Plan.AppliqueFenetre(c.Xmin, c.Xmax, c.Ymin, c.Ymax)) << c.Quoi;
        Plan.SetPasGradu(c.Pas);
        Plan.Compose();
        const QRect controle = Plan.rect();
        const QPoint origine = Pixel(Plan, std::max(c.Xmin, std::min(0.0, c.Xmax)),
                                     std::max(c.Ymin, std::min(0.0, c.Ymax)));
        const int f = Plan.Fleche();
        const int x0 = c.Xmin < 0 && 0 < c.Xmax ? origine.x() : 0;
        const int y0 = c.Ymin < 0 && 0 < c.Ymax ? origine.y() : Plan.height() - 1;
        const QRect flecheX(Plan.width() - f - 1, y0 - f - 1, f + 1, 2 * f + 3);
        const QRect flecheY(x0 - f - 1, 0, 2 * f + 3, f + 1);
        const int halo = TNaloPlan::RayonHaloEtiquettes;
        std::vector<QRect> boites;
        for (const QRect& avecHalo : Plan.RectsEtiquettes()) {
            boites.push_back(avecHalo.adjusted(halo, halo, -halo, -halo));
        }
        ASSERT_GE(boites.size(), 6u) << c.Quoi;
        for (std::size_t i = 0; i < boites.size(); ++i) {
            const QRect& b = boites[i];
            EXPECT_TRUE(controle.contains(b)) << c.Quoi << ": " << b.x() << ", " << b.y();
            EXPECT_FALSE(b.intersects(flecheX)) << c.Quoi << ": " << b.x() << ", " << b.y();
            EXPECT_FALSE(b.intersects(flecheY)) << c.Quoi << ": " << b.x() << ", " << b.y();
            for (std::size_t j = i + 1; j < boites.size(); ++j) {
                EXPECT_FALSE(b.intersects(boites[j])) << c.Quoi << ": " << b.x() << ", " << b.y();
            }
        }
        // Each label's ink is on the bitmap, inside its box.
        for (const QRect& b : boites) {
            bool encre = false;
            for (int y = b.top(); y <= b.bottom() && !encre; ++y) {
                for (int x = b.left(); x <= b.right() && !encre; ++x) {
                    encre = Couleur(Plan.Bitmap(), x, y) == Noir;
                }
            }
            EXPECT_TRUE(encre) << c.Quoi << ": " << b.x() << ", " << b.y();
        }
    }
}
