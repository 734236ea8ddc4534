/*
 * Shows the study of one function in a dock panel with four tabs: values, remarkable points, sign
 * and variation tables, and the secant (MN). Model changes reach Notifie, which asks FMiseAJour to
 * run Actualise; that copies the function, frame and xM into members, lowers the "up to date"
 * flags when the sources differ, and has MetAJour work out the tab shown. CalculeEtude leaves its
 * answer in FResultat, from which the points table, the marks on the plane and the exports are
 * then made. FVersModele is raised while the panel writes to the model or takes its state, so that
 * neither echoes back to the other. The view class at the end draws the grids at a scale fitted to
 * the scrolled area.
 */
#include "app/fenetre/DockEtude.h"

#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/fenetre/Tabulation.h"
#include "app/modele/Etudes.h"
#include "app/modele/Saisie.h"
#include "app/modele/Seance.h"
#include "engine/Entier.h"
#include "etude/Etude.h"
#include "etude/Fonction.h"
#include "etude/NombreDerive.h"
#include "etude/Position.h"
#include "etude/Sortie.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/Conversion.h"
#include "platform/Cp1252.h"
#include "platform/EcritureFichier.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"
#include "platform/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ContexteAideEtude = 100;
// Six decimals serve for values, but h needs ten: the last h of "h → 0" from 1 is about
// 0.0000009537, which six decimals would round to 0.000001.
constexpr const char* FormatValeur = "0.######";
constexpr const char* FormatH = "0.##########";
// HVersZero halves until |h| falls below this. From h = 1, nineteen halvings give about 1.9E-6,
// still above, and the twentieth gives about 9.5E-7, which stops it.
constexpr double HMinimal = 1E-6;
constexpr int NombrePentes = 11; // h = 1, 1/2, … 1/1024
// The step of the tables' view's size, in pixels.
constexpr int PasTaille = 32;
const QString TexteIndefini = QStringLiteral("indéfini");
// Shown when f has a value but no derivative there; where f itself has no value, both columns read
// "indéfini" instead.
const QString TexteNonDerivable = QStringLiteral("non dérivable");

// These are tab indexes: the order must stay that of the addTab calls in the constructor, and that
// of TOngletEtude, since the model's tab is converted to and from the index by a plain cast.
enum TOnglet { OngletValeurs, OngletPoints, OngletTableaux, OngletSecante };

// The pixel size of the panel's texts in the classroom look, at least (the plane's labels').
constexpr int TailleTexteClasse = 18;

// A bound as the boxes show it: "-∞", "+∞" or the number.
QString TexteBorne(double Borne, char Sep) {
    if (std::isinf(Borne))
        return Borne < 0 ? QStringLiteral("-∞") : QStringLiteral("+∞");
    return DepuisCp1252(FormatFloat(FormatValeur, Borne, Sep));
}

// The scrolled area of the tables: it tells the drawing the room there is.
class TDefilementTableaux : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Null until CreeOngletTableaux sets it, so a resize that comes earlier is passed over. The
    // scroll area owns the view once setWidget has taken it.
    TVueTableaux* Vue = nullptr;

protected:
    void resizeEvent(QResizeEvent* Evenement) override {
        // The base class goes first; the width then read is the viewport's, without the frame or a
        // vertical scroll bar, which is the room the drawing really has.
        QScrollArea::resizeEvent(Evenement);
        if (Vue != nullptr)
            Vue->AjusteA(viewport()->width());
    }
};

// The tabs ask for no more room than their pages, but every name is shown whole: short natural
// names ("Points", "Tableaux"), never cut nor scrolled out of sight, so that the panel is at
// least as wide as its tab bar.
class TOnglets : public QTabWidget {
public:
    explicit TOnglets(QWidget* Parent) : QTabWidget(Parent) {
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }
    // The width is capped at the larger of the tab bar and the widest page, plus the frame on both
    // sides. With a bar of 260 pixels, pages up to 300 and a frame of 1, the hint is at most 302,
    // even if the base class asks for more.
    QSize sizeHint() const override {
        QSize Taille = QTabWidget::sizeHint();
        // With scroll buttons and eliding turned off in the constructor, the bar's minimum is the
        // width of its full names, so it is the floor from which the pages are compared.
        int Pages = tabBar()->minimumSizeHint().width();
        for (int I = 0; I < count(); ++I)
            Pages = std::max(Pages, widget(I)->sizeHint().width());
        const int Cadre = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        Taille.setWidth(std::min(Taille.width(), Pages + Cadre));
        return Taille;
    }

protected:
    // A page's layout asks its tab widget to lay out again whenever a label's text changes, and
    // the tab widget then repaints the whole of itself: a request that changes none of what its
    // layout depends on is only passed on upwards. Only the page shown can have asked (a hidden
    // widget asks nothing of its parents).
    bool event(QEvent* Evenement) override {
        if (Evenement->type() == QEvent::LayoutRequest) {
            const QWidget* Page = currentWidget();
            const TMesures Mesures{size(), tabBar()->sizeHint(), currentIndex(),
                                   Page != nullptr ? Page->sizeHint() : QSize(),
                                   Page != nullptr ? Page->minimumSizeHint() : QSize()};
            if (Mesures == FMesures)
                return true;
            // Stored before the base class lays out, so a request that comes back with the same
            // measures is stopped by the test above. The first request gets through, since the
            // fields start with invalid sizes.
            FMesures = Mesures;
        }
        return QTabWidget::event(Evenement);
    }

private:
    // What the tab widget's layout and its size hints are made of: its size, its bar's, the page
    // shown and its hints.
    struct TMesures {
        QSize Taille, Barre;
        int Page = -1;
        QSize Conseil, Minimum;
        // The comparison covers each field of the structure. If the layout comes to depend on
        // something else, it needs a field here, or a change of that thing alone would be taken
        // for no change and the page would keep its old layout.
        bool operator==(const TMesures&) const = default;
    } FMesures;
};

// A number box about ten digits wide, so that the panel stays narrow beside the plane.
QLineEdit* CreeBoiteNombre(const QString& Texte, QWidget* Parent) {
    auto* Boite = new QLineEdit(Texte, Parent);
    // The width is measured in the box's own font, with 12 pixels over for its margins. It is a
    // maximum, so the box may still be squeezed; the box for h sets its own limits afterwards.
    Boite->setMaximumWidth(Boite->fontMetrics().horizontalAdvance(QStringLiteral("-0,0000000")) +
                           12);
    return Boite;
}

// A table of the panel: rows selected whole, Tab leaving it for the next control (the arrows move
// between its cells).
QTableWidget* CreeTable(const QStringList& Entetes, const QString& Nom, QWidget* Parent) {
    // Made with columns but no rows: the callers set the row count before they fill a row with
    // PlaceLigne.
    auto* Table = new QTableWidget(0, static_cast<int>(Entetes.size()), Parent);
    Table->setAccessibleName(Nom);
    Table->setTabKeyNavigation(false);
    Table->setHorizontalHeaderLabels(Entetes);
    Table->verticalHeader()->setVisible(false);
    // The cells show results and are not typed in; a click, or a key caught by eventFilter, uses
    // the row to move M.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return Table;
}

// The row must exist already. The table owns the new items and frees those they replace, along
// with any data attached to them, which is why CalculeValeurs attaches x to the first cell after
// this call.
void PlaceLigne(QTableWidget* Table, int Ligne, const QStringList& Textes) {
    for (int C = 0; C < Textes.size(); ++C)
        Table->setItem(Ligne, C, new QTableWidgetItem(Textes[C]));
}

// Writes the whole file through the one safe writer; false with its French reason otherwise.
bool EcritFichierPanneau(const QString& Chemin, const QByteArray& Octets, QString* Raison) {
    // No bytes counts as a failure with its own reason, so an export that produced nothing is
    // reported to the user and does not leave an empty file behind.
    const std::optional<std::string> Erreur =
        Octets.isEmpty() ? std::optional<std::string>("rien à enregistrer")
                         : EcritFichier(QFile::encodeName(Chemin).toStdString(),
                                        std::string_view(Octets.constData(), Octets.size()));
    // The caller may pass null if it does not want the reason. Otherwise the string is emptied on
    // success, so it never keeps the reason of an earlier try.
    if (Raison != nullptr)
        *Raison = Erreur ? QString::fromStdString(*Erreur) : QString();
    return !Erreur;
}

// Tells the user in a warning box why a file could not be written.
bool EcritFichierAvecMessage(const QString& Chemin, const std::function<bool(QString*)>& Ecrit) {
    // Ecrit does the writing and must fill the reason when it returns false, since that text ends
    // the message. The result tells the caller whether the file was written.
    QString Raison;
    if (Ecrit(&Raison))
        return true;
    // Both texts go in through one call to arg, which replaces them in a single pass: a path that
    // itself contains "%2" is shown as it is and does not swallow the reason.
    MessageAvertissement(
        QStringLiteral("Impossible d'enregistrer le fichier \u00AB\u202F%1\u202F\u00BB\u202F: %2")
            .arg(Chemin, Raison));
    return false;
}

// An empty path, which is what a cancelled dialog gives, stays empty so that the callers can test
// for it. With ".csv", "valeurs" becomes "valeurs.csv", "A.CSV" is kept, and "a.txt" becomes
// "a.txt.csv".
QString CheminAvecExtension(QString Chemin, const QString& Extension) {
    if (!Chemin.isEmpty() && !Chemin.endsWith(Extension, Qt::CaseInsensitive))
        Chemin += Extension;
    return Chemin;
}

