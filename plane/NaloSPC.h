#pragma once
// TNaloPlan: a control showing a rectangle [Xmin, Xmax] x [Ymin, Ymax] of the Cartesian plane,
// with its grid, axes, arrow heads, graduations and labels, painted into an off-screen bitmap.
// The owner draws its curves in plane units from the OnPaint signal (DeplaceVers, TraceVers,
// TraceDroite), which is emitted synchronously after the plane is composed and before the bitmap
// reaches the screen:
//
//     connect(Plan, &TNaloPlan::OnPaint, this, &TFormMain::NaloPlan1Paint);
//
// The same painting and the same OnPaint drawing also go to any paint device (ComposeSur): an SVG
// generator, a PDF writer, a printer then get real lines and real text, through TCanevasPeintre,
// at the positions the bitmap rounds to its pixels.
//
// Every published value is a Q_PROPERTY read from its field and written through its setter, so a
// stored description can be applied in order with setProperty (enumerations accept their
// integer value).

#include "platform/Canevas.h"
#include "platform/CanevasPeintre.h"
#include "platform/Pen.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

class TNaloPlan : public QWidget {
    Q_OBJECT

public:
    enum TOptionGrille : std::uint8_t { GrilleRien, GrillePoint, GrilleTrame };
    Q_ENUM(TOptionGrille)
    enum TOptionAxes : std::uint8_t { AxeRien, AxeX, AxeY, AxeXY };
    Q_ENUM(TOptionAxes)
    enum TOptionGradu : std::uint8_t { GraduRien, GraduX, GraduY, GraduXY };
    Q_ENUM(TOptionGradu)
    enum TOptionRepere : std::uint8_t { RepereQcq, RepereOrtho, RepereOrthoCentre };
    Q_ENUM(TOptionRepere)

    // Stored order of the published properties.
    Q_PROPERTY(QColor GrilleCouleur READ GrilleCouleur WRITE SetGrilleCouleur)
    Q_PROPERTY(TPen Crayon READ Crayon WRITE SetCrayon)
    Q_PROPERTY(TPen CrayonAxes READ CrayonAxes WRITE SetCrayonAxes)
    Q_PROPERTY(TOptionAxes Axes READ Axes WRITE SetAxes)
    Q_PROPERTY(TOptionGradu AxesGradu READ AxesGradu WRITE SetAxesGradu)
    Q_PROPERTY(TOptionGrille GrilleStyle READ GrilleStyle WRITE SetGrilleStyle)
    Q_PROPERTY(TOptionRepere Repere READ Repere WRITE SetRepere)
    Q_PROPERTY(bool OpCoord READ OpCoord WRITE SetOpCoord)
    Q_PROPERTY(double Xmin READ Xmin WRITE SetXmin)
    Q_PROPERTY(double Xmax READ Xmax WRITE SetXmax)
    Q_PROPERTY(double Ymin READ Ymin WRITE SetYmin)
    Q_PROPERTY(double Ymax READ Ymax WRITE SetYmax)
    Q_PROPERTY(double PasGradu READ PasGradu WRITE SetPasGradu)
    Q_PROPERTY(double PixelsPourX READ PixelsPourX WRITE SetPixelsPourX)
    Q_PROPERTY(double PixelsPourY READ PixelsPourY WRITE SetPixelsPourY)
    Q_PROPERTY(int Fleche READ Fleche WRITE SetFleche)
    Q_PROPERTY(bool PosPointAuto READ PosPointAuto WRITE SetPosPointAuto)
    // Background colour and font of the labels.
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)

