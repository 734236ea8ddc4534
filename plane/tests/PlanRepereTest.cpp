// Construction, published properties, coordinate mapping, frame modes and resizing of the plane.
#include "PlanTest.h"

#include <cmath>
#include <limits>

namespace {

// The two special values go to the setters and to the mapping, to check that neither ever reaches
// the stored window or scale.
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Compares with the few-ulp tolerance of EXPECT_DOUBLE_EQ, because the bounds are often results of
// divisions: 360 pixels at scale 25 give 14.4 units, which has no exact binary form. EXPECT rather
// than ASSERT lets one failure still report the other bounds.
void AttendFenetre(const TNaloPlan& Plan, double Xmin, double Xmax, double Ymin, double Ymax) {
    EXPECT_DOUBLE_EQ(Plan.Xmin(), Xmin);
    EXPECT_DOUBLE_EQ(Plan.Xmax(), Xmax);
    EXPECT_DOUBLE_EQ(Plan.Ymin(), Ymin);
    EXPECT_DOUBLE_EQ(Plan.Ymax(), Ymax);
}

// Checks the least that must hold in any frame mode and at any size: finite values, bounds
// strictly in order and scales above 0. The exact window is left to AttendFenetre.
void AttendFini(const TNaloPlan& Plan) {
    for (const double v : {Plan.Xmin(), Plan.Xmax(), Plan.Ymin(), Plan.Ymax(), Plan.PixelsPourX(),
                           Plan.PixelsPourY()}) {
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
    EXPECT_LT(Plan.Xmin(), Plan.Xmax());
    EXPECT_LT(Plan.Ymin(), Plan.Ymax());
    EXPECT_GT(Plan.PixelsPourX(), 0.0);
    EXPECT_GT(Plan.PixelsPourY(), 0.0);
}

class PlanPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurePlanPrincipal(Plan);
        // Clears what the configuration itself requested, so a test counts only its own repaint
        // requests.
        Plan.RemetCompteurs();
    }
    TPlanCompte Plan;
    // Constructed before SetUp runs, so messages raised by the configuration are collected as
    // well.
    TCaptureMessages Capture;
};

} // namespace

