#include "plane/NaloSPC.h"

#include "engine/Entier.h"
#include "plane/TraitEpais.h"
#include "platform/BoiteMessage.h"
#include "platform/Cp1252.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Largest size of the control, so that pixel coordinates stay 16-bit values.
constexpr int TailleMax = 32767;
// Vertices of each polyline handed to QPainter for a wide line.
constexpr std::size_t MorceauLigne = 32;

// A layer is left out when one of its runs would hold more values than this for an axis of
// Taille pixels: more than two per pixel, whatever the step.
double LimiteValeurs(int Taille) {
    return 2.0 * std::max(Taille, 0) + 16.0;
}

// Number of values of the runs from Origine up to Haut and down to Bas, estimated with
// divisions; the runs themselves add the step again and again.
double NombreValeurs(double Origine, double Pas, double Bas, double Haut) {
    return (Haut - Origine) / Pas + (Origine - Bas) / Pas + 2.0;
}

// The run upward from Debut (Sens > 0: Debut, Debut + Pas, ... while below Borne) or downward
// (Sens < 0: Debut, Debut - Pas, ... while above Borne), by repeated addition. It stops as soon
// as adding the step no longer changes the value, and after Limite values at most.
template <class TAction>
void Parcours(double Debut, double Pas, double Borne, int Sens, double Limite, TAction&& Action) {
    double v = Debut;
    double Compte = 0.0;
    while ((Sens > 0 ? v < Borne : v > Borne) && Compte < Limite) {
        Action(v);
        Compte += 1.0;
        const double Suivant = Sens > 0 ? v + Pas : v - Pas;
        if (Suivant == v) {
            break;
        }
        v = Suivant;
    }
}

// An extent of a valid window on an axis of Taille pixels: positive, finite, with a finite scale.
bool EtendueValide(double Etendue, int Taille) {
    return std::isfinite(Etendue) && Etendue > 0.0 && std::isfinite(Taille / Etendue);
}

// Bounds that Taille pixels cannot show (narrower than the doubles' scale allows, lost in their
// precision, or wider than they hold) moved to the nearest extent they can, about their middle.
void BornesMontrables(double& Min, double& Max, int Taille) {
    constexpr double Plus = std::numeric_limits<double>::max();
    const double Milieu = Min / 2 + Max / 2;
    const double Demi = std::max(2.0 * Taille / Plus, std::fabs(Milieu) * 0x1p-40);
    const double Etendue = Max - Min;
    if (Etendue >= 2.0 * Demi && EtendueValide(Etendue, Taille)) {
        return;
    }
    const double Nouvelle = std::isfinite(Etendue) ? Demi : Plus / 4.0;
    Min = std::max(Milieu - Nouvelle, -Plus);
    Max = std::min(Milieu + Nouvelle, Plus);
}

QString Message(const char* Texte) {
    return QString::fromUtf8(Texte);
}

const char* const RefusXmin =
    "La valeur de Xmin doit \xC3\xAAtre inf\xC3\xA9rieure \xC3\xA0 celle de Xmax";
const char* const RefusXmax =
    "La valeur de Xmax doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 celle de Xmin";
const char* const RefusYmin =
    "La valeur de Ymin doit \xC3\xAAtre inf\xC3\xA9rieure \xC3\xA0 celle de Ymax";
const char* const RefusYmax =
    "La valeur de Ymax doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 celle de Ymin";

// The first of 1, 2, 5 and 10 times a power of ten near a tenth of Etendue whose spacing reaches
// 40 pixels at Echelle pixels per unit.
double PasPour(double Etendue, double Echelle) {
    const double L10 = std::log(10.0);
    const double q = Etendue / 10.0;
    // The extent is positive and finite; the clamp keeps the power of ten a double should q
    // underflow to 0.
    const double L = std::clamp(std::log(q) / L10, -400.0, 400.0);
    const int n = L >= 0.0 ? EntierBorne<int>(L) : -1 - EntierBorne<int>(-L);
    double p = std::exp(n * L10);
    const double Ecart = 2.0 * TNaloPlan::EchelleInitiale;
    if (p * Echelle < Ecart) {
        p = 2.0 * p;
    }
    if (p * Echelle < Ecart) {
        p = 2.5 * p;
    }
    if (p * Echelle < Ecart) {
        p = 2.0 * p;
    }
    if (!(p > 0.0) || !std::isfinite(p)) {
        return Etendue; // extents near the smallest double
    }
    return p;
}

// Smallest gap, in pixels, between two graduation labels of an automatic step.
constexpr double EcartLabels = 8.0;

// Classroom look.
const QColor FondClasse(0xFF, 0xFF, 0xFF);
const QColor AxesClasse(0x40, 0x40, 0x40);
constexpr int TailleLabelsClasse = 18; // pixels

// A value rounded to the resolution of one pixel (Resolution plane units), trailing zeros dropped.
QString ValeurAuPixel(double Valeur, double Resolution) {
    int Decimales = 0;
    if (Resolution > 0.0 && std::isfinite(Resolution)) {
        Decimales = std::clamp(EntierBorne<int>(std::ceil(-std::log10(Resolution) - 1e-9)), 0, 15);
    }
    const std::string Format = Decimales > 0 ? "0." + std::string(Decimales, '#') : "0";
    return DepuisCp1252(FormatFloat(Format, Valeur, SeparateurDecimal()));
}

} // namespace

TNaloPlan::TNaloPlan(QWidget* parent)
    : QWidget(parent), FCrayon(std::make_unique<TPen>()), FCrayonAxes(std::make_unique<TPen>()) {
    FCrayonAxes->DefinitNotification([this] { Changement(); });
    // The fields start from their defaults in the header.
    setMaximumSize(TailleMax, TailleMax);
    resize(100, 100);
    AjusteOrthoCentre(EchelleInitiale);
    PlanVersPixel(0.0, 0.0, FPixelX, FPixelY);
    FCanevas = std::make_unique<TCanevas>(FBitmap);
    AccordeBitmap();
    // Every painting covers the whole control with the bitmap: nothing to erase beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click gives the keys to the plane (the window may add it to its Tab chain).
    setFocusPolicy(Qt::ClickFocus);
}

TNaloPlan::~TNaloPlan() {
    FCrayonAxes->DefinitNotification({});
}

// ---------------------------------------------------------------------------------------------
// Setters

void TNaloPlan::SetGrilleCouleur(const QColor& Value) {
    const QColor Rgb = QColor::fromRgb(Value.rgb());
    if (Rgb != FGrilleCouleur) {
        FGrilleCouleur = Rgb;
        Changement();
    }
}