// f' as the window's label decides it: the exact derivative, else the one-sided limits.
TFonctionNumerique Numerique(const TFonctionEtudiee& F) {
    // Both functions hold F by reference, so F must outlive the returned object. The callers here
    // pass it straight to a calculation that ends within the same statement.
    return {[&F](double x) { return F.Valeur(x); },
            [&F](double x) -> std::optional<double> {
                // Whatever the kind, if it is not a plain derivative the answer is empty; the
                // one-sided slopes are not passed on here, and CalculeValeurs asks for them again
                // to write its tooltip.
                const TNombreDerive N = NombreDerive(F, x);
                if (N.Genre != TGenreNombreDerive::Derivable)
                    return std::nullopt;
                return N.Valeur;
            }};
}

// The sign "≈" goes before an approximate form and an exact one is written bare, so the reader can
// tell the two apart in the points, the tables and the remarks.
QString Texte(const TForme& Forme, char Sep) {
    const QString Ecrit = QString::fromStdString(TexteForme(Forme, Sep));
    return Forme.Approchee() ? QStringLiteral("≈") + Ecrit : Ecrit;
}

// Cell I of a row as the tab writes it: a value with "≈" when approximate, a limit at an excluded
// end of the domain beside its double bar ("||-∞").
QString Texte(const TLigneTableau& Ligne, std::size_t I, char Sep) {
    const TCellule& Cellule = Ligne.Cellules[I];
    // Arrows, signs, hatching and the other kinds have their own text; the code below, with its
    // approximation sign and double bar, concerns value cells.
    if (Cellule.Genre != TGenreCellule::Valeur)
        return QString::fromStdString(TexteCellule(Cellule, Sep));
    QString Ecrit = Texte(Cellule.Valeur, Sep);
    if (Cellule.Au)
        Ecrit += " (" + Texte(*Cellule.Au, Sep) + ")";
    // The bar goes on after the parenthesis, so it stays at the outer edge of the cell: "||-∞"
    // when it comes before the value, "+∞||" when it comes after. The side depends on the place in
    // the row, hence the row and index as parameters.
    switch (CoteBarre(Ligne, I)) {
    case TBarreLimite::Avant:
        return "||" + Ecrit;
    case TBarreLimite::Apres:
        return Ecrit + "||";
    case TBarreLimite::Aucune:
        break;
    }
    return Ecrit;
}

// One arrow, constant stretch, value or pair of limits is enough to make a variations row. A row
// with none of them, an empty one included, is drawn as a row of signs.
bool EstLigneVariations(const TLigneTableau& Ligne) {
    return std::any_of(Ligne.Cellules.begin(), Ligne.Cellules.end(), [](const TCellule& C) {
        return C.Genre == TGenreCellule::Monte || C.Genre == TGenreCellule::Descend ||
               C.Genre == TGenreCellule::Constante || C.Genre == TGenreCellule::Valeur ||
               C.Genre == TGenreCellule::Limites;
    });
}

// A row's name for the function Nom: "f(x)" and "f'(x)" take its letter, a factor ("frac(x)")
// keeps its own.
QString NomLigne(const std::string& Nom, char Fonction) {
    // The first letter alone is replaced: for 'g', "f'(x)" becomes "g'(x)". Comparing the whole
    // name protects a factor such as "frac(x)", which also begins with f.
    QString nom = QString::fromStdString(Nom);
    if (Fonction != 'f' && (Nom == "f(x)" || Nom == "f'(x)"))
        nom[0] = QLatin1Char(Fonction);
    return nom;
}

// Turns a table of the study into the texts the view draws. The name defaults to 'f', under which
// the rows are already written, so the rows are then left alone.
TGrilleTableau Grille(const TTableau& Tableau, const QString& Titre, char Sep,
                      char Fonction = 'f') {
    TGrilleTableau G;
    G.Titre = Titre;
    for (const TForme& Abscisse : Tableau.Abscisses)
        G.Abscisses << Texte(Abscisse, Sep);
    for (const TLigneTableau& Ligne : Tableau.Lignes) {
        TLigneGrille L{NomLigne(Ligne.Nom, Fonction),
                       EstLigneVariations(Ligne) ? TGenreLigneGrille::Variations
                                                 : TGenreLigneGrille::Signes,
                       {}};
        for (std::size_t I = 0; I < Ligne.Cellules.size(); ++I) {
            L.Cellules << Texte(Ligne, I, Sep);
            L.Hachures.push_back(Ligne.Cellules[I].Genre == TGenreCellule::Hachure);
        }
        G.Lignes.push_back(std::move(L));
    }
    return G;
}

// A point with no ordinate is still listed, with "indéfini" as its text and an empty number. The
// numbers serve to place marks and M, the texts to fill the table.
TPointRemarquable Point(const QString& Nature, const TForme& X, std::optional<TForme> Y, char Sep) {
    return {Nature, X.Valeur, Y ? std::optional<double>(Y->Valeur) : std::nullopt, Texte(X, Sep),
            Y ? Texte(*Y, Sep) : TexteIndefini};
}

} // namespace

TGrilleTableau GrilleTableau(const TTableau& Tableau, const QString& Titre, char Sep) {
    return Grille(Tableau, Titre, Sep);
}

QString TexteFormePanneau(const TForme& Forme, char Sep) {
    return Texte(Forme, Sep);
}

TResultatEtude ResultatPanneau(const TEtude& Etude, double, double, char Sep, char Nom) {
    TResultatEtude R;
    const QString Fonction = QString(QChar(Nom));
    auto Parties = [Sep](const std::vector<TIntervalle>& Liste) {
        QStringList Textes;
        for (const TIntervalle& Partie : Liste)
            Textes << QString::fromStdString(TexteIntervalle(Partie, Sep));
        return Textes.join(QStringLiteral(" ∪ "));
    };
    auto Points = [Sep](const std::vector<TForme>& Liste) {
        QStringList Textes;
        for (const TForme& X : Liste)
            Textes << Texte(X, Sep);
        return Textes.join(QStringLiteral("\u202F; "));
    };
    // A function defined nowhere on the interval gives this one remark; points, tables and LaTeX
    // stay empty, and CalculeEtude then has nothing to enable the export buttons with.
    if (!Etude.Definie) {
        R.Remarques << QStringLiteral("non définie sur ") + Parties(Etude.Indefinie);
        return R;
    }
    if (Etude.Oscillations)
        R.Remarques << QString::fromStdString(MessageOscillations(Etude));
    if (!Etude.Indefinie.empty())
        R.Remarques << QStringLiteral("non définie sur ") + Parties(Etude.Indefinie);
    if (!Etude.Interdites.empty())
        R.Remarques << QStringLiteral("non définie en ") + Points(Etude.Interdites);
    // With an empty domain the isolated points are all there is, so the wording says the function
    // is defined there alone; otherwise they are named as extras beside the domain.
    if (!Etude.Isolees.empty())
        R.Remarques << (Etude.Domaine.empty() ? QStringLiteral("définie seulement en ")
                                              : QStringLiteral("points isolés ")) +
                           Points(Etude.Isolees);
    // The zeros in order, single ones and intervals where f is 0.
    std::vector<TPointRemarquable> Zeros;
    for (const TForme& Zero : Etude.Zeros)
        Zeros.push_back(Point(QStringLiteral("zéro"), Zero, FormeDe(0), Sep));
    for (const TIntervalle& Z : Etude.ZerosIntervalles) {
        // An interval of zeros needs one abscissa, to be sorted by and to send M to: its start if
        // finite, else its end, else 0. So ]-∞ ; 2] is placed at 2 and the whole of ℝ at 0.
        const double Debut = std::isfinite(Z.De.Valeur)  ? Z.De.Valeur
                             : std::isfinite(Z.A.Valeur) ? Z.A.Valeur
                                                         : 0;
        Zeros.push_back({QStringLiteral("zéros"), Debut, 0.0,
                         QString::fromStdString(TexteIntervalle(Z, Sep)), QStringLiteral("0")});
    }
    // The single zeros were added first and the sort is stable, so at equal abscissas a single
    // zero stays before an interval. The sort runs before the extremums are added, which therefore
    // keep their own order after the zeros.
    std::stable_sort(
        Zeros.begin(), Zeros.end(),
        [](const TPointRemarquable& P, const TPointRemarquable& Q) { return P.x < Q.x; });
    R.Points = Zeros;
    for (const TExtremum& E : Etude.Extremums)
        R.Points.push_back(Point(E.Maximum ? QStringLiteral("maximum") : QStringLiteral("minimum"),
                                 E.X, E.Y, Sep));
    // Where f is undefined between two defined neighbours it has a forbidden value; where it is
    // defined and jumps, a discontinuity.
    for (const TDiscontinuite& D : Etude.Discontinuites)
        R.Points.push_back(
            Point(D.Valeur ? QStringLiteral("discontinuité") : QStringLiteral("valeur interdite"),
                  D.X, D.Valeur, Sep));
    // With oscillations the remark above stands in place of the tables and of the LaTeX text.
    if (!Etude.Oscillations && !Etude.Signes.Lignes.empty()) {
        R.Tableaux = {
            Grille(Etude.Signes, QStringLiteral("Tableau de signes de ") + Fonction, Sep, Nom),
            Grille(Etude.Variations, QStringLiteral("Tableau de variations de ") + Fonction, Sep,
                   Nom)};
        R.Latex = QString::fromStdString(LatexEtude(Etude, Sep));
        // LatexEtude is not given the name, so the letter is changed afterwards. The search
        // includes the dollar signs, which keeps it to those two labels: for 'g', "$f(x)$" becomes
        // "$g(x)$" while the f of a command such as "\frac" is left alone.
        if (Nom != 'f')
            R.Latex.replace(QStringLiteral("$f(x)$"), "$" + Fonction + "(x)$")
                .replace(QStringLiteral("$f'(x)$"), "$" + Fonction + "'(x)$");
    }
    return R;
}