public:
    static constexpr std::int16_t PixelMax = 32766;
    static constexpr double EchelleInitiale = 20.0;

    explicit TNaloPlan(QWidget* parent = nullptr);
    ~TNaloPlan() override;

    // Fields.
    QColor GrilleCouleur() const { return FGrilleCouleur; }
    TOptionGrille GrilleStyle() const { return FGrilleStyle; }
    // The pens: changes of Crayon request no repaint, changes of CrayonAxes do.
    TPen& Crayon() { return *FCrayon; }
    const TPen& Crayon() const { return *FCrayon; }
    TPen& CrayonAxes() { return *FCrayonAxes; }
    const TPen& CrayonAxes() const { return *FCrayonAxes; }
    TOptionAxes Axes() const { return FAxes; }
    TOptionGradu AxesGradu() const { return FAxesGradu; }
    TOptionRepere Repere() const { return FRepere; }
    bool OpCoord() const { return FOpCoord; }
    double Xmin() const { return FXmin; }
    double Xmax() const { return FXmax; }
    double Ymin() const { return FYmin; }
    double Ymax() const { return FYmax; }
    int Fleche() const { return FFleche; }
    double PasGradu() const { return FPasGradu; }
    double PixelsPourX() const { return FPixelsPourX; }
    double PixelsPourY() const { return FPixelsPourY; }
    bool PosPointAuto() const { return FPosPointAuto; }
    QColor Color() const { return FColor; }
    QFont Font() const { return font(); }
    std::int16_t PixelX() const { return FPixelX; }
    std::int16_t PixelY() const { return FPixelY; }

    // Setters: compare first, request a repaint (Changement) only after a real change.
    void SetGrilleCouleur(const QColor& Value);
    void SetGrilleStyle(TOptionGrille Value);
    void SetCrayon(const TPen& Value);     // copies the attributes
    void SetCrayonAxes(const TPen& Value); // copies the attributes
    void SetAxes(TOptionAxes Value);
    void SetAxesGradu(TOptionGradu Value);
    void SetRepere(TOptionRepere Value);
    // While set, a label in a corner away from the pointer shows the plane coordinates under it
    // (on the screen only, never in the bitmap).
    void SetOpCoord(bool Value);
    // Bounds: a bound that would reach or cross its partner is refused with a message box.
    void SetXmin(double Value);
    void SetXmax(double Value);
    void SetYmin(double Value);
    void SetYmax(double Value);
    void SetPasGradu(double Value);    // 0: automatic step; negative: ignored
    void SetPixelsPourX(double Value); // <= 0: ignored
    void SetPixelsPourY(double Value); // <= 0: ignored
    void SetFleche(int Value);         // taken as a 16-bit value
    // While set, a left click or drag and the keys ask for M to move (PointDemande, PointDecale).
    void SetPosPointAuto(bool Value) { FPosPointAuto = Value; }
    void SetColor(const QColor& Value);
    void SetFont(const QFont& Value);

    // Coordinate mapping: the pixel of the plane point (X, Y), clamped to +-PixelMax (the row
    // then lowered by one). Non-finite or overflowing values give the clamped pixel on the side
    // of the coordinate's sign (NaN counts as not positive).
    void PlanVersPixel(double X, double Y, std::int16_t& PX, std::int16_t& PY) const;
    static std::int16_t BornePixel(double V);
    // The same position before rounding (same clamping, the row lowered by one): where a paint
    // device draws what the bitmap puts in that pixel, the pixel (i, j) being the unit square
    // from (i, j).
    QPointF PlanVersPoint(double X, double Y) const;
    // Each tells whether it set the window (false: degenerate or past the doubles, nothing set).
    bool AjusteFenetre(double AXmin, double AXmax, double AYmin, double AYmax);
    bool AjusteOrtho(double AXmin, double AYmin, double AEchelle);
    bool AjusteOrthoCentre(double AEchelle);
    void RecalculeRepere();
    double PasAuto() const;
    // Automatic step of the vertical axis, from its extent and PixelsPourY.
    double PasAutoY() const;

    // The step of the vertical axis in RepereQcq: PasGradu until set (0: automatic, negative:
    // ignored). The orthonormal modes use PasGradu on both axes.
    double PasGraduY() const { return FPasGraduY.value_or(FPasGradu); }
    bool PasGraduYPropre() const { return FPasGraduY.has_value(); }
    void SetPasGraduY(double Value);
    // The step the vertical axis is drawn with in the current mode.
    double PasGraduEffectifY() const { return FRepere == RepereQcq ? PasGraduY() : FPasGradu; }

    // The plane point at a position of the control, in pixels (the inverse of PlanVersPixel).
    QPointF PixelVersPlan(QPointF Pixel) const;
    // The four bounds at once, in an order that lets any valid window through; in the orthonormal
    // modes Xmax and Ymax then follow from the scale. False when a setter refused a value (its
    // message was shown).
    bool AppliqueFenetre(double AXmin, double AXmax, double AYmin, double AYmax);
    // Zoom by Facteur (> 1 enlarges) keeping the plane point under Centre (pixels) in place; both
    // scales are multiplied, so an orthonormal frame stays orthonormal. RepereOrthoCentre becomes
    // RepereOrtho, since the origin leaves the centre.
    void ZoomeAutour(double Facteur, QPointF Centre);
    // Zoom about the middle of the control (about the origin in RepereOrthoCentre, which stays).
    void ZoomeCentre(double Facteur);
    // Moves the picture by (Dx, Dy) pixels, as a drag would; RepereOrthoCentre becomes
    // RepereOrtho.
    void Deplace(double Dx, double Dy);

    // Classroom look: white background, dark grey axes and labels, large labels. Leaving it
    // restores the colour, font and axis pen held before.
    bool ModeClasse() const { return FModeClasse.has_value(); }
    void SetModeClasse(bool Value);

    // Text of the pointer coordinates at a pixel: "x = -3.45 ; y = 2.1" (a narrow no-break space
    // before ';') with the regional separator, rounded to the resolution of one pixel.
    QString TexteCoordonnees(QPointF Pixel) const;
    // Where the coordinates label is shown now (empty when not shown).
    QRect RectCoordonnees() const;

    // Drawing in plane units into the bitmap (from OnPaint).
    void DeplaceVers(double X, double Y);
    void TraceVers(double X, double Y);
    void TraceDroite(double A, double B, double C);
    // Marks at a plane point, Rayon in pixels, in Crayon's colour: a filled dot, and a circle whose
    // inside shows the background colour. The drawing position stays.
    void DisqueEn(double X, double Y, int Rayon);
    void CercleEn(double X, double Y, int Rayon);
    // A ring alone (the pixels between Rayon - 1/2 and Rayon + 1/2), in Crayon's colour.
    void AnneauEn(double X, double Y, int Rayon);
    // A polyline through Points (plane units) with a pen of any width and style, through a
    // QPainter on the bitmap, antialiased when Lisse; the canvas's own lines stay 1-pixel exact.
    // Coordinates beyond +-PixelMax are clamped, non-finite points skipped. The drawing
    // position is not used and stays.
    void TraceLigne(std::span<const QPointF> Points, const QPen& Crayon, bool Lisse);

    // Repaint requests: with background erase, and without. The owner asks for one whenever what
    // it draws from OnPaint changes: a painting asked otherwise (update, repaint, an expose)
    // shows the bitmap as last composed, without composing it again nor emitting OnPaint.
    void Changement();
    void Rafraichit();

    // Writes Texte with its top left corner at the pixel (X, Y), in Couleur over a transparent
    // background (with Halo, over a halo of the background colour, as the graduation labels), in
    // the canvas's current font, on the canvas of the painting under way (the bitmap's, or the
    // device's during ComposeSur). TailleTexte measures it.
    void TexteEnPixel(int X, int Y, std::string_view Texte, const QColor& Couleur,
                      bool Halo = false);
    // How far the halo of a label reaches beyond its glyphs, in pixels.
    static constexpr int RayonHaloEtiquettes = 2;
    QSize TailleTexte(std::string_view Texte) const;

    // Composes the plane into the bitmap and emits OnPaint, without any screen (image export).
    void Compose();
    // Composes the plane and emits OnPaint onto Peintre's device instead of the bitmap: the
    // control's pixels (0, 0, width, height) stretched onto Cible, given in the painter's
    // coordinates (the device's own units unless the painter is transformed). Lines, marks and
    // labels are drawn at their positions before rounding (PlanVersPoint), texts as text; nothing
    // is drawn outside Cible. The bitmap is left as it was. To keep the labels at their size on a
    // device of R units per inch, give the control Cible's size at 96 per inch first.
    void ComposeSur(QPainter& Peintre, const QRectF& Cible);
    // The off-screen bitmap (Width x Height, times the screen's device pixel ratio when it is 2 or
    // more) and its canvas.
    const QImage& Bitmap() const { return FBitmap; }
    TCanevas& Canevas() { return *FCanevas; }
    // Where the graduation labels of the last painting lie (their text boxes, in pixels of the
    // control), with their halo's reach around them.
    std::vector<QRect> RectsEtiquettes() const;
    // The label picture DessinePlan uses for a step (at most 255 characters).
    static std::string FormatLabels(double Pas);

    // Steps of the keys and of the wheel.
    static constexpr double PasClavier = 0.05;
    static constexpr double FacteurZoom = 1.25;