void TNaloPlan::SetGrilleStyle(TOptionGrille Value) {
    if (Value != FGrilleStyle) {
        FGrilleStyle = Value;
        Changement();
    }
}

void TNaloPlan::SetCrayon(const TPen& Value) {
    *FCrayon = Value;
}

void TNaloPlan::SetCrayonAxes(const TPen& Value) {
    *FCrayonAxes = Value;
}

void TNaloPlan::SetAxes(TOptionAxes Value) {
    if (Value != FAxes) {
        FAxes = Value;
        Changement();
    }
}

void TNaloPlan::SetAxesGradu(TOptionGradu Value) {
    if (Value != FAxesGradu) {
        FAxesGradu = Value;
        Changement();
    }
}

void TNaloPlan::SetRepere(TOptionRepere Value) {
    if (Value == FRepere) {
        return;
    }
    FRepere = Value;
    RecalculeRepere();
    Changement();
}

// The four bound setters differ only in the field, the test against its partner, the message,
// and the axis whose extent and size must still give a finite scale.
void TNaloPlan::SetBorne(double& Borne, double Value, bool Accepte, const char* Refus,
                         double Etendue, int Taille) {
    if (Value == Borne) {
        return;
    }
    if (!Accepte) {
        ShowMessage(Message(Refus));
        return;
    }
    if (!std::isfinite(Value) || !EtendueValide(Etendue, Taille)) {
        return;
    }
    Borne = Value;
    if (FSansRecalcul) {
        return;
    }
    RecalculeRepere();
    Changement();
}

void TNaloPlan::SetXmin(double Value) {
    SetBorne(FXmin, Value, Value < FXmax, RefusXmin, FXmax - Value, width());
}

void TNaloPlan::SetXmax(double Value) {
    SetBorne(FXmax, Value, Value > FXmin, RefusXmax, Value - FXmin, width());
}

void TNaloPlan::SetYmin(double Value) {
    SetBorne(FYmin, Value, Value < FYmax, RefusYmin, FYmax - Value, height());
}

void TNaloPlan::SetYmax(double Value) {
    SetBorne(FYmax, Value, Value > FYmin, RefusYmax, Value - FYmin, height());
}

void TNaloPlan::SetPasGraduY(double Value) {
    if (Value < 0.0) {
        // Follows PasGradu again.
        if (FPasGraduY) {
            FPasGraduY.reset();
            Changement();
        }
        return;
    }
    if (!(Value >= 0.0) || !std::isfinite(Value) || (FPasGraduY && Value == *FPasGraduY)) {
        return;
    }
    FPasGraduY = Value == 0.0 ? PasAutoY() : Value;
    Changement();
}

void TNaloPlan::SetOpCoord(bool Value) {
    if (Value == FOpCoord) {
        return;
    }
    FOpCoord = Value;
    setMouseTracking(Value);
    if (!Value && FPointeur) {
        FPointeur.reset();
        update(); // the label goes; the plane itself is unchanged
    }
}

void TNaloPlan::SetModeClasse(bool Value) {
    if (Value == ModeClasse()) {
        return;
    }
    if (Value) {
        FModeClasse = TApparence{FColor, font(), *FCrayonAxes};
        QFont Police = font();
        Police.setPixelSize(std::max(TailleLabelsClasse, QFontMetrics(font()).height()));
        TPen Axes = *FCrayonAxes;
        Axes.SetColor(AxesClasse);
        SetColor(FondClasse);
        SetCrayonAxes(Axes);
        SetFont(Police);
        return;
    }
    const TApparence Avant = *FModeClasse;
    FModeClasse.reset();
    SetColor(Avant.Fond);
    SetCrayonAxes(Avant.Axes);
    SetFont(Avant.Police);
}

// ---------------------------------------------------------------------------------------------
// Frame changes from the mouse and the keys: all of them go through the bound setters.

QPointF TNaloPlan::PixelVersPlan(QPointF Pixel) const {
    return {FXmin + Pixel.x() / FPixelsPourX, FYmax - (Pixel.y() + 1.0) / FPixelsPourY};
}

// Under FSansRecalcul each setter validates and stores; the window is recomputed once at the end.
// Xmin goes first when it stays below the current Xmax, Xmax first otherwise (and the same for
// Y), so that a valid pair never meets the old partner on the wrong side.
void TNaloPlan::AppliqueBornes(double AXmin, double AXmax, double AYmin, double AYmax) {
    const bool Avant = FSansRecalcul;
    FSansRecalcul = true;
    if (AXmin < FXmax) {
        SetXmin(AXmin);
        SetXmax(AXmax);
    } else {
        SetXmax(AXmax);
        SetXmin(AXmin);
    }
    if (AYmin < FYmax) {
        SetYmin(AYmin);
        SetYmax(AYmax);
    } else {
        SetYmax(AYmax);
        SetYmin(AYmin);
    }
    FSansRecalcul = Avant;
    RecalculeRepere();
    Changement();
}

bool TNaloPlan::AppliqueFenetre(double AXmin, double AXmax, double AYmin, double AYmax) {
    // A pair in the wrong order is refused whole, with the message its second setter would give.
    if (!(AXmin < AXmax)) {
        ShowMessage(Message(RefusXmax));
        return false;
    }
    if (!(AYmin < AYmax)) {
        ShowMessage(Message(RefusYmax));
        return false;
    }
    if (!AjusteFenetreValide(AXmin, AXmax, AYmin, AYmax)) {
        return false;
    }
    AppliqueBornes(AXmin, AXmax, AYmin, AYmax);
    return true;
}

void TNaloPlan::PasseEnOrtho() {
    if (FRepere == RepereOrthoCentre) {
        SetRepere(RepereOrtho);
    }
}

void TNaloPlan::ZoomeAutour(double Facteur, QPointF Centre) {
    if (!(Facteur > 0.0) || !std::isfinite(Facteur) || Facteur == 1.0) {
        return;
    }
    const QPointF P = PixelVersPlan(Centre);
    const double Lx = (FXmax - FXmin) / Facteur;
    const double Ly = (FYmax - FYmin) / Facteur;
    const double Fx = (P.x() - FXmin) / (FXmax - FXmin);
    const double Fy = (FYmax - P.y()) / (FYmax - FYmin);
    const double NXmin = P.x() - Fx * Lx;
    const double NXmax = NXmin + Lx;
    const double NYmax = P.y() + Fy * Ly;
    const double NYmin = NYmax - Ly;
    // Past the precision of a double (or of the scale) the zoom stops.
    if (!(NXmin < NXmax) || !(NYmin < NYmax) || !AjusteFenetreValide(NXmin, NXmax, NYmin, NYmax) ||
        !std::isfinite(FPixelsPourX * Facteur)) {
        return;
    }
    PasseEnOrtho();
    if (FRepere == RepereOrtho) {
        const double Avant = FPixelsPourX;
        SetPixelsPourX(Avant * Facteur);
        if (FPixelsPourX == Avant) {
            return; // a scale the plane refuses: no zoom
        }
    }
    AppliqueBornes(NXmin, NXmax, NYmin, NYmax);
    emit RepereChange();
}