// Runs the study directly on the function given, with no model or service; the dock itself goes
// through EtudeDuService.
TResultatEtude EtudePanneau(const TFonctionEtudiee& F, double De, double A, char Sep) {
    return ResultatPanneau(Etudie(F, De, A), De, A, Sep);
}

// Keeps the tables and the remarks of the panel's result and drops its points and LaTeX. R is
// local, so its lists are moved out and not copied.
TTableauxFiche TableauxFiche(const TEtude& Etude, double De, double A, char Sep, char Nom) {
    TResultatEtude R = ResultatPanneau(Etude, De, A, Sep, Nom);
    return {std::move(R.Tableaux), std::move(R.Remarques)};
}

std::optional<double> LitNombrePanneau(const QString& Texte) {
    // A position other than 0 means the text did not read as a number. Infinite values are refused
    // too, since this serves the start, the step and h; the bounds of the study, which may be
    // infinite, go through LitBornePanneau.
    const TConversionReel Conversion = LitReelSaisi(VersCp1252(Texte.trimmed()));
    if (Conversion.Position != 0 || !std::isfinite(Conversion.Valeur))
        return std::nullopt;
    return Conversion.Valeur;
}

std::optional<double> LitBornePanneau(const QString& Texte) {
    return LitBorneSaisie(Texte.trimmed().toStdString());
}

TDockEtude::TDockEtude(TModele& Modele, TServiceEtudes& Service, QWidget* Parent)
    : QDockWidget(QStringLiteral("Étude de f"), Parent), FModele(Modele), FService(Service),
      FMiseAJour([this] { Actualise(); }, this) {
    setObjectName(QStringLiteral("dockEtude"));
    setProperty(ProprieteContexteAide, ContexteAideEtude);
    toggleViewAction()->setText(QStringLiteral("&Étude de la fonction"));
    toggleViewAction()->setShortcut(QKeySequence(Qt::Key_F4));
    // By default the study comes from the service, which finds the function by its identifier in
    // the model; that is why the function passed is not used. SetCalculEtude can put another
    // calculation in its place.
    FCalcul = [this](const TFonctionEtudiee&, double De, double A, char Sep) {
        return EtudeDuService(De, A, Sep);
    };

    auto* Contenu = new QWidget(this);
    auto* Disposition = new QVBoxLayout(Contenu);
    FListe = new TListeFonctions(FModele, Contenu);
    Disposition->addWidget(FListe);
    auto* Choix = new QHBoxLayout;
    choixEtudiee = new QComboBox(Contenu);
    choixEtudiee->setObjectName(QStringLiteral("choixEtudiee"));
    auto* LibelleChoix = new QLabel(QStringLiteral("Fonction étudiée\u202F:"), Contenu);
    LibelleChoix->setBuddy(choixEtudiee);
    choixEtudiee->setAccessibleName(QStringLiteral("Fonction étudiée"));
    Choix->addWidget(LibelleChoix);
    Choix->addWidget(choixEtudiee);
    Choix->addStretch();
    Disposition->addLayout(Choix);
    Onglets = new TOnglets(Contenu);
    // The pages are added in the order of TOnglet. Each creator also makes the member widgets of
    // its tab, so what follows in this constructor may use them.
    Onglets->addTab(CreeOngletValeurs(), QStringLiteral("Valeurs"));
    Onglets->addTab(CreeOngletPoints(), QStringLiteral("Points"));
    Onglets->addTab(CreeOngletTableaux(), QStringLiteral("Tableaux"));
    Onglets->addTab(CreeOngletSecante(), QStringLiteral("Sécante"));
    Onglets->setTabToolTip(OngletValeurs, QStringLiteral("Tableau de valeurs"));
    Onglets->setTabToolTip(OngletPoints, QStringLiteral("Points remarquables"));
    Onglets->setTabToolTip(OngletTableaux, QStringLiteral("Tableaux de signes et de variations"));
    Onglets->setTabToolTip(OngletSecante, QStringLiteral("La sécante (MN) vers la tangente"));
    Disposition->addWidget(Onglets, 1);
    FParametres = new TPanneauParametres(FModele, Contenu);
    Disposition->addWidget(FParametres);
    setWidget(Contenu);

    // There is nothing to copy or export before a first study; CalculeEtude sets these three again
    // after each study.
    boutonLatex->setEnabled(false);
    boutonPng->setEnabled(false);
    boutonSvg->setEnabled(false);

    // The clock must exist before the connections below can fire and before SuitPanneau runs,
    // because they use it without testing for null.
    FHorlogeH = HorlogeQt();

    // Connected once the pages are in: the tab widget changes its current page when the first one
    // is added, and OngletChange would then reach widgets that do not exist yet.
    connect(Onglets, &QTabWidget::currentChanged, this, &TDockEtude::OngletChange);
    tableValeurs->installEventFilter(this);
    tablePoints->installEventFilter(this);
    connect(editDebut, &QLineEdit::editingFinished, this, &TDockEtude::CalculeValeurs);
    connect(editPas, &QLineEdit::editingFinished, this, &TDockEtude::CalculeValeurs);
    connect(spinLignes, &QSpinBox::valueChanged, this, &TDockEtude::CalculeValeurs);
    // Values typed by the user are kept; until then the table follows the frame.
    for (QLineEdit* Boite : {editDebut, editPas})
        connect(Boite, &QLineEdit::textEdited, this, [this] { FValeursSaisies = true; });
    // The spin box sends this signal for a change made by code as well, so ValeursDuRepere blocks
    // its signals; otherwise following the frame would count as typing and the table would stop
    // following it.
    connect(spinLignes, &QSpinBox::valueChanged, this, [this] { FValeursSaisies = true; });
    // The x sent is the number stored with the first cell, not its text, which is rounded to six
    // decimals.
    connect(tableValeurs, &QTableWidget::cellClicked, this, [this](int Ligne, int) {
        const QTableWidgetItem* Item = tableValeurs->item(Ligne, 0);
        if (Item != nullptr)
            emit DemandePointM(Item->data(Qt::UserRole).toDouble());
    });
    connect(boutonCopier, &QPushButton::clicked, this, &TDockEtude::CopierClick);
    connect(boutonCsv, &QPushButton::clicked, this, &TDockEtude::CsvClick);
    connect(tablePoints, &QTableWidget::cellClicked, this, [this](int Ligne, int) {
        if (Ligne >= 0 && Ligne < static_cast<int>(FResultat.Points.size()))
            emit DemandePointM(FResultat.Points[Ligne].x);
    });
    connect(editDe, &QLineEdit::editingFinished, this, &TDockEtude::IntervalleModifie);
    connect(editA, &QLineEdit::editingFinished, this, &TDockEtude::IntervalleModifie);
    connect(boutonReel, &QPushButton::clicked, this, &TDockEtude::ReelClick);
    connect(boutonRepere, &QPushButton::clicked, this, &TDockEtude::RepereClick);
    connect(boutonLatex, &QPushButton::clicked, this, &TDockEtude::LatexClick);
    connect(boutonPng, &QPushButton::clicked, this, &TDockEtude::PngClick);
    connect(boutonSvg, &QPushButton::clicked, this, &TDockEtude::SvgClick);
    connect(editH, &QLineEdit::editingFinished, this, [this] {
        // While the clock halves h, the box holds text written by SetH. Reading it back when the
        // focus leaves would replace h by its value rounded to ten decimals.
        if (FHorlogeH->Active())
            return;
        const std::optional<double> H = LitNombrePanneau(editH->text());
        // Zero is refused because the slope of (MN) divides by h. Whatever is refused, the box
        // goes back to the h in use.
        if (H && *H != 0)
            SetH(*H);
        else
            editH->setText(DepuisCp1252(FormatFloat(FormatH, FH, FSeparateur)));
    });
    // Without this, the next tick would write its own h over the text being typed.
    connect(editH, &QLineEdit::textEdited, this, [this] { FHorlogeH->Arrete(); });
    connect(boutonDemiH, &QPushButton::clicked, this, [this] {
        FHorlogeH->Arrete();
        SetH(FH / 2);
    });
    connect(boutonHVersZero, &QPushButton::clicked, this, &TDockEtude::HVersZero);
    // The signal "activated" comes from a choice by the user and not from a change by code, so
    // filling the list again does not write a choice back to the model.
    connect(choixEtudiee, &QComboBox::activated, this,
            [this] { FModele.SetEtudiee(choixEtudiee->currentData().toUInt()); });
    for (QComboBox* Position : {choixPositionA, choixPositionB})
        connect(Position, &QComboBox::activated, this, [this] {
            // The two choices go to the model together, so it can settle what happens when both
            // name the same function.
            FModele.SetComparees(choixPositionA->currentData().toUInt(),
                                 choixPositionB->currentData().toUInt());
            RemplitChoix(); // a function chosen twice gives back the other choice
        });
    // Subscribed once the widgets exist, since Notifie writes to them. The subscription brings
    // later changes; the calls below do the first filling.
    FAbonnement = FModele.Ecoute([this](const TChangement& C) { Notifie(C); });
    // The normal font is kept before AppliqueClasse enlarges anything, as the base from which both
    // looks are made.
    FPoliceNormale = Contenu->font();
    AppliqueClasse(FModele.Classe());
    RemplitChoix();
    // SuitPanneau comes before Actualise because it decides, from the model, whether the interval
    // is a chosen one; Actualise then writes the frame's bounds in the boxes only if it is not.
    SuitPanneau();
    Actualise();
}