signals:
    // Fired by every painting between composing the plane and showing it; Sender is the plane.
    void OnPaint(QObject* Sender);
    // M asked at the abscissa X (left click or drag, Home, End), only while PosPointAuto is set.
    void PointDemande(double X);
    // M asked to move by Delta (Left, Right: 0.05; with Shift: one pixel column).
    void PointDecale(double Delta);
    // The window changed through the mouse or the keys (zoom, pan).
    void RepereChange();

protected:
    // Paint: DessinePlan and OnPaint when a repaint was asked for (or the size changed), then
    // AfficheBitmap.
    virtual void Paint();
    void DessinePlan();
    void AfficheBitmap();
    // Resize handling: bitmap to the control's size, recomputation, repaint request.
    void WMSize();
    // Where both repaint requests end; tests override it to count them.
    virtual void DemandeAffichage(bool AvecEffacement);

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    bool AjusteFenetreValide(double AXmin, double AXmax, double AYmin, double AYmax) const;
    void SetBorne(double& Borne, double Value, bool Accepte, const char* Refus, double Etendue,
                  int Taille);
    void PrendEchelle(double& Pixels, double Value, void (TNaloPlan::*SetMax)(double), double Min,
                      int Taille);
    void AccordeBitmap();
    int DensiteEcran() const;
    void AccordeTaille();
    // The plane's painting on either canvas: the bitmap's (pixels from PlanVersPixel) or a paint
    // device's (positions from PlanVersPoint).
    template <class TSurface> void DessinePlanSur(TSurface& C);
    template <class TSurface>
    void DessineGrille(TSurface& C, double s, double sY, double x0, double y0);
    template <class TSurface>
    int TraceAxe(TSurface& C, double XDebut, double YDebut, double XPointe, double YPointe,
                 int Sens);
    template <class TSurface>
    void DessineAxeX(TSurface& C, double s, double x0, double y0, const std::string& Format);
    template <class TSurface>
    void DessineAxeY(TSurface& C, double s, double x0, double y0, const std::string& Format);
    // The graduation labels, drawn after the owner's OnPaint over a halo of the background.
    template <class TSurface> void DessineEtiquettes(TSurface& C);
    void RetireEtiquettesSerrees(std::size_t Premiere);
    void Place(double X, double Y, std::int16_t& PX, std::int16_t& PY) const {
        PlanVersPixel(X, Y, PX, PY);
    }
    void Place(double X, double Y, double& PX, double& PY) const;
    void TraceVersPeintre(double X, double Y);
    template <class TMarque> void MarqueEn(double X, double Y, TMarque&& Marque);
    void AppliqueBornes(double AXmin, double AXmax, double AYmin, double AYmax);
    void PasseEnOrtho();
    void DessineSurEcran(QPainter& Ecran);
    double DecaleSelonLabels(double p, double Min, double Max, double Echelle, bool Vertical) const;

    QColor FGrilleCouleur{0x80, 0x80, 0x80};
    TOptionGrille FGrilleStyle = GrillePoint;
    std::unique_ptr<TPen> FCrayon;
    std::unique_ptr<TPen> FCrayonAxes;
    TOptionAxes FAxes = AxeXY;
    TOptionGradu FAxesGradu = GraduXY;
    TOptionRepere FRepere = RepereOrthoCentre;
    bool FOpCoord = false;
    double FXmin = 0.0;
    double FXmax = 0.0;
    double FYmin = 0.0;
    double FYmax = 0.0;
    std::int16_t FFleche = 3;
    double FPasGradu = 1.0;
    double FRapportYX = 1.0;
    double FPixelsPourX = 0.0;
    double FPixelsPourY = 0.0;
    bool FSansRecalcul = false;
    bool FPosPointAuto = true;
    QColor FColor{0xFF, 0xFF, 0xFF};
    QImage FBitmap;
    bool FAJour = false; // the bitmap holds what was last asked for
    std::unique_ptr<TCanevas> FCanevas;
    // The paint device's canvas during ComposeSur only, and the drawing position on it.
    TCanevasPeintre* FPeintre = nullptr;
    QPointF FPointPeintre;
    QRect FRectBitmap;
    std::int16_t FPixelX = 0;
    std::int16_t FPixelY = 0;
    QPainter* FEcran = nullptr; // the control's canvas, during paintEvent only
    std::optional<double> FPasGraduY;
    // The graduation labels of the painting under way: where DessineAxeX and DessineAxeY put
    // them (inside the control, clear of the arrowheads), in the canvas's coordinates.
    struct TEtiquette {
        double X, Y, Largeur, Hauteur;
        std::string Texte;
        bool Deplacee; // moved from under (or beside) its tick to stay inside
        // On the bitmap: the pixels its halo covers as the plane alone paints them (background,
        // grid, axes), which the halo gives back over the owner's drawing.
        std::vector<QRgb> Fond;
    };
    std::vector<TEtiquette> FEtiquettes;
    // The look held before the classroom look.
    struct TApparence {
        QColor Fond;
        QFont Police;
        TPen Axes;
    };
    std::optional<TApparence> FModeClasse;
    std::optional<QPointF> FPointeur; // last pointer position over the control
    std::optional<QPointF> FGlisse;   // last position of a right or middle drag
    bool FGlissePoint = false;        // a left drag places M
    bool FMontreFocus = false;        // focus given by the user (not by activating the window)
};