void TNaloPlan::ZoomeCentre(double Facteur) {
    if (FRepere == RepereOrthoCentre) {
        if (!(Facteur > 0.0) || !std::isfinite(Facteur)) {
            return;
        }
        const double Avant = FPixelsPourX;
        SetPixelsPourX(FPixelsPourX * Facteur);
        if (FPixelsPourX != Avant) {
            emit RepereChange();
        }
        return;
    }
    ZoomeAutour(Facteur, QPointF(width() / 2.0, height() / 2.0 - 1.0));
}

void TNaloPlan::Deplace(double Dx, double Dy) {
    if ((Dx == 0.0 && Dy == 0.0) || !std::isfinite(Dx) || !std::isfinite(Dy)) {
        return;
    }
    const double Ex = Dx / FPixelsPourX;
    const double Ey = Dy / FPixelsPourY;
    if (!AjusteFenetreValide(FXmin - Ex, FXmax - Ex, FYmin + Ey, FYmax + Ey)) {
        return;
    }
    PasseEnOrtho();
    AppliqueBornes(FXmin - Ex, FXmax - Ex, FYmin + Ey, FYmax + Ey);
    emit RepereChange();
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys

void TNaloPlan::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        FGlissePoint = FPosPointAuto;
        if (FGlissePoint) {
            emit PointDemande(std::clamp(PixelVersPlan(Event->position()).x(), FXmin, FXmax));
        }
    } else if (Event->button() == Qt::RightButton || Event->button() == Qt::MiddleButton) {
        FGlisse = Event->position();
    }
    Event->accept();
}

void TNaloPlan::mouseMoveEvent(QMouseEvent* Event) {
    const QPointF Position = Event->position();
    if (FGlisse && (Event->buttons() & (Qt::RightButton | Qt::MiddleButton)) != 0) {
        const QPointF Ecart = Position - *FGlisse;
        FGlisse = Position;
        Deplace(Ecart.x(), Ecart.y());
    } else if (FGlissePoint && FPosPointAuto && (Event->buttons() & Qt::LeftButton) != 0) {
        emit PointDemande(std::clamp(PixelVersPlan(Position).x(), FXmin, FXmax));
    }
    if (FOpCoord) {
        FPointeur = Position;
        update();
    }
    Event->accept();
}

void TNaloPlan::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        FGlissePoint = false;
    } else if (Event->button() == Qt::RightButton || Event->button() == Qt::MiddleButton) {
        FGlisse.reset();
    }
    Event->accept();
}

void TNaloPlan::wheelEvent(QWheelEvent* Event) {
    if ((Event->modifiers() & Qt::ControlModifier) == 0) {
        Event->ignore();
        return;
    }
    const double Crans = Event->angleDelta().y() / 120.0;
    if (Crans != 0.0) {
        ZoomeAutour(std::pow(FacteurZoom, Crans), Event->position());
    }
    Event->accept();
}

void TNaloPlan::keyPressEvent(QKeyEvent* Event) {
    const Qt::KeyboardModifiers Touches = Event->modifiers() & ~Qt::KeypadModifier;
    if (Touches == Qt::ControlModifier) {
        switch (Event->key()) {
        case Qt::Key_Left:
            Deplace(width() / 10.0, 0.0);
            return;
        case Qt::Key_Right:
            Deplace(-width() / 10.0, 0.0);
            return;
        case Qt::Key_Up:
            Deplace(0.0, height() / 10.0);
            return;
        case Qt::Key_Down:
            Deplace(0.0, -height() / 10.0);
            return;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomeCentre(FacteurZoom);
            return;
        case Qt::Key_Minus:
            ZoomeCentre(1.0 / FacteurZoom);
            return;
        default:
            break;
        }
    } else if (FPosPointAuto && (Touches == Qt::NoModifier || Touches == Qt::ShiftModifier)) {
        const double Colonne = width() > 0 ? (FXmax - FXmin) / width() : 0.0;
        const double Pas = Touches == Qt::ShiftModifier ? Colonne : PasClavier;
        switch (Event->key()) {
        case Qt::Key_Left:
            emit PointDecale(-Pas);
            return;
        case Qt::Key_Right:
            emit PointDecale(Pas);
            return;
        case Qt::Key_Home:
            emit PointDemande(FXmin);
            return;
        case Qt::Key_End:
            emit PointDemande(FXmax);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(Event);
}

void TNaloPlan::leaveEvent(QEvent* Event) {
    QWidget::leaveEvent(Event);
    if (FPointeur) {
        FPointeur.reset();
        update();
    }
}

// The focus frame marks a focus the user gave (click, Tab, shortcut); a window coming back to
// the front keeps the frame as it was.
namespace {
bool FocusDeLUtilisateur(Qt::FocusReason Raison) {
    return Raison != Qt::ActiveWindowFocusReason && Raison != Qt::PopupFocusReason;
}
} // namespace

void TNaloPlan::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    if (FocusDeLUtilisateur(Event->reason())) {
        FMontreFocus = true;
    }
    update();
}

void TNaloPlan::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    if (FocusDeLUtilisateur(Event->reason())) {
        FMontreFocus = false;
    }
    update();
}

QString TNaloPlan::TexteCoordonnees(QPointF Pixel) const {
    const QPointF P = PixelVersPlan(Pixel);
    return QStringLiteral("x = ") + ValeurAuPixel(P.x(), 1.0 / FPixelsPourX) +
           QStringLiteral("\u202F; y = ") + ValeurAuPixel(P.y(), 1.0 / FPixelsPourY);
}