// The lists, the look and the panel's state are brought up to date at once, while the calculations
// wait for FMiseAJour, which is told whether a motion is under way.
void TDockEtude::Notifie(const TChangement& C) {
    if (C.Touche(ChangeListe | ChangeChoixEtude | ChangeCompilation))
        RemplitChoix();
    // A display change can concern something else, so the look is compared with the one applied
    // before fonts and sizes are set again.
    if (C.Touche(ChangeAffichage) && FModele.Classe() != FClasse)
        AppliqueClasse(FModele.Classe());
    // When the flag is up, the change was written by this panel and its boxes already show it;
    // following it again would rewrite them.
    if (C.Touche(ChangePanneau) && !FVersModele)
        SuitPanneau();
    // The second test asks whether anything besides typing changed. A notification that carries
    // typing along with another change goes on to the refresh.
    if (C.Touche(ChangeSaisie) && !C.Touche(~std::uint32_t{ChangeSaisie}))
        return; // typing alone changes nothing here
    FMiseAJour.Demande(FModele.EnMouvement());
}

void TDockEtude::RemplitChoix() {
    const auto Remplit = [this](QComboBox* Choix, TIdFonction Choisie, bool AvecC) {
        // Emptying and filling the box moves its current index, and these moves must not pass for
        // choices. Each item carries its function's identifier, since names and positions can
        // change.
        const QSignalBlocker Bloque(Choix);
        Choix->clear();
        for (const TFonction& F : FModele.Fonctions()) {
            Choix->addItem((AvecC ? QStringLiteral("C") : QString()) + QChar(F.Nom), F.Id);
            if (F.Id == Choisie)
                Choix->setCurrentIndex(Choix->count() - 1);
        }
    };
    Remplit(choixEtudiee, FModele.Etudiee().Id, false);
    const auto [A, B] = FModele.Comparees();
    // An identifier of 0 stands for no function. No item then matches and the box rests on its
    // first entry, which is why the second one is disabled just after.
    Remplit(choixPositionA, A != nullptr ? A->Id : 0, true);
    Remplit(choixPositionB, B != nullptr ? B->Id : 0, true);
    choixPositionB->setEnabled(B != nullptr);
}

void TDockEtude::SuitPanneau() {
    const TPanneauEtude& Panneau = FModele.Panneau();
    // Changing the tab calls OngletChange, which would store the tab in the model again; the flag
    // stops that write while the rest of OngletChange still runs.
    FVersModele = true;
    Onglets->setCurrentIndex(static_cast<int>(Panneau.Onglet));
    FVersModele = false;
    // An h that differs from the panel's came from elsewhere, so a running "h → 0" is stopped;
    // otherwise its next tick would halve the new value.
    if (FH != Panneau.H) {
        FHorlogeH->Arrete();
        FH = Panneau.H;
        editH->setText(DepuisCp1252(FormatFloat(FormatH, FH, FSeparateur)));
    }
    // No interval in the model means that the study follows the frame. The flag then lets
    // Actualise rewrite the two bounds whenever the frame moves.
    FIntervalleSaisi = Panneau.Intervalle.has_value();
    if (Panneau.Intervalle) {
        editDe->setText(TexteBornePanneau(Panneau.Intervalle->De));
        editA->setText(TexteBornePanneau(Panneau.Intervalle->A));
        Crochets(Panneau.Intervalle->De, Panneau.Intervalle->A);
    } else {
        editDe->setText(Nombre(FXmin));
        editA->setText(Nombre(FXmax));
        Crochets(FXmin, FXmax);
    }
    FEtudeAJour = false;
}

void TDockEtude::ActualiseMaintenant() {
    // A waiting refresh is run through FMiseAJour, and with none waiting Actualise is called
    // directly, so the panel is refreshed in both cases.
    if (FMiseAJour.EnAttente())
        FMiseAJour.Execute();
    else
        Actualise();
}

void TDockEtude::Actualise() {
    const TFonction& Etudiee = FModele.Etudiee();
    const auto [A, B] = FModele.Comparees();
    // Gathers what the study and the values depend on. xM is left out on purpose: moving M alters
    // the secant but not these results, so the comparison below does not throw them away when M is
    // dragged.
    const TSource Source{FModele.Revision(),       Etudiee.Id,
                         A != nullptr ? A->Id : 0, B != nullptr ? B->Id : 0,
                         FModele.Repere().Xmin,    FModele.Repere().Xmax,
                         SeparateurDecimal()};
    FFonction = Etudiee.Compilee;
    FNom = Etudiee.Nom;
    FxM = FModele.Xm();
    FXmin = Source.Xmin;
    FXmax = Source.Xmax;
    FSeparateur = Source.Separateur;
    setWindowTitle(QStringLiteral("Étude de ") + QChar(FNom));
    const QString Nom = QString(QChar(FNom));
    tableValeurs->setHorizontalHeaderLabels(
        {QStringLiteral("x"), Nom + QStringLiteral("(x)"), Nom + QStringLiteral("'(x)")});
    // The names are written again at each refresh because the studied function, and so its letter,
    // may have changed.
    tablePoints->setHorizontalHeaderLabels(
        {QStringLiteral("Nature"), QStringLiteral("x"), Nom + QStringLiteral("(x)")});
    if (!FValeursSaisies)
        ValeursDuRepere();
    // The bounds follow the frame, but never over a bound being typed.
    if (!FIntervalleSaisi && !editDe->isModified() && !editA->isModified()) {
        editDe->setText(Nombre(FXmin));
        editA->setText(Nombre(FXmax));
    }
    // The flags are only lowered here. MetAJour redoes the tab shown, and the others keep their
    // lowered flag until they are opened.
    if (Source != FSource) {
        FSource = Source;
        FEtudeAJour = false;
        FValeursAJour = false;
    }
    MetAJour();
}

TResultatEtude TDockEtude::EtudeDuService(double De, double A, char Sep) {
    TResultatEtude Resultat;
    // Without a study from the service the result stays empty, but the relative position below is
    // still added if it is available.
    if (const std::shared_ptr<const TEtude> Etude = FService.Etude(FModele.Etudiee().Id, De, A))
        Resultat = ResultatPanneau(*Etude, De, A, Sep, FNom);
    const auto [F, G] = FModele.Comparees();
    const std::shared_ptr<const TPosition> Position =
        F != nullptr && G != nullptr ? FService.Position(F->Id, G->Id, De, A) : nullptr;
    // A position is asked for only when both functions exist, so past this test F and G are not
    // null.
    if (!Position)
        return Resultat;
    for (const TForme& x : Position->Intersections) {
        // The ordinate is computed again from the first curve at the abscissa found; if it has no
        // value there, the point stays in the list as "indéfini".
        const std::optional<double> y = F->Compilee->Valeur(x.Valeur);
        Resultat.Points.push_back(
            {QStringLiteral("intersection"), x.Valeur, y, TexteFormePanneau(x, Sep),
             y ? TexteFormePanneau(FormeDe(*y), Sep) : QStringLiteral("indéfini")});
    }
    const QString NomF = QString(QChar(F->Nom));
    const QString NomG = QString(QChar(G->Nom));
    if (!Position->Difference.Signes.Lignes.empty()) {
        TGrilleTableau Difference =
            GrilleTableau(Position->Difference.Signes,
                          QStringLiteral("Tableau de signes de ") + NomF + " - " + NomG, Sep);
        // The row arrives named after a generic function; for f and g it becomes "f(x)-g(x)".
        // Taking the first row needs the test for an empty list above.
        Difference.Lignes.front().Nom = NomF + "(x)-" + NomG + "(x)";
        Resultat.Tableaux.push_back(std::move(Difference));
    }
    for (const bool Dessus : {true, false}) {
        QString Ligne = QString::fromStdString(LignePosition(*Position, Dessus, Sep));
        // The text is written for Cf and Cg, so its first two characters give way to the first
        // curve's name and " de Cg " to the second's. The spaces around it keep the second
        // replacement off the name just put at the start, as when the curves are Cg and Ch.
        Ligne.replace(0, 2, "C" + NomF).replace(QStringLiteral(" de Cg "), " de C" + NomG + " ");
        Resultat.Remarques << Ligne;
    }
    return Resultat;
}

TDockEtude::~TDockEtude() {
    // The boxes lose the focus while the base class destroys them: no slot of this class may
    // run then.
    FHorlogeH->Arrete();
    tableValeurs->removeEventFilter(this);
    tablePoints->removeEventFilter(this);
    for (QObject* Enfant : findChildren<QObject*>())
        Enfant->disconnect(this);
}

QWidget* TDockEtude::CreeOngletValeurs() {
    auto* Onglet = new QWidget;
    auto* Colonne = new QVBoxLayout(Onglet);
    auto* Reglages = new QHBoxLayout;
    // Placeholder settings, -5 to 5 in eleven rows of step 1; ValeursDuRepere writes others from
    // the frame as long as the user has typed none.
    editDebut = CreeBoiteNombre(QStringLiteral("-5"), Onglet);
    editPas = CreeBoiteNombre(QStringLiteral("1"), Onglet);
    spinLignes = new QSpinBox(Onglet);
    // The user may ask for up to 1000 rows; the automatic settings stop at 101.
    spinLignes->setRange(1, 1000);
    spinLignes->setValue(11);
    const auto AvecLibelle = [&](const QString& Nom, QWidget* Champ) {
        auto* Libelle = new QLabel(Nom + QStringLiteral("\u202F:"), Onglet);
        Libelle->setBuddy(Champ);
        Champ->setAccessibleName(Nom);
        Reglages->addWidget(Libelle);
        Reglages->addWidget(Champ);
    };
    AvecLibelle(QStringLiteral("Début"), editDebut);
    AvecLibelle(QStringLiteral("Pas"), editPas);
    AvecLibelle(QStringLiteral("Lignes"), spinLignes);
    Reglages->addStretch();
    Colonne->addLayout(Reglages);
    tableValeurs = CreeTable({QStringLiteral("x"), QStringLiteral("f(x)"), QStringLiteral("f'(x)")},
                             QStringLiteral("Tableau de valeurs"), Onglet);
    Colonne->addWidget(tableValeurs);
    auto* Boutons = new QHBoxLayout;
    boutonCopier = new QPushButton(QStringLiteral("Copier"), Onglet);
    boutonCsv = new QPushButton(QStringLiteral("Exporter en CSV…"), Onglet);
    Boutons->addWidget(boutonCopier);
    Boutons->addWidget(boutonCsv);
    Boutons->addStretch();
    Colonne->addLayout(Boutons);
    return Onglet;
}