TEST(PlanConstruction, DefaultsOfANewPlane) {
    TPlanCompte Plan;
    EXPECT_EQ(Plan.width(), 100);
    EXPECT_EQ(Plan.height(), 100);
    // The bounds, size and scale agree: 100 pixels at 20 per unit cover 5 units, centred on the
    // origin.
    AttendFenetre(Plan, -2.5, 2.5, -2.5, 2.5);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_EQ(Plan.PixelsPourY(), 20.0);
    EXPECT_EQ(Plan.PasGradu(), 1.0);
    EXPECT_EQ(Plan.Fleche(), 3);
    EXPECT_EQ(Plan.GrilleCouleur(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(Plan.GrilleStyle(), TNaloPlan::GrillePoint);
    EXPECT_EQ(Plan.Axes(), TNaloPlan::AxeXY);
    EXPECT_EQ(Plan.AxesGradu(), TNaloPlan::GraduXY);
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrthoCentre);
    EXPECT_FALSE(Plan.OpCoord());
    EXPECT_TRUE(Plan.PosPointAuto());
    // The drawing position starts on the pixel of the origin: 2.5 * 20 = 50 across, and 50 - 1 =
    // 49 down because rows are shifted up by one.
    EXPECT_EQ(Plan.PixelX(), 50);
    EXPECT_EQ(Plan.PixelY(), 49);
    EXPECT_EQ(Plan.Bitmap().size(), QSize(100, 100));
    EXPECT_EQ(Plan.Crayon(), TPen());
    EXPECT_EQ(Plan.CrayonAxes(), TPen());
    EXPECT_EQ(Plan.Demandes(), 0);
}

// The stored configuration writes these enumerations as plain numbers, such as 3 for Axes and 2
// for Repere, so reordering the enumerators would change what stored values mean.
TEST(PlanConstruction, EnumerationsKeepTheirOrder) {
    EXPECT_EQ(int{TNaloPlan::GrilleRien}, 0);
    EXPECT_EQ(int{TNaloPlan::GrilleTrame}, 2);
    EXPECT_EQ(int{TNaloPlan::AxeRien}, 0);
    EXPECT_EQ(int{TNaloPlan::AxeXY}, 3);
    EXPECT_EQ(int{TNaloPlan::GraduY}, 2);
    EXPECT_EQ(int{TNaloPlan::RepereOrthoCentre}, 2);
    EXPECT_EQ(sizeof(TNaloPlan::TOptionRepere), 1u);
}

TEST_F(PlanPrincipal, StoredConfigurationLoadsThroughTheSettersWithoutMessage) {
    EXPECT_TRUE(Capture.Messages.empty());
    AttendFenetre(Plan, -11.25, 11.25, -9, 9);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_EQ(Plan.PixelsPourY(), 20.0);
    EXPECT_EQ(Plan.PasGradu(), 2.0);
    EXPECT_EQ(Plan.GrilleStyle(), TNaloPlan::GrilleRien);
    // Reading the property back as a number gives the value that was stored, here AxeXY and,
    // below, RepereOrthoCentre.
    EXPECT_EQ(Plan.property("Axes").toInt(), 3);
    EXPECT_EQ(Plan.property("Repere").toInt(), 2);
    EXPECT_EQ(Plan.Color(), Argent);
    EXPECT_EQ(Plan.Font(), PoliceLabels());
    // Writing an enumeration by its name works as well as by its value.
    EXPECT_TRUE(Plan.setProperty("GrilleStyle", QStringLiteral("GrilleTrame")));
    EXPECT_EQ(Plan.GrilleStyle(), TNaloPlan::GrilleTrame);
    TPen Pen;
    Pen.SetWidth(2);
    EXPECT_TRUE(Plan.setProperty("CrayonAxes", QVariant::fromValue(Pen)));
    EXPECT_EQ(Plan.CrayonAxes().Width(), 2);
    EXPECT_EQ(Plan.property("CrayonAxes").value<TPen>().Width(), 2);
}

// A column is (X - Xmin) * scale and a row is (Ymax - Y) * scale - 1, rounded and clamped. For (1,
// 1) that gives 12.25 * 20 = 245 and 8 * 20 - 1 = 159. The top bound therefore falls on row -1,
// just outside the bitmap, and the bottom bound on its last row, 359.
TEST_F(PlanPrincipal, MapsPlanePointsToPixels) {
    struct TCas {
        double X, Y;
        int PX, PY;
    };
    // Clamping comes before the shift by one, so rows range from -32767 to 32765 while columns
    // range from -32766 to 32766. For Y = -2000 the product is 2009 * 20 = 40180, clamped to
    // 32766, then 32765. NaN lands at the left and at the bottom, where minus infinity would go on
    // each axis.
    const TCas Cas[] = {
        {0, 0, 225, 179},
        {1, 1, 245, 159},
        {-11.25, 9, 0, -1},
        {11.25, -9, 450, 359},
        {-11.125, 0, 2, 179}, // 2.5: tie to the even neighbour
        {-10.875, 0, 8, 179}, // 7.5
        {2000, -2000, 32766, 32765},
        {-2000, 2000, -32766, -32767},
        {1e308, 1e308, 32766, -32767}, // the products overflow
        {-1e308, -1e308, -32766, 32765},
        {Inf, -Inf, 32766, 32765},
        {-Inf, Inf, -32766, -32767},
        {NaN, NaN, -32766, 32765}, // not a number: the side of "not positive"
    };
    for (const TCas& c : Cas) {
        EXPECT_EQ(Pixel(Plan, c.X, c.Y), QPoint(c.PX, c.PY)) << c.X << ", " << c.Y;
    }
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The limit of 32766 on both sides
// leaves room in a 16-bit integer for the row's shift by one, down to -32767.
TEST(PlanMapping, BornePixelRoundsToEvenAndClamps) {
    struct TCas {
        double V;
        int Attendu;
    };
    const TCas Cas[] = {{2.5, 2},         {3.5, 4},         {-2.5, -2},        {0.49, 0},
                        {32765.4, 32765}, {32765.5, 32766}, {32766, 32766},    {-32766, -32766},
                        {1e10, 32766},    {-1e10, -32766},  {Inf, 32766},      {-Inf, -32766},
                        {NaN, -32766},    {-0.5, 0},        {-32765.6, -32766}};
    for (const TCas& c : Cas) {
        EXPECT_EQ(TNaloPlan::BornePixel(c.V), c.Attendu) << c.V;
    }
}

TEST_F(PlanPrincipal, RecomputesTheWindowInEachFrameMode) {
    Plan.AjusteFenetre(-11.25, 11.25, -9, 9);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_EQ(Plan.PixelsPourY(), 20.0);
    Plan.AjusteFenetre(1, 1, -9, 9); // degenerate: ignored
    AttendFenetre(Plan, -11.25, 11.25, -9, 9);
    // The lower left corner and the scale fix the rest: 450 / 20 = 22.5 units across and 360 / 20
    // = 18 units up from -9.
    Plan.AjusteOrtho(0, -9, 20);
    AttendFenetre(Plan, 0, 22.5, -9, 9);
    // Only the scale is given and the origin stays in the middle: 450 / 25 = 18 units give -9 to
    // 9, and 360 / 25 = 14.4 give -7.2 to 7.2.
    Plan.AjusteOrthoCentre(25);
    AttendFenetre(Plan, -9, 9, -7.2, 7.2);
    EXPECT_DOUBLE_EQ(Plan.PixelsPourX(), 25.0);
    EXPECT_DOUBLE_EQ(Plan.PixelsPourY(), 25.0);
    // The plane is hidden, yet the next call already works from the new size: 600 / 20 = 30 units
    // across and 400 / 20 = 20 up.
    Plan.resize(600, 400);
    Plan.AjusteOrthoCentre(20);
    AttendFenetre(Plan, -15, 15, -10, 10);
    EXPECT_EQ(Plan.Demandes(), 0); // none of them requests a repaint
}

// The expected steps are 1, 2 or 5 times a power of ten, and here they put graduations 40 to 50
// pixels apart. At 450 / 22.5 = 20 pixels per unit, a step of 2 spans 40 pixels; at 100 / 1000 =
// 0.1, a step of 500 spans 50.
TEST(PlanMapping, AutomaticStep) {
    struct TCas {
        int Largeur;
        double Etendue;
        double Attendu;
    };
    // The scale is Largeur / Etendue.
    const TCas Cas[] = {{450, 22.5, 2.0}, {600, 30.0, 2.0},     {450, 200.0, 20.0},
                        {450, 1.0, 0.1},  {100, 1000.0, 500.0}, {450, 4.5, 0.5}};
    for (const TCas& c : Cas) {
        TNaloPlan Plan;
        // The free frame keeps the bounds passed to AjusteFenetre, so the horizontal scale follows
        // from the width and the extent alone.
        Plan.SetRepere(TNaloPlan::RepereQcq);
        Plan.resize(c.Largeur, 360);
        Plan.AjusteFenetre(0, c.Etendue, -1, 1);
        const double p = Plan.PasAuto();
        // The tolerance is relative because the steps run from 0.1 to 500, and it only leaves room
        // for rounding in the last bits.
        EXPECT_NEAR(p, c.Attendu, c.Attendu * 1e-15) << c.Largeur << " / " << c.Etendue;
    }
}

TEST_F(PlanPrincipal, BoundSettersRefuseACrossingBoundWithItsMessage) {
    struct TCas {
        const char* Propriete;
        // The getter of the opposite bound, called through a member pointer to obtain the exact
        // value at which the two bounds would meet.
        double (TNaloPlan::*Partenaire)() const;
        QString Texte;
    };
    const TCas Cas[] = {
        {"Xmin", &TNaloPlan::Xmax,
         QString::fromUtf8("La valeur de Xmin doit être inférieure à celle de Xmax")},
        {"Xmax", &TNaloPlan::Xmin,
         QString::fromUtf8("La valeur de Xmax doit être supérieure à celle de Xmin")},
        {"Ymin", &TNaloPlan::Ymax,
         QString::fromUtf8("La valeur de Ymin doit être inférieure à celle de Ymax")},
        {"Ymax", &TNaloPlan::Ymin,
         QString::fromUtf8("La valeur de Ymax doit être supérieure à celle de Ymin")},
    };
    for (const TCas& c : Cas) {
        // Equality is already refused, since an empty window has no scale. NaN fails every
        // comparison and gets the same message, unlike infinite values, which are ignored
        // silently.
        for (const double Valeur : {(Plan.*c.Partenaire)(), NaN}) {
            Capture.Messages.clear();
            Plan.RemetCompteurs();
            Plan.setProperty(c.Propriete, Valeur);
            ASSERT_EQ(Capture.Messages.size(), 1u) << c.Propriete;
            EXPECT_EQ(Capture.Messages[0].Texte, c.Texte);
            EXPECT_EQ(Capture.Messages[0].Genre, TGenreMessage::MessageSimple);
            // A refusal leaves the window as it was, so each case starts from the same bounds as
            // the one before.
            AttendFenetre(Plan, -11.25, 11.25, -9, 9);
            EXPECT_EQ(Plan.Demandes(), 0);
        }
    }
}

TEST_F(PlanPrincipal, UnchangedOrMeaninglessValuesRequestNoRepaint) {
    Plan.SetXmin(-11.25);
    Plan.SetXmax(11.25);
    Plan.SetYmin(-9);
    Plan.SetYmax(9);
    Plan.SetPixelsPourX(20);
    Plan.SetPixelsPourY(20);
    Plan.SetPasGradu(2);
    Plan.SetFleche(3);
    Plan.SetAxes(TNaloPlan::AxeXY);
    Plan.SetAxesGradu(TNaloPlan::GraduXY);
    Plan.SetGrilleStyle(TNaloPlan::GrilleRien);
    Plan.SetGrilleCouleur(QColor(0x80, 0x80, 0x80));
    Plan.SetRepere(TNaloPlan::RepereOrthoCentre);
    Plan.SetColor(Argent);
    Plan.SetFont(PoliceLabels());
    Plan.SetPasGradu(-1);   // negative step: ignored
    Plan.SetPixelsPourX(0); // scale of 0 or less: ignored
    Plan.SetPixelsPourY(-3);
    Plan.SetPixelsPourX(NaN);
    Plan.SetOpCoord(true); // stored flags without effect
    Plan.SetPosPointAuto(false);
    EXPECT_EQ(Plan.Demandes(), 0);
    EXPECT_TRUE(Capture.Messages.empty());
    EXPECT_EQ(Plan.PasGradu(), 2.0);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_TRUE(Plan.OpCoord());
    EXPECT_FALSE(Plan.PosPointAuto());
}

TEST_F(PlanPrincipal, PlainSettersRequestARepaintWithErase) {
    Plan.SetFleche(5);
    Plan.SetAxes(TNaloPlan::AxeX);
    Plan.SetGrilleCouleur(Qt::red);
    Plan.SetColor(Qt::white);
    Plan.SetFont(QFont(QStringLiteral("Arial")));
    // One request with erase for each of the five setters; Rafraichit below is counted apart
    // because it asks without erase.
    EXPECT_EQ(Plan.Changements, 5);
    EXPECT_EQ(Plan.Rafraichissements, 0);
    Plan.Rafraichit();
    EXPECT_EQ(Plan.Rafraichissements, 1);
    // Fleche is a 16-bit value.
    Plan.setProperty("Fleche", 65536 + 7);
    // 65543 keeps only its low 16 bits: 65543 - 65536 = 7.
    EXPECT_EQ(Plan.Fleche(), 7);
}

TEST_F(PlanPrincipal, OrthoCentreReplacesAnyNewBound) {
    // -5 is below Xmax, so it is accepted without message, but the centred frame then derives the
    // window again from the size and the scale of 20.
    Plan.SetXmin(-5);
    EXPECT_TRUE(Capture.Messages.empty());
    AttendFenetre(Plan, -11.25, 11.25, -9, 9);
    Plan.SetPixelsPourY(40); // only the horizontal scale counts
    EXPECT_EQ(Plan.PixelsPourY(), Plan.PixelsPourX());
    Plan.SetPixelsPourX(40); // zoom about the origin
    // 450 / 40 = 11.25 units across and 360 / 40 = 9 up, each split evenly around the origin.
    AttendFenetre(Plan, -5.625, 5.625, -4.5, 4.5);
    EXPECT_EQ(Plan.PixelsPourY(), 40.0);
}

TEST_F(PlanPrincipal, OrthoKeepsTheLowerLeftCornerAndTheScale) {
    Plan.SetRepere(TNaloPlan::RepereOrtho);
    EXPECT_EQ(Plan.Changements, 1);
    // The new Xmin moves the corner, and Xmax follows at 0 + 450 / 20 = 22.5.
    Plan.SetXmin(0);
    AttendFenetre(Plan, 0, 22.5, -9, 9);
    Plan.SetXmax(100); // derived again at once
    AttendFenetre(Plan, 0, 22.5, -9, 9);
    Plan.SetPixelsPourX(40);
    // The corner (0, -9) stays while the extents halve to 11.25 and 9 units, which brings Ymax
    // down to 0.
    AttendFenetre(Plan, 0, 11.25, -9, 0);
    EXPECT_EQ(Plan.PixelsPourY(), 40.0);
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(PlanPrincipal, FreeFrameKeepsTheGivenScaleExactly) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    // Xmin stays and Xmax moves to -11.25 + 450 / 45 = -1.25. The exact comparison below requires
    // the scale to be kept as given, not recomputed from the rounded window.
    Plan.SetPixelsPourX(45);
    EXPECT_EQ(Plan.PixelsPourX(), 45.0);
    AttendFenetre(Plan, -11.25, -1.25, -9, 9);
    EXPECT_EQ(Plan.PixelsPourY(), 20.0);
    Plan.SetYmax(27); // the vertical scale follows the new bound
    // 360 pixels over 27 + 9 = 36 units; in this frame the two scales are independent.
    EXPECT_DOUBLE_EQ(Plan.PixelsPourY(), 10.0);
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(PlanPrincipal, ZeroStepStoresTheAutomaticStep) {
    Plan.SetPasGradu(0);
    EXPECT_EQ(Plan.PasGradu(), 2.0);
    EXPECT_EQ(Plan.Changements, 1); // unchanged 2: only the outer request
    // Moves the step away from the automatic value, so that storing 2 again is a real change with
    // its own request on top of the outer one.
    Plan.SetPasGradu(0.5);
    Plan.RemetCompteurs();
    Plan.SetPasGradu(0);
    EXPECT_EQ(Plan.PasGradu(), 2.0);
    EXPECT_EQ(Plan.Changements, 2);
}

TEST_F(PlanPrincipal, InfiniteOrOverflowingValuesAreIgnored) {
    for (const char* Nom : {"Xmin", "Ymin"}) {
        Plan.setProperty(Nom, -Inf);
    }
    for (const char* Nom : {"Xmax", "Ymax"}) {
        Plan.setProperty(Nom, Inf);
    }
    Plan.SetPixelsPourX(Inf);
    // 450 / 1e-320 exceeds the largest double and would give an infinite extent, although the
    // scale itself is finite and positive.
    Plan.SetPixelsPourX(1e-320); // the window would not be finite
    Plan.SetPasGradu(NaN);
    EXPECT_TRUE(Capture.Messages.empty());
    AttendFenetre(Plan, -11.25, 11.25, -9, 9);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_EQ(Plan.PasGradu(), 2.0);
    EXPECT_EQ(Plan.Demandes(), 0);
}

TEST_F(PlanPrincipal, FreeFrameIgnoresABoundWhoseExtentOverflows) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    Plan.SetXmax(1e308);
    // Each bound is finite, but 1e308 + 1e308 exceeds the largest double, about 1.8e308, so the
    // second one is dropped without message.
    Plan.SetXmin(-1e308);
    EXPECT_EQ(Plan.Xmin(), -11.25);
    EXPECT_DOUBLE_EQ(Plan.PixelsPourX(), 450 / (1e308 + 11.25));
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(PlanPrincipal, ResizingFollowsTheFrameMode) {
    // Qt delivers resize events at once to a visible widget but holds them back for a hidden one.
    Plan.show();
    Plan.resize(600, 400);
    AttendFenetre(Plan, -15, 15, -10, 10);
    EXPECT_EQ(Plan.PixelsPourX(), 20.0);
    EXPECT_EQ(Plan.Bitmap().size(), QSize(600, 400));
    EXPECT_GE(Plan.Changements, 1);

    Plan.SetRepere(TNaloPlan::RepereOrtho);
    Plan.resize(300, 200);
    // The corner (-15, -10) and the scale of 20 are kept: 300 / 20 = 15 and 200 / 20 = 10 units
    // bring both upper bounds to 0.
    AttendFenetre(Plan, -15, 0, -10, 0);
    EXPECT_EQ(Plan.Bitmap().size(), QSize(300, 200));

    Plan.SetRepere(TNaloPlan::RepereQcq);
    Plan.resize(450, 100);
    // The free frame does the reverse: the window stays and the scales change, to 450 / 15 = 30
    // and 100 / 10 = 10.
    AttendFenetre(Plan, -15, 0, -10, 0);
    EXPECT_DOUBLE_EQ(Plan.PixelsPourX(), 30.0);
    EXPECT_DOUBLE_EQ(Plan.PixelsPourY(), 10.0);
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(PlanPrincipal, HiddenResizeCatchesUpBeforeComposing) {
    Plan.resize(600, 400); // hidden: no resize event yet
    // Compose has to take up the pending size itself, both for the bitmap and for the window.
    Plan.Compose();
    EXPECT_EQ(Plan.Bitmap().size(), QSize(600, 400));
    AttendFenetre(Plan, -15, 15, -10, 10);
}

// A zero width or height would make a scale 0 or an extent empty, and the next division infinite
// or NaN. Each pair of frame modes is tried with each empty size, through a mode change, a new
// scale, an automatic step and a return to a normal size.
TEST(PlanTailleNulle, ZeroSizeNeverYieldsNonFiniteBoundsOrScales) {
    using R = TNaloPlan;
    for (const R::TOptionRepere Depart : {R::RepereQcq, R::RepereOrtho, R::RepereOrthoCentre}) {
        for (const R::TOptionRepere Ensuite :
             {R::RepereQcq, R::RepereOrtho, R::RepereOrthoCentre}) {
            for (const QSize Taille : {QSize(0, 360), QSize(450, 0), QSize(0, 0)}) {
                SCOPED_TRACE(testing::Message() << int{Depart} << " -> " << int{Ensuite} << " "
                                                << Taille.width() << "x" << Taille.height());
                // Collects the message that a new scale raises in the free frame at zero width,
                // which the next test checks.
                TCaptureMessages Capture;
                TNaloPlan Plan;
                ConfigurePlanPrincipal(Plan);
                Plan.SetRepere(Depart);
                Plan.show();
                Plan.resize(Taille);
                AttendFini(Plan);
                Plan.SetRepere(Ensuite);
                AttendFini(Plan);
                Plan.SetPixelsPourX(40);
                Plan.SetPasGradu(0);
                Plan.Compose();
                AttendFini(Plan);
                EXPECT_GT(Plan.PasGradu(), 0.0);
                Plan.resize(450, 360);
                AttendFini(Plan);
                // Back at a real size, scale and window must agree again in whichever mode was
                // left active.
                EXPECT_DOUBLE_EQ(Plan.PixelsPourX(), 450 / (Plan.Xmax() - Plan.Xmin()));
                EXPECT_DOUBLE_EQ(Plan.PixelsPourY(), 360 / (Plan.Ymax() - Plan.Ymin()));
            }
        }
    }
}

TEST(PlanTailleNulle, FreeFrameScaleOnZeroWidthShowsTheXmaxMessage) {
    TCaptureMessages Capture;
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    Plan.SetRepere(TNaloPlan::RepereQcq);
    Plan.resize(0, 360);
    // Makes the hidden plane take up its zero width before the scale changes.
    Plan.Compose();
    // The new Xmax would be -11.25 + 0 / 45 = -11.25, equal to Xmin, so it is refused with the
    // usual message. The scale is stored all the same.
    Plan.SetPixelsPourX(45);
    ASSERT_EQ(Capture.Messages.size(), 1u);
    EXPECT_EQ(Capture.Messages[0].Texte,
              QString::fromUtf8("La valeur de Xmax doit être supérieure à celle de Xmin"));
    EXPECT_EQ(Plan.PixelsPourX(), 45.0);
    EXPECT_EQ(Plan.Xmax(), 11.25);
}

TEST_F(PlanPrincipal, OnlyTheAxesPenNotifiesItsChanges) {
    // Crayon gives access to the plane's own pen, which only serves later drawing, so changing it
    // asks for no repaint.
    Plan.Crayon().SetColor(Qt::red);
    Plan.Crayon().SetWidth(3);
    TPen Bleu;
    Bleu.SetColor(Qt::blue);
    Plan.SetCrayon(Bleu);
    EXPECT_EQ(Plan.Crayon().Color(), QColor(Qt::blue));
    EXPECT_EQ(Plan.Crayon().Width(), 1); // every attribute copied
    EXPECT_EQ(Plan.Demandes(), 0);

    // The axes are part of the composed picture, so a change made directly on their pen must reach
    // the plane as a request.
    Plan.CrayonAxes().SetColor(Qt::red);
    EXPECT_EQ(Plan.Changements, 1);
    Plan.SetCrayonAxes(Bleu); // differs: one request
    EXPECT_EQ(Plan.Changements, 2);
    Plan.SetCrayonAxes(Bleu); // identical: none
    // The pen is already blue, and setting an equal value does not count as a change.
    Plan.CrayonAxes().SetColor(Qt::blue);
    EXPECT_EQ(Plan.Changements, 2);
    Bleu.SetWidth(4); // the plane never keeps the caller's pen
    EXPECT_EQ(Plan.CrayonAxes().Width(), 1);
    EXPECT_EQ(Plan.Changements, 2);
}