// The corner opposite the pointer's quarter of the control.
QRect TNaloPlan::RectCoordonnees() const {
    if (!FOpCoord || !FPointeur) {
        return {};
    }
    const QFontMetrics Metriques(font());
    const QSize Taille =
        QSize(Metriques.horizontalAdvance(TexteCoordonnees(*FPointeur)), Metriques.height()) +
        QSize(8, 4);
    constexpr int Marge = 4;
    const int X = FPointeur->x() < width() / 2.0 ? width() - Marge - Taille.width() : Marge;
    const int Y = FPointeur->y() < height() / 2.0 ? height() - Marge - Taille.height() : Marge;
    return {QPoint(X, Y), Taille};
}

// What only the screen shows: the focus frame and the pointer coordinates.
void TNaloPlan::DessineSurEcran(QPainter& Ecran) {
    if (hasFocus() && FMontreFocus) {
        Ecran.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        Ecran.setBrush(Qt::NoBrush);
        Ecran.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect Cadre = RectCoordonnees();
    if (!Cadre.isEmpty()) {
        Ecran.setPen(QColor(0x40, 0x40, 0x40));
        Ecran.setBrush(QColor(0xFF, 0xFF, 0xE1));
        Ecran.drawRect(Cadre.adjusted(0, 0, -1, -1));
        Ecran.setFont(font());
        Ecran.setPen(QColor(0, 0, 0));
        Ecran.drawText(Cadre, Qt::AlignCenter, TexteCoordonnees(*FPointeur));
    }
}

void TNaloPlan::SetPasGradu(double Value) {
    if (Value == FPasGradu) {
        return;
    }
    if (!(Value >= 0.0)) {
        return;
    }
    if (Value == 0.0) {
        SetPasGradu(PasAuto());
        Changement();
        return;
    }
    FPasGradu = Value;
    Changement();
}

void TNaloPlan::SetPixelsPourX(double Value) {
    if (Value == FPixelsPourX) {
        return;
    }
    if (!(Value > 0.0)) {
        return;
    }
    // A scale so small that the window would no longer be finite is ignored as well.
    if (!std::isfinite(Value) || !std::isfinite(FXmin + width() / Value) ||
        !std::isfinite(FYmin + height() / (Value * FRapportYX))) {
        return;
    }
    PrendEchelle(FPixelsPourX, Value, &TNaloPlan::SetXmax, FXmin, width());
}

void TNaloPlan::SetPixelsPourY(double Value) {
    if (Value == FPixelsPourY) {
        return;
    }
    if (!(Value > 0.0)) {
        return;
    }
    if (!std::isfinite(Value) || !std::isfinite(FYmin + height() / Value)) {
        return;
    }
    PrendEchelle(FPixelsPourY, Value, &TNaloPlan::SetYmax, FYmin, height());
}

// The common end of SetPixelsPourX and SetPixelsPourY: the scale is taken, then the window follows
// it. In RepereQcq the far bound moves, validated but not recomputed so that the scale stays
// exactly as given; the orthonormal modes follow the horizontal scale.
void TNaloPlan::PrendEchelle(double& Pixels, double Value, void (TNaloPlan::*SetMax)(double),
                             double Min, int Taille) {
    Pixels = Value;
    if (FRepere == RepereQcq) {
        FSansRecalcul = true;
        (this->*SetMax)(Min + Taille / Value);
        FSansRecalcul = false;
    } else {
        RecalculeRepere();
    }
    Changement();
}

void TNaloPlan::SetFleche(int Value) {
    const auto Valeur = static_cast<std::int16_t>(Value);
    if (Valeur != FFleche) {
        FFleche = Valeur;
        Changement();
    }
}

void TNaloPlan::SetColor(const QColor& Value) {
    const QColor Rgb = QColor::fromRgb(Value.rgb());
    if (Rgb != FColor) {
        FColor = Rgb;
        Changement();
    }
}

void TNaloPlan::SetFont(const QFont& Value) {
    if (Value != font()) {
        setFont(Value); // the font change event requests the repaint
    }
}

// ---------------------------------------------------------------------------------------------
// Coordinate mapping

bool TNaloPlan::AjusteFenetreValide(double AXmin, double AXmax, double AYmin, double AYmax) const {
    if (!std::isfinite(AXmin) || !std::isfinite(AXmax) || !std::isfinite(AYmin) ||
        !std::isfinite(AYmax)) {
        return false;
    }
    const double Lx = AXmax - AXmin;
    const double Ly = AYmax - AYmin;
    return std::isfinite(Lx) && std::isfinite(Ly) && std::isfinite(width() / Lx) &&
           std::isfinite(height() / Ly);
}

bool TNaloPlan::AjusteFenetre(double AXmin, double AXmax, double AYmin, double AYmax) {
    if (AXmin == AXmax || AYmin == AYmax) {
        return false;
    }
    if (!AjusteFenetreValide(AXmin, AXmax, AYmin, AYmax)) {
        return false;
    }
    FXmin = AXmin;
    FXmax = AXmax;
    FYmin = AYmin;
    FYmax = AYmax;
    // A control of width (height) 0 keeps its last scale, so that the orthonormal modes never
    // derive a window from a zero scale.
    if (width() > 0) {
        FPixelsPourX = width() / (FXmax - FXmin);
    }
    if (height() > 0) {
        FPixelsPourY = height() / (FYmax - FYmin);
    }
    return true;
}

bool TNaloPlan::AjusteOrtho(double AXmin, double AYmin, double AEchelle) {
    if (!(AEchelle > 0.0) || !std::isfinite(AEchelle)) {
        return false;
    }
    return AjusteFenetre(AXmin, AXmin + width() / AEchelle, AYmin,
                         AYmin + height() / (AEchelle * FRapportYX));
}

bool TNaloPlan::AjusteOrthoCentre(double AEchelle) {
    if (!(AEchelle > 0.0) || !std::isfinite(AEchelle)) {
        return false;
    }
    const double hx = width() / (2.0 * AEchelle);
    const double hy = height() / (2.0 * AEchelle * FRapportYX);
    return AjusteFenetre(-hx, hx, -hy, hy);
}

void TNaloPlan::RecalculeRepere() {
    bool Fait = false;
    switch (FRepere) {
    case RepereQcq:
        Fait = AjusteFenetre(FXmin, FXmax, FYmin, FYmax);
        break;
    case RepereOrtho:
        Fait = AjusteOrtho(FXmin, FYmin, FPixelsPourX);
        break;
    case RepereOrthoCentre:
        Fait = AjusteOrthoCentre(FPixelsPourX);
        break;
    }
    if (Fait || width() <= 0 || height() <= 0) {
        return;
    }
    // No orthonormal window at this scale (past the doubles, or lost in their precision so far
    // from 0), or bounds this size cannot show (set while the control had none): the bounds,
    // moved where they must be, take the scales that fill the control, never keep others.
    if (!AjusteFenetre(FXmin, FXmax, FYmin, FYmax)) {
        BornesMontrables(FXmin, FXmax, width());
        BornesMontrables(FYmin, FYmax, height());
        AjusteFenetre(FXmin, FXmax, FYmin, FYmax);
    }
}

double TNaloPlan::PasAuto() const {
    return DecaleSelonLabels(PasPour(FXmax - FXmin, FPixelsPourX), FXmin, FXmax, FPixelsPourX,
                             false);
}

double TNaloPlan::PasAutoY() const {
    return DecaleSelonLabels(PasPour(FYmax - FYmin, FPixelsPourY), FYmin, FYmax, FPixelsPourY,
                             true);
}

// The next steps of 1, 2, 5 times a power of ten, while two labels of the axis would stand
// closer than EcartLabels pixels in the labels' font: their width across the horizontal axis,
// their height along the vertical one.
double TNaloPlan::DecaleSelonLabels(double p, double Min, double Max, double Echelle,
                                    bool Vertical) const {
    const QFontMetrics Metriques(font());
    const char Separateur = SeparateurDecimal();
    for (int k = 0; k < 64 && p > 0.0 && std::isfinite(p); ++k) {
        double Encombrement = Metriques.height();
        if (!Vertical) {
            const std::string Format = FormatLabels(p);
            Encombrement = 0.0;
            for (const double v : {std::ceil(Min / p) * p, std::floor(Max / p) * p}) {
                const int Largeur =
                    Metriques.horizontalAdvance(DepuisCp1252(FormatFloat(Format, v, Separateur)));
                Encombrement = std::max(Encombrement, static_cast<double>(Largeur));
            }
        }
        if (p * Echelle + 1e-6 >= Encombrement + EcartLabels) { // 10^n may miss by an ulp
            return p;
        }
        const double Mantisse = p / std::pow(10.0, std::floor(std::log10(p)));
        p *= (Mantisse > 1.5 && Mantisse < 3.5) ? 2.5 : 2.0;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Repaint requests, size, painting

void TNaloPlan::Changement() {
    FAJour = false;
    DemandeAffichage(true);
}

void TNaloPlan::Rafraichit() {
    FAJour = false;
    DemandeAffichage(false);
}

void TNaloPlan::DemandeAffichage(bool) {
    // The painting covers the whole control, so erasing first would show nothing more.
    update();
}

// On a screen of D device pixels per pixel the bitmap has the device's own pixels (D times the
// control's size, that device pixel ratio), so that the plane is drawn sharp at that density.
int TNaloPlan::DensiteEcran() const {
    return std::max(1, ArrondiBorne<int>(devicePixelRatioF()));
}

void TNaloPlan::AccordeBitmap() {
    const int D = DensiteEcran();
    if (FBitmap.width() != width() * D || FBitmap.height() != height() * D ||
        FBitmap.devicePixelRatio() != D) {
        FBitmap = QImage(width() * D, height() * D, QImage::Format_RGB32);
        FBitmap.setDevicePixelRatio(D);
        if (!FBitmap.isNull()) {
            FBitmap.fill(FColor);
        }
    }
    FRectBitmap = QRect(0, 0, width(), height());
}

void TNaloPlan::WMSize() {
    AccordeBitmap();
    RecalculeRepere();
    Changement();
}

void TNaloPlan::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    WMSize();
}

void TNaloPlan::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange) {
        Changement();
    }
}