QWidget* TDockEtude::CreeOngletPoints() {
    auto* Onglet = new QWidget;
    auto* Colonne = new QVBoxLayout(Onglet);
    tablePoints = CreeTable({QStringLiteral("Nature"), QStringLiteral("x"), QStringLiteral("f(x)")},
                            QStringLiteral("Points remarquables"), Onglet);
    Colonne->addWidget(tablePoints);
    lblRemarques = new QLabel(Onglet);
    lblRemarques->setWordWrap(true);
    Colonne->addWidget(lblRemarques);
    return Onglet;
}

QWidget* TDockEtude::CreeOngletTableaux() {
    auto* Onglet = new QWidget;
    auto* Colonne = new QVBoxLayout(Onglet);
    auto* Intervalle = new QHBoxLayout;
    // ℝ at first: the study on the domain of f.
    editDe = CreeBoiteNombre(TexteBorne(-HUGE_VAL, '.'), Onglet);
    editA = CreeBoiteNombre(TexteBorne(HUGE_VAL, '.'), Onglet);
    editDe->setToolTip(QStringLiteral("Un nombre, ou -inf pour -∞"));
    editA->setToolTip(QStringLiteral("Un nombre, ou +inf pour +∞"));
    boutonReel = new QPushButton(QStringLiteral("ℝ"), Onglet);
    boutonReel->setToolTip(QStringLiteral("Étudier f sur ℝ, c'est-à-dire sur son domaine"));
    boutonRepere = new QPushButton(QStringLiteral("Repère"), Onglet);
    boutonRepere->setToolTip(QStringLiteral("Suivre l'intervalle du repère"));
    boutonRepere->setAccessibleName(QStringLiteral("Suivre l'intervalle du repère"));
    boutonReel->setAccessibleName(QStringLiteral("Étudier f sur ℝ"));
    // These brackets suit the infinite bounds written just above; Crochets turns them when a bound
    // becomes finite.
    FOuvre = new QLabel(QStringLiteral("Sur ]"), Onglet);
    FOuvre->setBuddy(editDe);
    editDe->setAccessibleName(QStringLiteral("Début de l'intervalle"));
    editA->setAccessibleName(QStringLiteral("Fin de l'intervalle"));
    FFerme = new QLabel(QStringLiteral("["), Onglet);
    Intervalle->addWidget(FOuvre);
    Intervalle->addWidget(editDe);
    Intervalle->addWidget(new QLabel(QStringLiteral(";"), Onglet));
    Intervalle->addWidget(editA);
    Intervalle->addWidget(FFerme);
    Intervalle->addWidget(boutonReel);
    Intervalle->addWidget(boutonRepere);
    Intervalle->addStretch();
    Colonne->addLayout(Intervalle);
    auto* Position = new QHBoxLayout;
    choixPositionA = new QComboBox(Onglet);
    choixPositionA->setObjectName(QStringLiteral("choixPositionA"));
    choixPositionB = new QComboBox(Onglet);
    choixPositionB->setObjectName(QStringLiteral("choixPositionB"));
    auto* LibellePosition = new QLabel(QStringLiteral("Position de"), Onglet);
    LibellePosition->setBuddy(choixPositionA);
    Position->addWidget(LibellePosition);
    Position->addWidget(choixPositionA);
    auto* LibelleEt = new QLabel(QStringLiteral("et"), Onglet);
    LibelleEt->setBuddy(choixPositionB);
    choixPositionA->setAccessibleName(QStringLiteral("Position de"));
    choixPositionB->setAccessibleName(QStringLiteral("Par rapport à"));
    Position->addWidget(LibelleEt);
    Position->addWidget(choixPositionB);
    Position->addStretch();
    Colonne->addLayout(Position);
    // f'(x) as the study found it, to read or copy.
    auto* Derivee = new QHBoxLayout;
    FNomDerivee = new QLabel(QStringLiteral("f'(x) ="), Onglet);
    editDerivee = new QLineEdit(Onglet);
    editDerivee->setObjectName(QStringLiteral("editDerivee"));
    editDerivee->setReadOnly(true);
    FNomDerivee->setBuddy(editDerivee);
    Derivee->addWidget(FNomDerivee);
    Derivee->addWidget(editDerivee, 1);
    Colonne->addLayout(Derivee);
    lblRemarquesTableaux = new QLabel(Onglet);
    lblRemarquesTableaux->setWordWrap(true);
    lblRemarquesTableaux->setVisible(false);
    Colonne->addWidget(lblRemarquesTableaux);
    auto* Defilement = new TDefilementTableaux(Onglet);
    FDefilementTableaux = Defilement;
    Defilement->setAccessibleName(QStringLiteral("Tableaux de signes et de variations"));
    vueTableaux = new TVueTableaux(Defilement);
    vueTableaux->setAccessibleName(QStringLiteral("Tableaux de signes et de variations"));
    // Linked before setWidget, so that a resize brought on by it already fits the drawing. The
    // view sets its own size in Redimensionne, which is why the area is told not to resize it.
    Defilement->Vue = vueTableaux;
    Defilement->setWidget(vueTableaux);
    Defilement->setWidgetResizable(false);
    Defilement->setBackgroundRole(QPalette::Base);
    Colonne->addWidget(Defilement);
    auto* Boutons = new QHBoxLayout;
    boutonLatex = new QPushButton(QStringLiteral("Copier en LaTeX"), Onglet);
    boutonPng = new QPushButton(QStringLiteral("Exporter en PNG…"), Onglet);
    boutonSvg = new QPushButton(QStringLiteral("Exporter en SVG…"), Onglet);
    Boutons->addWidget(boutonLatex);
    Boutons->addWidget(boutonPng);
    Boutons->addWidget(boutonSvg);
    Boutons->addStretch();
    Colonne->addLayout(Boutons);
    return Onglet;
}

QWidget* TDockEtude::CreeOngletSecante() {
    auto* Onglet = new QWidget;
    auto* Colonne = new QVBoxLayout(Onglet);
    Colonne->addWidget(
        new QLabel(QStringLiteral("N est le point de la courbe d'abscisse xM + h."), Onglet));
    auto* Reglage = new QHBoxLayout;
    editH = CreeBoiteNombre(QStringLiteral("1"), Onglet);
    // Wide enough for the smallest h of "h → 0" written whole.
    const int LargeurH =
        editH->fontMetrics().horizontalAdvance(QStringLiteral("-0,0000009537")) + 12;
    // Minimum and maximum are equal, so the box keeps its width while "h → 0" writes longer and
    // longer numbers in it.
    editH->setMinimumWidth(LargeurH);
    editH->setMaximumWidth(LargeurH);
    boutonDemiH = new QPushButton(QStringLiteral("h ÷ 2"), Onglet);
    boutonHVersZero = new QPushButton(QStringLiteral("h → 0"), Onglet);
    auto* LibelleH = new QLabel(QStringLiteral("h ="), Onglet);
    LibelleH->setBuddy(editH);
    editH->setAccessibleName(QStringLiteral("h"));
    boutonDemiH->setAccessibleName(QStringLiteral("Diviser h par 2"));
    boutonHVersZero->setAccessibleName(QStringLiteral("Faire tendre h vers 0"));
    Reglage->addWidget(LibelleH);
    Reglage->addWidget(editH);
    Reglage->addWidget(boutonDemiH);
    Reglage->addWidget(boutonHVersZero);
    Reglage->addStretch();
    Colonne->addLayout(Reglage);
    lblPente = new QLabel(Onglet);
    Colonne->addWidget(lblPente);
    lblDeriveeM = new QLabel(Onglet);
    Colonne->addWidget(lblDeriveeM);
    tablePentes = CreeTable({QStringLiteral("h"), QStringLiteral("pente de (MN)")},
                            QStringLiteral("Pentes de (MN)"), Onglet);
    Colonne->addWidget(tablePentes);
    return Onglet;
}

void TDockEtude::SetCalculEtude(TCalculEtude Calcul) {
    // The calculation is called with a compiled function and with bounds already checked to be in
    // order, though they may be infinite. An empty one is allowed: CalculeEtude then leaves the
    // result empty.
    FCalcul = std::move(Calcul);
    FEtudeAJour = false;
    MetAJour();
}

// Uses the separator stored by the last Actualise. IntervalleModifie compares box texts with what
// this returns, so the boxes and the comparison must go through the same formatting.
QString TDockEtude::Nombre(double Valeur) const {
    return DepuisCp1252(FormatFloat(FormatValeur, Valeur, FSeparateur));
}

void TDockEtude::MetAJour() {
    // Work is done for the current tab alone. The secant has no flag and is done again each time,
    // because it follows xM, whose moves leave the flags as they are.
    switch (Onglets->currentIndex()) {
    case OngletValeurs:
        // The values wait for the end of a motion.
        if (!FValeursAJour && !FModele.EnMouvement())
            CalculeValeurs();
        break;
    case OngletPoints:
    case OngletTableaux:
        // The study waits until it can be seen, and for the end of a motion; meanwhile the marks
        // follow the functions cheaply.
        if (FModele.EnMouvement())
            EmetMarques();
        else if (!FEtudeAJour && FVisible)
            CalculeEtude();
        break;
    case OngletSecante:
        CalculeSecante();
        break;
    default:
        break;
    }
}