// Inline: the owner maps every vertex of its curves through PlanVersPixel.
inline std::int16_t TNaloPlan::BornePixel(double V) {
    if (std::fabs(V) < PixelMax) {
        // std::nearbyint in the default rounding mode (halves to even), without a call: adding
        // 1.5 * 2^52 leaves no fraction bits, so the sum is V rounded to an integer.
        constexpr double Decaleur = 0x1.8p52;
        return static_cast<std::int16_t>((V + Decaleur) - Decaleur);
    }
    return V > 0.0 ? PixelMax : static_cast<std::int16_t>(-PixelMax);
}

inline QPointF TNaloPlan::PlanVersPoint(double X, double Y) const {
    constexpr double Borne = PixelMax;
    const double tx = (X - FXmin) * FPixelsPourX;
    const double PX =
        std::isfinite(tx) ? std::clamp(tx, -Borne, Borne) : (X > 0.0 ? Borne : -Borne);
    const double ty = (FYmax - Y) * FPixelsPourY;
    const double Ligne =
        std::isfinite(ty) ? std::clamp(ty, -Borne, Borne) : (Y > 0.0 ? -Borne : Borne);
    return {PX, Ligne - 1.0};
}

inline void TNaloPlan::Place(double X, double Y, double& PX, double& PY) const {
    const QPointF P = PlanVersPoint(X, Y);
    PX = P.x();
    PY = P.y();
}

inline void TNaloPlan::PlanVersPixel(double X, double Y, std::int16_t& PX, std::int16_t& PY) const {
    const double tx = (X - FXmin) * FPixelsPourX;
    if (std::isfinite(tx)) {
        PX = BornePixel(tx);
    } else {
        PX = X > 0.0 ? PixelMax : static_cast<std::int16_t>(-PixelMax);
    }
    const double ty = (FYmax - Y) * FPixelsPourY;
    std::int16_t Ligne = 0;
    if (std::isfinite(ty)) {
        Ligne = BornePixel(ty);
    } else {
        Ligne = Y > 0.0 ? static_cast<std::int16_t>(-PixelMax) : PixelMax;
    }
    PY = static_cast<std::int16_t>(Ligne - 1);
}