void TNaloPlan::paintEvent(QPaintEvent*) {
    QPainter Ecran(this);
    QPainter* const Precedent = FEcran; // a nested painting (modal box in OnPaint) restores it
    FEcran = &Ecran;
    Paint();
    FEcran = Precedent;
    DessineSurEcran(Ecran);
}

void TNaloPlan::Paint() {
    // Nothing asked since the last composition: the bitmap is shown again as it is.
    if (!FAJour || FRectBitmap.size() != size() || FBitmap.devicePixelRatio() != DensiteEcran()) {
        Compose();
    }
    AfficheBitmap();
}

void TNaloPlan::AccordeTaille() {
    // A control resized while hidden gets its resize event only when shown: catch up first.
    if (FRectBitmap.size() != size()) {
        WMSize();
    } else if (FBitmap.devicePixelRatio() != DensiteEcran()) {
        AccordeBitmap(); // moved to a screen of another density
    }
}

void TNaloPlan::Compose() {
    // A painting of the screen nested in a composition onto a device (a box shown from OnPaint)
    // goes to the bitmap.
    const QScopedValueRollback<TCanevasPeintre*> SurLeBitmap(FPeintre, nullptr);
    AccordeTaille();
    // A request made while the owner draws asks for another composition.
    FAJour = true;
    DessinePlan();
    // Where each label's halo goes, as the plane alone painted it: the halo gives it back.
    FCanevas->SetFont(font());
    for (TEtiquette& E : FEtiquettes) {
        E.Fond = FCanevas->FondHalo(static_cast<int>(E.X), static_cast<int>(E.Y), E.Texte,
                                    RayonHaloEtiquettes);
    }
    emit OnPaint(this);
    DessineEtiquettes(*FCanevas);
}

void TNaloPlan::ComposeSur(QPainter& Peintre, const QRectF& Cible) {
    AccordeTaille();
    if (width() <= 0 || height() <= 0 || !(Cible.width() > 0.0) || !(Cible.height() > 0.0)) {
        return;
    }
    Peintre.save();
    Peintre.translate(Cible.topLeft());
    Peintre.scale(Cible.width() / width(), Cible.height() / height());
    {
        TCanevasPeintre Canevas(Peintre, QRectF(0, 0, width(), height()));
        const QScopedValueRollback<TCanevasPeintre*> SurLePeintre(FPeintre, &Canevas);
        DessinePlan();
        emit OnPaint(this);
        DessineEtiquettes(Canevas);
    }
    Peintre.restore();
}

void TNaloPlan::AfficheBitmap() {
    if (FEcran != nullptr) {
        FCanevas->CopieVers(*FEcran, FRectBitmap);
    }
}

std::string TNaloPlan::FormatLabels(double Pas) {
    const double L = static_cast<double>(std::log(static_cast<long double>(Pas)) /
                                         std::log(static_cast<long double>(10.0)));
    if (L < 0.0) {
        // At most 124 decimals, so that the picture stays within 255 characters.
        const int n = 1 + EntierBorne<int>(std::min(-L, 123.0));
        const std::string Zeros(static_cast<std::size_t>(n), '0');
        return "+0." + Zeros + ";-0." + Zeros;
    }
    return "+#.##;-#.##";
}