void TDockEtude::EmetMarques() {
    if (Onglets->currentIndex() != OngletPoints || !FVisible)
        return;
    // While in motion the marks are sampled: on the part of the interval the plane shows.
    std::optional<double> De = LitBornePanneau(editDe->text());
    std::optional<double> A = LitBornePanneau(editA->text());
    // An infinite or wide interval is cut to the frame: ]-∞ ; +∞[ on a frame from -5 to 5 becomes
    // [-5 ; 5]. An interval outside it, such as [8 ; 10], gives 8 and 5, fails the next test, and
    // an empty list clears the marks.
    if (De && A) {
        De = std::max(*De, FXmin);
        A = std::min(*A, FXmax);
    }
    QList<TPointRemarquable> Marques;
    if (De && A && *De < *A) {
        // These marks have coordinates but no texts, and go to the plane without touching
        // FResultat: the points table keeps the last full study until the motion ends.
        for (const TPointEtude& P : FService.Points(FModele.Etudiee().Id, *De, *A))
            Marques.push_back({{}, P.x, P.y, {}, {}});
        const auto [F, G] = FModele.Comparees();
        if (F != nullptr && G != nullptr)
            for (const TPointPlan& P : FService.Intersections(F->Id, G->Id, *De, *A))
                Marques.push_back({QStringLiteral("intersection"), P.x, P.y, {}, {}});
    }
    emit MarquesDemandees(Marques);
}

void TDockEtude::OngletChange() {
    // The model is told of the tab unless the change came from SuitPanneau. The flag is up during
    // the write, so the notification does not bring the tab back here.
    if (!FVersModele) {
        FVersModele = true;
        FModele.SetOngletEtude(static_cast<TOngletEtude>(Onglets->currentIndex()));
        FVersModele = false;
    }
    // A refresh still waiting runs first, so that the marks and the secant sent below match the
    // current function and frame.
    FMiseAJour.Execute();
    // "h → 0" goes on only while its tab can be seen; a change of tab or hiding the panel ends it,
    // and h keeps the value it had reached.
    if (Onglets->currentIndex() != OngletSecante || !FVisible)
        FHorlogeH->Arrete();
    if (FVisible)
        MetAJour();
    // Sent on each change, with an empty list away from the points tab or when the panel is
    // hidden, so that the plane does not keep marks from before.
    emit MarquesDemandees(
        Onglets->currentIndex() == OngletPoints && FVisible
            ? QList<TPointRemarquable>(FResultat.Points.begin(), FResultat.Points.end())
            : QList<TPointRemarquable>());
    if (Onglets->currentIndex() != OngletSecante)
        emit SecanteChangee(TSecanteMN{});
}

void TDockEtude::CalculeValeurs() {
    FMiseAJour.Execute();
    // Raised after the waiting refresh, which may lower it. It is raised even if the boxes do not
    // read: the table then stays empty until something changes, and is not tried again at each
    // refresh.
    FValeursAJour = true;
    const std::optional<double> Debut = LitNombrePanneau(editDebut->text());
    const std::optional<double> Pas = LitNombrePanneau(editPas->text());
    // Emptied before the checks, so an unreadable start or step shows no rows rather than those of
    // the former settings.
    tableValeurs->setRowCount(0);
    if (!Debut || !Pas || !FFonction)
        return;
    const std::vector<TLigneValeurs> Table =
        TableDeValeurs(Numerique(FFonction->Etudiee()), *Debut, *Pas, spinLignes->value());
    tableValeurs->setRowCount(static_cast<int>(Table.size()));
    for (std::size_t I = 0; I < Table.size(); ++I) {
        const TLigneValeurs& V = Table[I];
        const QString TexteDerivee = V.Derivee ? Nombre(*V.Derivee) : TexteNonDerivable;
        const int L = static_cast<int>(I);
        // Three cases: both values; a value of f with "non dérivable"; or, when f has no value,
        // "indéfini" in both columns.
        PlaceLigne(
            tableValeurs, L,
            {Nombre(V.X), V.F ? Nombre(*V.F) : TexteIndefini, V.F ? TexteDerivee : TexteIndefini});
        // The full x is kept beside its rounded text; a click or a key on the row sends this
        // number to M.
        tableValeurs->item(L, 0)->setData(Qt::UserRole, V.X);
        if (V.F && !V.Derivee)
            // The one-sided slopes, when they are known, say why.
            tableValeurs->item(L, 2)->setToolTip(EspacesFines(DepuisCp1252(
                MotsNombreDerive(NombreDerive(FFonction->Etudiee(), V.X), [this](double Valeur) {
                    return FormatFloat(FormatValeur, Valeur, FSeparateur);
                }))));
    }
}

// The table as it is shown, rounding and French words included, one line per row under a header.
// The copy uses it as it is and the CSV export changes its separators. It relies on PlaceLigne
// having put an item in each cell.
QString TDockEtude::TexteValeurs() const {
    const QString Nom = QString(QChar(FNom));
    QString Texte = "x\t" + Nom + "(x)\t" + Nom + "'(x)\n";
    for (int L = 0; L < tableValeurs->rowCount(); ++L) {
        QStringList Cellules;
        for (int C = 0; C < tableValeurs->columnCount(); ++C)
            Cellules << tableValeurs->item(L, C)->text();
        Texte += Cellules.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return Texte;
}

bool TDockEtude::ExporteCsv(const QString& Chemin, QString* Raison) const {
    // Spreadsheets of a locale with a decimal comma read ';' between fields.
    const QString Separateur = FSeparateur == ',' ? QStringLiteral(";") : QStringLiteral(",");
    QString Texte = TexteValeurs();
    // The cells contain no tab, so each tab found is a field separator. With a decimal comma, the
    // fields 1,5 and 2,25 become "1,5;2,25", where a comma between them would have made four
    // fields.
    Texte.replace(QLatin1Char('\t'), Separateur);
    // The byte order mark makes spreadsheets read the accents as UTF-8.
    return EcritFichierPanneau(Chemin, QByteArray("\xEF\xBB\xBF") + Texte.toUtf8(), Raison);
}

bool TDockEtude::ExporteCsvAvecMessage(const QString& Chemin) const {
    return EcritFichierAvecMessage(Chemin,
                                   [&](QString* Raison) { return ExporteCsv(Chemin, Raison); });
}

bool TDockEtude::ExporteTableauxPngAvecMessage(const QString& Chemin) const {
    return EcritFichierAvecMessage(
        Chemin, [&](QString* Raison) { return ExporteTableauxPng(Chemin, Raison); });
}

bool TDockEtude::ExporteTableauxSvgAvecMessage(const QString& Chemin) const {
    return EcritFichierAvecMessage(
        Chemin, [&](QString* Raison) { return ExporteTableauxSvg(Chemin, Raison); });
}

void TDockEtude::CopierClick() {
    QApplication::clipboard()->setText(TexteValeurs());
}

void TDockEtude::CsvClick() {
    const QString Chemin = CheminAvecExtension(
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter le tableau de valeurs"),
                                     QStringLiteral("valeurs.csv"),
                                     QStringLiteral("Fichiers CSV (*.csv)")),
        QStringLiteral(".csv"));
    if (!Chemin.isEmpty())
        ExporteCsvAvecMessage(Chemin);
}

void TDockEtude::CalculeEtude() {
    // Raised at once, even if the bounds turn out not to read, so the same failure is not gone
    // through again at each refresh. Emptying the result next means that bad bounds clear the
    // tables and marks instead of leaving old ones.
    FEtudeAJour = true;
    FResultat = {};
    const std::optional<double> De = LitBornePanneau(editDe->text());
    const std::optional<double> A = LitBornePanneau(editA->text());
    if (FFonction && FCalcul && De && A && *De < *A)
        FResultat = FCalcul(FFonction->Etudiee(), *De, *A, FSeparateur);
    FNomDerivee->setText(QString(QChar(FNom)) + QStringLiteral("'(x) ="));
    // The expression of the derivative does not depend on the interval, so it is shown even when
    // the bounds cannot be used.
    editDerivee->setText(
        FFonction ? QString::fromStdString(FService.Derivee(FModele.Etudiee().Id, FSeparateur))
                  : QString());
    // Setting the text leaves the cursor at its end, which would show the tail of a long
    // expression; this brings its start into view.
    editDerivee->setCursorPosition(0);

    tablePoints->setRowCount(static_cast<int>(FResultat.Points.size()));
    for (std::size_t I = 0; I < FResultat.Points.size(); ++I) {
        const TPointRemarquable& Point = FResultat.Points[I];
        PlaceLigne(tablePoints, static_cast<int>(I), {Point.Nature, Point.TexteX, Point.TexteY});
    }
    // The same remarks appear on the points tab and on the tables tab. The labels are hidden when
    // there is nothing to say, so that they take no room.
    for (QLabel* Remarques : {lblRemarques, lblRemarquesTableaux}) {
        Remarques->setText(EspacesFines(FResultat.Remarques.join(QLatin1Char('\n'))));
        Remarques->setVisible(!FResultat.Remarques.isEmpty());
    }
    vueTableaux->SetTableaux(FResultat.Tableaux);
    // LaTeX and images are judged apart: a result can hold the table of the difference of two
    // curves while the LaTeX text, made from the study alone, is empty.
    boutonLatex->setEnabled(!FResultat.Latex.isEmpty());
    boutonPng->setEnabled(!FResultat.Tableaux.empty());
    boutonSvg->setEnabled(!FResultat.Tableaux.empty());
    if (Onglets->currentIndex() == OngletPoints && FVisible)
        emit MarquesDemandees(
            QList<TPointRemarquable>(FResultat.Points.begin(), FResultat.Points.end()));
}