void TNaloPlan::DessinePlan() {
    if (FPeintre != nullptr) {
        DessinePlanSur(*FPeintre);
    } else {
        DessinePlanSur(*FCanevas);
    }
}

namespace {

// The coordinates of a canvas: the bitmap's 16-bit pixels, a paint device's real positions.
template <class TSurface>
using TCoordonnee = std::conditional_t<std::is_same_v<TSurface, TCanevas>, std::int16_t, double>;

} // namespace

template <class TSurface> void TNaloPlan::DessinePlanSur(TSurface& C) {
    FEtiquettes.clear();
    const QColor CouleurTexte = palette().color(QPalette::WindowText);
    C.SetFondTransparent(true);
    C.SetFont(font());
    C.SetFontColor(CouleurTexte);
    C.Brush().Color = FColor;
    C.Brush().Style = TStyleBrosse::Plein;
    C.FillRect(FRectBitmap);
    C.Pen() = *FCrayonAxes;
    C.Brush().Style = TStyleBrosse::Transparent;

    if (!(FPasGradu > 0.0)) {
        FPasGradu = PasAuto();
    }
    const double s = FPasGradu;
    const double sY = PasGraduEffectifY();
    const std::string Format = FormatLabels(s);

    const double x0 = (FXmin < 0.0 && 0.0 < FXmax) ? 0.0 : FXmin;
    const double y0 = (FYmin < 0.0 && 0.0 < FYmax) ? 0.0 : FYmin;

    DessineGrille(C, s, sY, x0, y0);
    if (FAxes == AxeX || FAxes == AxeXY) {
        DessineAxeX(C, s, x0, y0, Format);
    }
    if (FAxes == AxeY || FAxes == AxeXY) {
        DessineAxeY(C, sY, x0, y0, sY == s ? Format : FormatLabels(sY));
    }

    C.SetFont(font());
    C.SetFontColor(CouleurTexte);
    C.Pen() = *FCrayon;
    C.Brush().Style = TStyleBrosse::Transparent;
}

template <class TSurface>
void TNaloPlan::DessineGrille(TSurface& C, double s, double sY, double x0, double y0) {
    if (FGrilleStyle != GrillePoint && FGrilleStyle != GrilleTrame) {
        return;
    }
    const double LimiteX = LimiteValeurs(width());
    const double LimiteY = LimiteValeurs(height());
    if (NombreValeurs(x0, s, FXmin, FXmax) > LimiteX ||
        NombreValeurs(y0, sY, FYmin, FYmax) > LimiteY) {
        return; // far more nodes or lines than pixels
    }
    C.Pen() = *FCrayonAxes;
    C.Pen().SetColor(FGrilleCouleur);
    TCoordonnee<TSurface> PX = 0;
    TCoordonnee<TSurface> PY = 0;

    if (FGrilleStyle == GrillePoint) {
        // The column of a node depends on x only and its row on y only.
        std::vector<TCoordonnee<TSurface>> Colonnes;
        std::vector<TCoordonnee<TSurface>> Lignes;
        auto Colonne = [&](double x) {
            Place(x, y0, PX, PY);
            Colonnes.push_back(PX);
        };
        auto Ligne = [&](double y) {
            Place(x0, y, PX, PY);
            Lignes.push_back(PY);
        };
        Parcours(x0, s, FXmax, +1, LimiteX, Colonne);
        Parcours(x0, s, FXmin, -1, LimiteX, Colonne);
        Parcours(y0, sY, FYmax, +1, LimiteY, Ligne);
        Parcours(y0, sY, FYmin, -1, LimiteY, Ligne);
        C.SetPixelsGrilleRgb(Colonnes, Lignes, FGrilleCouleur.rgb());
        return;
    }

    auto LigneHorizontale = [&](double y) {
        Place(x0, y, PX, PY);
        C.MoveTo(0, PY);
        C.LineTo(width(), PY);
    };
    auto LigneVerticale = [&](double x) {
        Place(x, y0, PX, PY);
        C.MoveTo(PX, 0);
        C.LineTo(PX, height());
    };
    Parcours(y0, sY, FYmax, +1, LimiteY, LigneHorizontale);
    Parcours(y0, sY, FYmin, -1, LimiteY, LigneHorizontale);
    Parcours(x0, s, FXmin, -1, LimiteX, LigneVerticale);
    Parcours(x0, s, FXmax, +1, LimiteX, LigneVerticale);
}

// The line of an axis from (XDebut, YDebut) to its tip at (XPointe, YPointe), with the arrow's
// two strokes: the first towards the lower left, the second towards Sens * (1, 1). The labels
// then take the axes' colour. Gives the arrow's size (a negative one draws like 0: the strokes
// and ticks never turn outward).
template <class TSurface>
int TNaloPlan::TraceAxe(TSurface& C, double XDebut, double YDebut, double XPointe, double YPointe,
                        int Sens) {
    const int F = std::max<int>(FFleche, 0);
    C.Pen() = *FCrayonAxes;
    TCoordonnee<TSurface> PX = 0;
    TCoordonnee<TSurface> PY = 0;
    Place(XDebut, YDebut, PX, PY);
    C.MoveTo(PX, PY);
    TCoordonnee<TSurface> TX = 0;
    TCoordonnee<TSurface> TY = 0;
    Place(XPointe, YPointe, TX, TY);
    C.LineTo(TX, TY);
    C.LineTo(TX - F - 1, TY + F + 1);
    C.MoveTo(TX, TY);
    C.LineTo(TX + Sens * (F + 1), TY + Sens * (F + 1));
    C.SetFontColor(FCrayonAxes->Color());
    return F;
}

namespace {

// The graduations of an axis from its origin Origine outwards, both ways, one Graduation call
// each, unless they would be too many for Taille pixels.
template <class TGraduation>
void Gradue(double Origine, double s, double Min, double Max, int Taille,
            TGraduation&& Graduation) {
    const double Limite = LimiteValeurs(Taille);
    if (NombreValeurs(Origine, s, Min, Max) > Limite) {
        return;
    }
    Parcours(Origine + s, s, Max, +1, Limite, Graduation);
    Parcours(Origine - s, s, Min, -1, Limite, Graduation);
}

} // namespace