void TDockEtude::IntervalleModifie() {
    // A waiting refresh may change the frame, against which the boxes are compared below.
    FMiseAJour.Execute();
    // An infinity is written as the tables write it.
    for (QLineEdit* Boite : {editDe, editA}) {
        const std::optional<double> Borne = LitBornePanneau(Boite->text());
        if (Borne && std::isinf(*Borne))
            Boite->setText(TexteBorne(*Borne, FSeparateur));
    }
    // The interval counts as chosen when either text differs from the frame's bounds as they would
    // be written. Typing exactly those bounds, or pressing "Repère", goes back to following the
    // frame. Texts are compared because the box holds a rounded number.
    FIntervalleSaisi = editDe->text() != Nombre(FXmin) || editA->text() != Nombre(FXmax);
    const std::optional<double> De = LitBornePanneau(editDe->text());
    const std::optional<double> A = LitBornePanneau(editA->text());
    Crochets(De, A);
    // The mark of a bound being typed is taken off, so Actualise may write the frame's bounds in
    // these boxes again.
    editDe->setModified(false);
    editA->setModified(false);
    // The model keeps an interval that reads; one that does not leaves the last one there.
    FVersModele = true;
    if (!FIntervalleSaisi)
        FModele.SetIntervalleEtude(std::nullopt);
    else if (De && A && IntervalleEtudeValide({*De, *A}))
        FModele.SetIntervalleEtude(TIntervalleEtude{*De, *A});
    FVersModele = false;
    // The study is redone even if the model did not change, for the boxes may hold a pair it
    // refused; CalculeEtude then empties the result if the bounds do not read or are not in order.
    FEtudeAJour = false;
    MetAJour();
}

QString TDockEtude::TexteBornePanneau(double Borne) const {
    return std::isinf(Borne) ? TexteBorne(Borne, FSeparateur) : Nombre(Borne);
}

// French brackets: an infinite end is open and turned outwards, a finite one closed. From -∞ to 3
// reads "Sur ]-∞ ; 3]". A bound that does not read is shown with the bracket of a finite one.
void TDockEtude::Crochets(std::optional<double> De, std::optional<double> A) {
    FOuvre->setText(De && std::isinf(*De) ? QStringLiteral("Sur ]") : QStringLiteral("Sur ["));
    FFerme->setText(A && std::isinf(*A) ? QStringLiteral("[") : QStringLiteral("]"));
}

void TDockEtude::ReelClick() {
    // Writes both infinities and goes through the same path as typing. They differ from the texts
    // of a finite frame, so the interval is stored as a chosen one and no longer follows the
    // frame.
    editDe->setText(TexteBorne(-HUGE_VAL, FSeparateur));
    editA->setText(TexteBorne(HUGE_VAL, FSeparateur));
    IntervalleModifie();
}

void TDockEtude::RepereClick() {
    editDe->setText(Nombre(FXmin));
    editA->setText(Nombre(FXmax));
    IntervalleModifie();
}

void TDockEtude::ValeursDuRepere() {
    double Pas = FModele.Repere().PasGradu;
    const double Etendue = FXmax - FXmin;
    // The step of the frame's graduations is used when it is a positive finite number. Writing the
    // test as a negation also catches a NaN, which compares false with everything.
    if (!(Pas > 0) || !std::isfinite(Pas) || !std::isfinite(Etendue)) {
        // An automatic step: 1, 2 or 5 times a power of ten, about a tenth of the frame.
        const double Brut = std::isfinite(Etendue) && Etendue > 0 ? Etendue / 10 : 1;
        const double Puissance = std::pow(10.0, std::floor(std::log10(Brut)));
        const double Rapport = Brut / Puissance;
        // For a frame 40 wide, a tenth is 4, its power of ten 1 and the ratio 4, which lies
        // between 3.5 and 7.5: the step is 5. For a width of 14 the ratio is 1.4 and the step 1.
        Pas = (Rapport < 1.5 ? 1 : Rapport < 3.5 ? 2 : Rapport < 7.5 ? 5 : 10) * Puissance;
    }
    // Starts at the first multiple of the step inside the frame: from -4.7 with a step of 0.5, the
    // quotient -9.4 rounds up to -9 and the table starts at -4.5.
    double Debut = std::ceil(FXmin / Pas) * Pas;
    if (!std::isfinite(Debut))
        Debut = FXmin;
    if (Debut == 0)
        Debut = 0; // never "-0"
    // Counts the multiples up to the right edge: from -4.5 to 4.7 by 0.5 is 18.4 steps, so 19
    // rows, the last at 4.5. The 1E-9 makes up for rounding, as 0.3 / 0.1 comes out just under 3
    // and would lose its last row.
    const double Lignes = std::floor((FXmax - Debut) / Pas + 1E-9) + 1;
    // Setting the number of rows would otherwise start a calculation from here and mark the
    // settings as typed by the user.
    const QSignalBlocker Bloque(spinLignes);
    editDebut->setText(Nombre(Debut));
    editPas->setText(Nombre(Pas));
    // The count is brought between 2 and 101 while still a double, so the conversion to int cannot
    // overflow; a count that is not finite gives 2.
    spinLignes->setValue(
        static_cast<int>(std::clamp(std::isfinite(Lignes) ? Lignes : 2.0, 2.0, 101.0)));
}

void TDockEtude::AppliqueClasse(bool Classe) {
    FClasse = Classe;
    // What the class reads from afar: the tabs' names, the values and the tables, half as large
    // again (at least the classroom size of the plane's labels); the controls keep their size.
    QFont Police = FPoliceNormale;
    if (Classe) {
        const int Normale = QFontMetrics(FPoliceNormale).height();
        // Computed from the normal font, not the current one, so switching back and forth does not
        // add up. A normal height of 16 gives 24 pixels; a height of 10 gives 15, raised to 18.
        Police.setPixelSize(std::max(TailleTexteClasse, Normale * 3 / 2));
    }
    Onglets->tabBar()->setFont(Police);
    for (QTableWidget* Table : {tableValeurs, tablePoints, tablePentes}) {
        Table->setFont(Police);
        Table->horizontalHeader()->setFont(Police);
        // The row height does not follow the font by itself, so it is set from the text's height
        // plus 10 pixels of space.
        Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(Police).height() + 10);
    }
    for (QWidget* Valeur : std::initializer_list<QWidget*>{
             editDerivee, FNomDerivee, lblRemarques, lblRemarquesTableaux, lblPente, lblDeriveeM})
        Valeur->setFont(Police);
    vueTableaux->SetPolice(Classe ? PoliceTableauxClasse() : PoliceTableaux(),
                           Classe ? TaillePoliceTableauxClasseMin : TaillePoliceTableauxMin);
    // The tab bar's names have a new width, on which the hint of TOnglets depends, so the layouts
    // are asked to measure again.
    Onglets->updateGeometry();
    updateGeometry();
}

void TDockEtude::LatexClick() {
    QApplication::clipboard()->setText(FResultat.Latex);
}

bool TDockEtude::ExporteTableauxPng(const QString& Chemin, QString* Raison) const {
    return EcritFichierPanneau(Chemin, OctetsTableauxPng(FResultat.Tableaux, FDpiTableaux), Raison);
}

bool TDockEtude::ExporteTableauxSvg(const QString& Chemin, QString* Raison) const {
    return EcritFichierPanneau(Chemin, OctetsTableauxSvg(FResultat.Tableaux), Raison);
}

void TDockEtude::PngClick() {
    const QString Chemin = CheminAvecExtension(
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les tableaux"),
                                     QStringLiteral("tableaux.png"),
                                     QStringLiteral("Images PNG (*.png)")),
        QStringLiteral(".png"));
    if (!Chemin.isEmpty())
        ExporteTableauxPngAvecMessage(Chemin);
}

void TDockEtude::SvgClick() {
    const QString Chemin = CheminAvecExtension(
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les tableaux"),
                                     QStringLiteral("tableaux.svg"),
                                     QStringLiteral("Images SVG (*.svg)")),
        QStringLiteral(".svg"));
    if (!Chemin.isEmpty())
        ExporteTableauxSvgAvecMessage(Chemin);
}

void TDockEtude::SetH(double H) {
    FH = H;
    // FH is already set and the flag is up when the model notifies, so Notifie leaves the box and
    // the clock alone. H must not be zero, because the secant's slope divides by it.
    FVersModele = true;
    FModele.SetH(H);
    FVersModele = false;
    editH->setText(DepuisCp1252(FormatFloat(FormatH, FH, FSeparateur)));
    editH->setCursorPosition(0); // its beginning in view, whatever its length
    CalculeSecante();
}

void TDockEtude::HVersZero() {
    // h halves in steps a student can follow, the slope shown at each, down to below 1E-6
    // (twenty steps, six seconds from h = 1).
    FHorlogeH->Arrete();
    // Already below the limit: the clock is stopped and h left as it is. The absolute value lets a
    // negative h tend to 0 from its own side, as halving keeps the sign.
    if (std::fabs(FH) < HMinimal)
        return;
    FHorlogeH->Demarre(IntervalleHVersZeroMs, [this] {
        // Each tick goes through SetH, so the model, the box, the slope and the drawn secant move
        // together. The test follows the change, hence the last h shown is the first one under the
        // limit.
        SetH(FH / 2);
        if (std::fabs(FH) < HMinimal)
            FHorlogeH->Arrete();
    });
}

void TDockEtude::SetHorlogeH(std::unique_ptr<THorloge> Horloge) {
    // The old clock is stopped before it is let go, so no tick of it comes later. The new one must
    // not be null, since the other methods call it without a test.
    FHorlogeH->Arrete();
    FHorlogeH = std::move(Horloge);
}