template <class TSurface>
void TNaloPlan::DessineAxeX(TSurface& C, double s, double x0, double y0,
                            const std::string& Format) {
    const int F = TraceAxe(C, FXmin, y0, FXmax, y0, -1);
    if (FAxesGradu != GraduX && FAxesGradu != GraduXY) {
        return;
    }
    const char Separateur = SeparateurDecimal();
    const std::size_t Premiere = FEtiquettes.size();
    Gradue(x0, s, FXmin, FXmax, width(), [&](double x) {
        TCoordonnee<TSurface> PX = 0;
        TCoordonnee<TSurface> PY = 0;
        Place(x, y0, PX, PY);
        C.MoveTo(PX, PY - F + 1);
        C.LineTo(PX, PY + F);
        std::string S = FormatFloat(Format, x, Separateur);
        const auto L = C.TextWidth(S);
        const auto H = C.TextHeight(S);
        // Under its tick, inside the control and clear of the arrowhead; above the axis when
        // the axis runs along the bottom edge.
        const double Souhaite = PX - L / 2;
        double X = std::max<double>(0.0, std::min<double>(Souhaite, width() - F - 2 - L));
        double Y = PY + F;
        if (Y + H > height()) {
            Y = std::max<double>(0.0, static_cast<double>(PY - F + 1 - H));
        }
        FEtiquettes.push_back({X,
                               Y,
                               static_cast<double>(L),
                               static_cast<double>(H),
                               std::move(S),
                               X != Souhaite,
                               {}});
    });
    RetireEtiquettesSerrees(Premiere);
}

template <class TSurface>
void TNaloPlan::DessineAxeY(TSurface& C, double s, double x0, double y0,
                            const std::string& Format) {
    const int F = TraceAxe(C, x0, FYmin, x0, FYmax, +1);
    if (FAxesGradu != GraduY && FAxesGradu != GraduXY) {
        return;
    }
    const char Separateur = SeparateurDecimal();
    const std::size_t Premiere = FEtiquettes.size();
    Gradue(y0, s, FYmin, FYmax, height(), [&](double y) {
        TCoordonnee<TSurface> PX = 0;
        TCoordonnee<TSurface> PY = 0;
        Place(x0, y, PX, PY);
        C.MoveTo(PX + F - 1, PY);
        C.LineTo(PX - F, PY);
        std::string S = FormatFloat(Format, y, Separateur);
        const auto L = C.TextWidth(S);
        const auto H = C.TextHeight(S);
        // Left of its tick, inside the control and below the arrowhead; right of the axis when
        // the axis runs along the left edge.
        double X = PX - L - F;
        if (X < 0) {
            X = std::min<double>(PX + F, width() - L);
        }
        const double Souhaite = PY - H / 2;
        const double Y = std::max<double>(F + 2, std::min<double>(Souhaite, height() - H));
        FEtiquettes.push_back({X,
                               Y,
                               static_cast<double>(L),
                               static_cast<double>(H),
                               std::move(S),
                               Y != Souhaite,
                               {}});
    });
    RetireEtiquettesSerrees(Premiere);
}

std::vector<QRect> TNaloPlan::RectsEtiquettes() const {
    std::vector<QRect> rects;
    for (const TEtiquette& E : FEtiquettes) {
        rects.push_back(QRectF(E.X, E.Y, E.Largeur, E.Hauteur)
                            .toAlignedRect()
                            .adjusted(-RayonHaloEtiquettes, -RayonHaloEtiquettes,
                                      RayonHaloEtiquettes, RayonHaloEtiquettes));
    }
    return rects;
}

void TNaloPlan::RetireEtiquettesSerrees(std::size_t Premiere) {
    // A label moved inside that would now touch another of its axis is left out: the other one
    // names that part of the axis.
    const auto Rect = [](const TEtiquette& E) {
        return QRectF(E.X, E.Y, E.Largeur, E.Hauteur).adjusted(-1, -1, 1, 1);
    };
    for (std::size_t i = Premiere; i < FEtiquettes.size();) {
        const TEtiquette& E = FEtiquettes[i];
        bool Serree = false;
        for (std::size_t j = Premiere; j < FEtiquettes.size() && E.Deplacee && !Serree; ++j) {
            Serree = j != i && Rect(E).intersects(Rect(FEtiquettes[j]));
        }
        if (Serree) {
            FEtiquettes.erase(FEtiquettes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

template <class TSurface> void TNaloPlan::DessineEtiquettes(TSurface& C) {
    // After the owner's drawing: each label over a halo of the background, so that no curve
    // takes a digit or a minus away.
    const QFont Police = C.Font();
    const QColor Couleur = C.FontColor();
    C.SetFont(font());
    C.SetFontColor(FCrayonAxes->Color());
    for (const TEtiquette& E : FEtiquettes) {
        if constexpr (std::is_same_v<TSurface, TCanevas>) {
            C.TextOutHalo(static_cast<int>(E.X), static_cast<int>(E.Y), E.Texte, FColor.rgb(),
                          RayonHaloEtiquettes, &E.Fond);
        } else {
            C.TextOutHalo(E.X, E.Y, E.Texte, FColor.rgb(), RayonHaloEtiquettes);
        }
    }
    C.SetFont(Police);
    C.SetFontColor(Couleur);
}

// ---------------------------------------------------------------------------------------------
// Drawing in plane units

void TNaloPlan::DeplaceVers(double X, double Y) {
    PlanVersPixel(X, Y, FPixelX, FPixelY);
    if (FPeintre != nullptr) {
        FPointPeintre = PlanVersPoint(X, Y);
        FPeintre->MoveTo(FPointPeintre.x(), FPointPeintre.y());
        return;
    }
    FCanevas->MoveTo(FPixelX, FPixelY);
}

void TNaloPlan::TraceVersPeintre(double X, double Y) {
    TCanevasPeintre& C = *FPeintre;
    C.MoveTo(FPointPeintre.x(), FPointPeintre.y());
    PlanVersPixel(X, Y, FPixelX, FPixelY);
    FPointPeintre = PlanVersPoint(X, Y);
    C.Pen() = *FCrayon;
    C.LineToPoint(FPointPeintre.x(), FPointPeintre.y());
}

void TNaloPlan::TraceVers(double X, double Y) {
    if (FPeintre != nullptr) [[unlikely]] {
        TraceVersPeintre(X, Y);
        return;
    }
    TCanevas& C = *FCanevas;
    C.MoveTo(FPixelX, FPixelY);
    PlanVersPixel(X, Y, FPixelX, FPixelY);
    if (!(C.Pen() == *FCrayon)) {
        C.Pen() = *FCrayon; // the copy compares again, out of line: only for a real change
    }
    C.LineToPoint(FPixelX, FPixelY);
}

// A mark at a plane point on the current canvas: Marque(canvas, column, row).
template <class TMarque> void TNaloPlan::MarqueEn(double X, double Y, TMarque&& Marque) {
    if (FPeintre != nullptr) {
        const QPointF P = PlanVersPoint(X, Y);
        Marque(*FPeintre, P.x(), P.y());
        return;
    }
    std::int16_t PX = 0;
    std::int16_t PY = 0;
    PlanVersPixel(X, Y, PX, PY);
    Marque(*FCanevas, PX, PY);
}

void TNaloPlan::TexteEnPixel(int X, int Y, std::string_view Texte, const QColor& Couleur,
                             bool Halo) {
    const auto ecrit = [&](auto& C) {
        const QColor couleur = C.FontColor();
        const bool transparent = C.FondTransparent();
        C.SetFondTransparent(true);
        C.SetFontColor(Couleur);
        if (Halo) {
            C.TextOutHalo(X, Y, Texte, FColor.rgb(), RayonHaloEtiquettes);
        } else {
            C.TextOut(X, Y, Texte);
        }
        C.SetFontColor(couleur);
        C.SetFondTransparent(transparent);
    };
    if (FPeintre != nullptr) {
        ecrit(*FPeintre);
    } else {
        ecrit(*FCanevas);
    }
}

QSize TNaloPlan::TailleTexte(std::string_view Texte) const {
    return {FCanevas->TextWidth(Texte), FCanevas->TextHeight(Texte)};
}

void TNaloPlan::DisqueEn(double X, double Y, int Rayon) {
    MarqueEn(X, Y, [&](auto& C, auto PX, auto PY) { C.DisqueRgb(PX, PY, Rayon, FCrayon->Rgb()); });
}

void TNaloPlan::CercleEn(double X, double Y, int Rayon) {
    MarqueEn(X, Y, [&](auto& C, auto PX, auto PY) {
        C.DisqueRgb(PX, PY, Rayon - 1, FColor.rgb());
        C.CercleRgb(PX, PY, Rayon, FCrayon->Rgb());
    });
}

void TNaloPlan::AnneauEn(double X, double Y, int Rayon) {
    MarqueEn(X, Y, [&](auto& C, auto PX, auto PY) { C.CercleRgb(PX, PY, Rayon, FCrayon->Rgb()); });
}

void TNaloPlan::TraceLigne(std::span<const QPointF> Points, const QPen& Crayon, bool Lisse) {
    if (FPeintre == nullptr && FBitmap.isNull()) {
        return;
    }
    QPolygonF Ligne;
    Ligne.reserve(static_cast<qsizetype>(Points.size()));
    for (const QPointF& P : Points) {
        // The pixel PlanVersPixel gives, as a real number, taken at its centre.
        const double tx =
            std::clamp((P.x() - FXmin) * FPixelsPourX, -double{PixelMax}, double{PixelMax});
        const double ty =
            std::clamp((FYmax - P.y()) * FPixelsPourY - 1.0, -double{PixelMax}, double{PixelMax});
        if (std::isfinite(tx) && std::isfinite(ty)) {
            Ligne << QPointF(tx + 0.5, ty + 0.5);
        }
    }
    if (Ligne.size() < 2) {
        return;
    }
    if (FPeintre != nullptr) {
        FPeintre->Polyligne({Ligne.constData(), static_cast<std::size_t>(Ligne.size())}, Crayon,
                            Lisse);
        return;
    }
    // What can be seen of the line, in device pixels: a few vertices per pixel column at most.
    const double D = FBitmap.devicePixelRatio();
    for (QPointF& P : Ligne) {
        P *= D;
    }
    std::vector<QPointF> Reduite = ReduitLigne(Ligne);
    const bool Rond =
        Lisse && Crayon.joinStyle() == Qt::RoundJoin && Crayon.brush().style() == Qt::SolidPattern;
    if (Rond && Crayon.style() == Qt::SolidLine && Crayon.capStyle() == Qt::RoundCap &&
        TraceTraitEpais(FBitmap, Reduite, Crayon.color().rgba(), Crayon.widthF() * D)) {
        return;
    }
    if (Rond && Crayon.style() == Qt::CustomDashLine && Crayon.capStyle() == Qt::FlatCap &&
        Crayon.dashOffset() == 0.0) {
        const QList<qreal> Motif = Crayon.dashPattern();
        if (TraceTiretsEpais(FBitmap, Reduite, Crayon.color().rgba(), Crayon.widthF() * D,
                             {Motif.constData(), static_cast<std::size_t>(Motif.size())})) {
            return;
        }
    }
    for (QPointF& P : Reduite) {
        P /= D;
    }
    // QPainter's stroker costs far more on one long polyline than on its pieces: pieces of
    // MorceauLigne vertices, each starting where the last one ended.
    QPainter Peintre(&FBitmap);
    Peintre.setRenderHint(QPainter::Antialiasing, Lisse);
    Peintre.setPen(Crayon);
    for (std::size_t I = 0; I + 1 < Reduite.size(); I += MorceauLigne - 1) {
        const std::size_t N = std::min(MorceauLigne, Reduite.size() - I);
        Peintre.drawPolyline(Reduite.data() + I, static_cast<int>(N));
    }
}

void TNaloPlan::TraceDroite(double A, double B, double C) {
    if (A == 0.0 && B == 0.0) {
        return; // no line: nothing drawn, the drawing position stays
    }
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    if (B == 0.0) {
        x1 = -C / A;
        x2 = x1;
        y1 = FYmin;
        y2 = FYmax;
    } else if (A == 0.0) {
        x1 = FXmin;
        x2 = FXmax;
        y1 = -C / B;
        y2 = y1;
    } else {
        // The slope of the diagonal from the origin to the top right corner; with Xmax = 0 it
        // does not exist, and the slope of the plane's own diagonal takes its place.
        const double R = FXmax != 0.0 ? FYmax / FXmax : (FYmax - FYmin) / (FXmax - FXmin);
        if (std::fabs(-A / B) > R) {
            y1 = FYmin;
            y2 = FYmax;
            x1 = ((-y1) * B - C) / A;
            x2 = ((-y2) * B - C) / A;
        } else {
            x1 = FXmin;
            x2 = FXmax;
            y1 = ((-x1) * A - C) / B;
            y2 = ((-x2) * A - C) / B;
        }
    }
    DeplaceVers(x1, y1);
    TraceVers(x2, y2);
}