void TDockEtude::CalculeSecante() {
    std::optional<double> yM, yN;
    if (FFonction) {
        // Either value may be missing, outside the domain for instance. The slope then reads
        // "indéfinie" and the secant sent keeps its default state.
        yM = FFonction->Valeur(FxM);
        yN = FFonction->Valeur(FxM + FH);
    }
    TSecanteMN Secante;
    if (yM && yN) {
        // The slope is the difference of the ordinates over h. For x² at xM = 1 with h = 0.5, N is
        // at (1.5 ; 2.25) and the slope is 1.25 / 0.5 = 2.5.
        Secante = {true, FxM, *yM, FxM + FH, *yN, (*yN - *yM) / FH};
        lblPente->setText(QStringLiteral("Pente de (MN)\u202F: ") + Nombre(Secante.Pente));
    } else {
        lblPente->setText(QStringLiteral("Pente de (MN)\u202F: indéfinie"));
    }

    // What the slopes tend to, for the student to compare.
    QString Derivee = QString(QChar(FNom)) + QStringLiteral("'(xM) = ");
    if (FFonction)
        Derivee += DepuisCp1252(
            MotsNombreDerive(NombreDerive(FFonction->Etudiee(), FxM), [this](double Valeur) {
                return FormatFloat(FormatValeur, Valeur, FSeparateur);
            }));
    lblDeriveeM->setText(EspacesFines(Derivee));

    // The list starts from 1 whatever the current h is, so it changes with the function and with
    // xM but not while h is halved.
    const std::vector<TSecante> Pentes =
        FFonction ? Secantes(Numerique(FFonction->Etudiee()), FxM, 1, NombrePentes)
                  : std::vector<TSecante>();
    tablePentes->setRowCount(static_cast<int>(Pentes.size()));
    for (std::size_t L = 0; L < Pentes.size(); ++L)
        PlaceLigne(tablePentes, static_cast<int>(L),
                   {DepuisCp1252(FormatFloat(FormatH, Pentes[L].H, FSeparateur)),
                    Pentes[L].Pente ? Nombre(*Pentes[L].Pente) : QStringLiteral("indéfinie")});
    // The secant is drawn where M is: on the function studied, when xM is read.
    Secante.Visible =
        Secante.Visible && FModele.XmLu() && FModele.FonctionM().Id == FModele.Etudiee().Id;
    // Sent even when the secant is not visible, so that the plane takes off the one it was
    // showing. The labels and the list above are filled in either case.
    if (Onglets->currentIndex() == OngletSecante && FVisible)
        emit SecanteChangee(Secante);
}

QList<QWidget*> TDockEtude::OrdreTabulation() const {
    QList<QWidget*> Ordre = FListe->OrdreTabulation();
    Ordre << choixEtudiee << Onglets->tabBar();
    // Lists the controls of the current tab between those common to the four. A control added to a
    // tab has to be added here as well, or Tab will pass it by when the panel floats.
    switch (Onglets->currentIndex()) {
    case OngletValeurs:
        Ordre << editDebut << editPas << spinLignes << tableValeurs << boutonCopier << boutonCsv;
        break;
    case OngletPoints:
        Ordre << tablePoints;
        break;
    case OngletTableaux:
        Ordre << editDe << editA << boutonReel << boutonRepere << choixPositionA << choixPositionB
              << editDerivee << FDefilementTableaux << boutonLatex << boutonPng << boutonSvg;
        break;
    case OngletSecante:
        Ordre << editH << boutonDemiH << boutonHVersZero << tablePentes;
        break;
    default:
        break;
    }
    Ordre << FParametres->OrdreTabulation();
    return Ordre;
}

bool TDockEtude::focusNextPrevChild(bool Suivant) {
    // Docked, Tab keeps the behaviour of the base class; floating, the panel goes round its own
    // list.
    if (!isFloating())
        return QDockWidget::focusNextPrevChild(Suivant);
    return FocusSuivant(OrdreTabulation(), Suivant);
}

bool TDockEtude::eventFilter(QObject* Objet, QEvent* Evenement) {
    if (Evenement->type() == QEvent::KeyPress && (Objet == tableValeurs || Objet == tablePoints)) {
        const auto* Touche = static_cast<QKeyEvent*>(Evenement);
        const bool Choisit = Touche->key() == Qt::Key_Return || Touche->key() == Qt::Key_Enter ||
                             Touche->key() == Qt::Key_Space;
        // This is -1 when no row is current, and the key then goes on to the base class. The cast
        // holds because the object has just been found to be one of the two tables.
        const int Ligne = static_cast<QTableWidget*>(Objet)->currentRow();
        if (Choisit && Touche->modifiers() == Qt::NoModifier && Ligne >= 0) {
            if (Objet == tableValeurs) {
                if (const QTableWidgetItem* Item = tableValeurs->item(Ligne, 0))
                    emit DemandePointM(Item->data(Qt::UserRole).toDouble());
            } else if (Ligne < static_cast<int>(FResultat.Points.size())) {
                emit DemandePointM(FResultat.Points[Ligne].x);
            }
            // The key is consumed, so the table does not act on it a second time.
            return true;
        }
    }
    return QDockWidget::eventFilter(Objet, Evenement);
}

void TDockEtude::keyPressEvent(QKeyEvent* Evenement) {
    // Docked, the window's own F1 answers first; floating, the panel is a window of its own.
    if (Evenement->key() == Qt::Key_F1 && Evenement->modifiers() == Qt::NoModifier) {
        // The control that has the focus can have a help page of its own; a context of 0 means
        // that none was found, and the panel's page is opened.
        const int Contexte = ContexteAide(focusWidget() != nullptr ? focusWidget() : this);
        AideContexte(Contexte != 0 ? Contexte : ContexteAideEtude);
        return;
    }
    QDockWidget::keyPressEvent(Evenement);
}

void TDockEtude::showEvent(QShowEvent* Evenement) {
    QDockWidget::showEvent(Evenement);
    // Raised before the calls below: CalculeEtude is put off and no marks are sent while it is
    // down. Actualise catches up with the model, then OngletChange sends the marks again.
    FVisible = true;
    Actualise();
    OngletChange();
}

void TDockEtude::hideEvent(QHideEvent* Evenement) {
    QDockWidget::hideEvent(Evenement);
    // Lowered before OngletChange, which then stops the clock and sends an empty list, so a hidden
    // panel leaves no marks on the plane.
    FVisible = false;
    OngletChange();
}

TVueTableaux::TVueTableaux(QWidget* Parent) : QWidget(Parent), FPolice(PoliceTableaux()) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // An empty list still goes through the measuring, which gives the view a first size before any
    // study.
    SetTableaux({});
}

void TVueTableaux::SetTableaux(std::vector<TGrilleTableau> Grilles) {
    FGrilles = std::move(Grilles);
    Redimensionne();
}

void TVueTableaux::SetPolice(const QFont& Police, int TailleMin) {
    FPolice = Police;
    FTailleMin = TailleMin;
    Redimensionne();
}

void TVueTableaux::AjusteA(int Largeur) {
    // The area calls this at each of its resizes. Doing nothing at an unchanged width avoids
    // measuring again for a change of height.
    if (Largeur == FLargeur)
        return;
    FLargeur = Largeur;
    Redimensionne();
}

void TVueTableaux::Redimensionne() {
    const QSizeF Naturelle = TailleTableaux(FGrilles, FPolice);
    // The smallest scale at which the text is still FTailleMin pixels high, and no more than 1. A
    // font sized in points reports a pixel size of -1; it is taken as 1, which avoids dividing by
    // a negative number.
    const double Minimum =
        std::min(1.0, static_cast<double>(FTailleMin) / std::max(1, FPolice.pixelSize()));
    // Shrinks to the room but not below the readable size. With tables 900 wide, room for 600 and
    // a limit of 10 pixels for a font of 14, the scale is 0.714 and not 0.667: the drawing is 643
    // wide and scrolls.
    FEchelle = FLargeur > 0 && Naturelle.width() > FLargeur
                   ? std::max(Minimum, FLargeur / Naturelle.width())
                   : 1.0;
    // Measured once: the layouts above ask for the hint again and again. The view grows at once
    // and shrinks only by a step or more, so that its scroll bars stay as they are while the
    // values in the tables change a little; never wider than the room it was fitted to.
    const QSizeF Mise = Naturelle * FEchelle;
    const QSize Taille(EntierBorne<int>(std::ceil(Mise.width())),
                       EntierBorne<int>(std::ceil(Mise.height())));
    const auto Garde = [](int Avant, int Longueur) {
        // Rounds up to a multiple of 32. From 320, a length of 270 gives 288, less than two steps
        // smaller, so 320 is kept; 250 gives 256, two steps down, and is taken; 330 gives 352 and
        // is taken at once.
        const int Arrondie = (Longueur + PasTaille - 1) / PasTaille * PasTaille;
        return Arrondie > Avant || Arrondie + 2 * PasTaille <= Avant ? Arrondie : Avant;
    };
    const QSize Plancher = Taille.expandedTo({200, 100});
    int Largeur = Garde(FTaille.width(), Plancher.width());
    // If the drawing fits, rounding must not push it past the room and bring in a scroll bar: 300
    // rounds to 320, but in a room of 310 the view is 310 wide. A drawing wider than the room is
    // left so, and scrolls.
    if (FLargeur > 0 && Plancher.width() <= FLargeur)
        Largeur = std::min(Largeur, FLargeur);
    FTaille = QSize(Largeur, Garde(FTaille.height(), Plancher.height()));
    resize(sizeHint());
    // Asked for even if the size is unchanged, since the tables or the font may be new.
    update();
}

QSize TVueTableaux::sizeHint() const {
    return FTaille;
}

void TVueTableaux::paintEvent(QPaintEvent*) {
    QPainter Peintre(this);
    // The whole view is painted white before the scale applies, margins left by the rounding
    // included. The tables are then drawn in their natural coordinates, at the scale for which
    // Redimensionne sized the view.
    Peintre.fillRect(rect(), Qt::white);
    Peintre.scale(FEchelle, FEchelle);
    DessineTableaux(Peintre, FGrilles, FPolice);
}
