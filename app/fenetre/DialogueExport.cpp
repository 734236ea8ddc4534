/*
 * Builds the export form from given options and turns its widgets back into options when asked.
 * The dialog itself exports nothing: accepting it only closes it, and the caller then reads
 * Options and Format. The two combo boxes carry their enum by position, so the order of their
 * items is part of the conversion both ways. MetAJour keeps the enabled fields in step with the
 * format and with the choice between pixels and scale.
 */
#include "app/fenetre/DialogueExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr double EchelleMin = 0.1; // cm per unit
constexpr double EchelleMax = 50.0;

// The range is set before the value, since a spin box clamps what it is given: a scale of 80 shows
// as 50. With two decimals, 0.126 becomes 0.13, and that rounded value is what Options reads back.
QDoubleSpinBox* CaseEchelle(QWidget* Parent, double Valeur) {
    auto* c = new QDoubleSpinBox(Parent);
    c->setRange(EchelleMin, EchelleMax);
    c->setDecimals(2);
    c->setSingleStep(0.5);
    c->setSuffix(QStringLiteral(" cm"));
    c->setValue(Valeur);
    return c;
}

} // namespace

const char* ExtensionFormat(TFormatExport Format) {
    switch (Format) {
    case TFormatExport::Svg:
        return "svg";
    case TFormatExport::Pdf:
        return "pdf";
    case TFormatExport::Png:
        break;
    }
    // Png leaves the switch to end here, as would a value outside the enumerators.
    return "png";
}

std::optional<TFormatExport> FormatDuChemin(const QString& Chemin) {
    // Only what follows the last dot counts: "courbe.v2.SVG" gives "svg", and a name without a dot
    // gives an empty suffix, which matches no format.
    const QString extension = QFileInfo(Chemin).suffix().toLower();
    for (const TFormatExport format :
         {TFormatExport::Png, TFormatExport::Svg, TFormatExport::Pdf}) {
        if (extension == QLatin1String(ExtensionFormat(format))) {
            return format;
        }
    }
    return std::nullopt;
}

TDialogueExport::TDialogueExport(const TOptionsImage& Options, TFormatExport Format,
                                 QWidget* Parent)
    : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Exporter l\u2019image"));
    auto* formulaire = new QFormLayout;

    FFormat = new QComboBox(this);
    // These items must stay in the order of TFormatExport (Png 0, Svg 1, Pdf 2): the index is cast
    // to the enum and back without a table.
    FFormat->addItem(QStringLiteral("PNG (image en pixels)"));
    FFormat->addItem(QStringLiteral("SVG (dessin vectoriel)"));
    FFormat->addItem(QStringLiteral("PDF (document)"));
    FFormat->setCurrentIndex(static_cast<int>(Format));
    formulaire->addRow(QStringLiteral("&Format\u202F:"), FFormat);

    FStyle = new QComboBox(this);
    // The index of an item is cast to TStyleImage in Options, so this list must follow the values
    // of the enum. The tooltip below is attached by position too, to item 2, which is Fiche.
    for (const TStyleImage style : {TStyleImage::Ecran, TStyleImage::Classe, TStyleImage::Fiche}) {
        FStyle->addItem(LibelleStyle(style));
    }
    FStyle->setItemData(
        2,
        QStringLiteral("Fond blanc, axes noirs, courbes de 0,5 mm dans leurs "
                       "pointill\u00E9s\u202F: pour une impression en noir et blanc"),
        Qt::ToolTipRole);
    FStyle->setCurrentIndex(static_cast<int>(Options.Style));
    formulaire->addRow(QStringLiteral("&Style\u202F:"), FStyle);

    FPixels = new QRadioButton(QStringLiteral("&Pixels\u202F:"), this);
    FLargeur = new QSpinBox(this);
    // Range first: a new QSpinBox stops at 99, so a width of 800 set before this line would be cut
    // to 99.
    FLargeur->setRange(1, TailleImageMax);
    FLargeur->setValue(Options.Pixels.width());
    FLargeur->setAccessibleName(QStringLiteral("Largeur en pixels"));
    FHauteur = new QSpinBox(this);
    FHauteur->setRange(1, TailleImageMax);
    FHauteur->setValue(Options.Pixels.height());
    FHauteur->setAccessibleName(QStringLiteral("Hauteur en pixels"));
    auto* lignePixels = new QHBoxLayout;
    lignePixels->addWidget(FLargeur);
    lignePixels->addWidget(new QLabel(QStringLiteral("\u00D7"), this));
    lignePixels->addWidget(FHauteur);
    lignePixels->addStretch();
    formulaire->addRow(FPixels, lignePixels);

    FEchelle =
        new QRadioButton(QStringLiteral("\u00C0 l\u2019\u00E9&chelle\u202F: 1 unit\u00E9 ="), this);
    // Without a scale in the options the box starts at 1 cm per unit, ready for when the user
    // switches to the scale.
    FEchelleX = CaseEchelle(this, Options.EchelleX.value_or(1.0));
    FEchelleX->setPrefix(QStringLiteral("x\u202F: "));
    FEchelleX->setAccessibleName(QStringLiteral("Centim\u00E8tres par unit\u00E9 en x"));
    FEchelleY = CaseEchelle(this, Options.EchelleY.value_or(1.0));
    FEchelleY->setPrefix(QStringLiteral("y\u202F: "));
    FEchelleY->setAccessibleName(QStringLiteral("Centim\u00E8tres par unit\u00E9 en y"));
    auto* ligneEchelle = new QHBoxLayout;
    ligneEchelle->addWidget(FEchelleX);
    ligneEchelle->addWidget(FEchelleY);
    ligneEchelle->addStretch();
    formulaire->addRow(FEchelle, ligneEchelle);
    (Options.AEchelle() ? FEchelle : FPixels)->setChecked(true);

    FDpi = new QSpinBox(this);
    FDpi->setRange(static_cast<int>(DpiMin), static_cast<int>(DpiMax));
    FDpi->setSuffix(QStringLiteral(" ppp"));
    // The box holds whole numbers: a resolution of 299.7 is cut to 299.
    FDpi->setValue(static_cast<int>(Options.Dpi));
    FLibelleDpi = new QLabel(QStringLiteral("&R\u00E9solution\u202F:"), this);
    // A label passed to addRow as a widget gets no buddy by itself; without this line its Alt
    // shortcut would not reach the box.
    FLibelleDpi->setBuddy(FDpi);
    formulaire->addRow(FLibelleDpi, FDpi);

    FLegende = new QCheckBox(QStringLiteral("&L\u00E9gende sous le rep\u00E8re (formules, xM, "
                                            "f(xM), f\u2019(xM), tangente)"),
                             this);
    FLegende->setChecked(Options.Legende);
    formulaire->addRow(FLegende);
    FGrille = new QCheckBox(QStringLiteral("&Grille"), this);
    FGrille->setChecked(Options.Grille);
    formulaire->addRow(FGrille);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Exporter\u2026"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(formulaire);
    tout->addWidget(boutons);

    connect(FFormat, &QComboBox::currentIndexChanged, this, &TDialogueExport::MetAJour);
    // The two radio buttons share the dialog as parent, so checking one unchecks the other, and
    // the signal of FPixels alone reports both directions.
    connect(FPixels, &QRadioButton::toggled, this, &TDialogueExport::MetAJour);
    // The initial choices were made before the connections, so the enabled state has to be
    // computed once by hand.
    MetAJour();
}

// Disabling a field keeps its value: going from pixels to scale and back finds the typed size
// again.
void TDialogueExport::MetAJour() {
    const bool png = Format() == TFormatExport::Png;
    const bool echelle = FEchelle->isChecked();
    FLargeur->setEnabled(!echelle);
    FHauteur->setEnabled(!echelle);
    FEchelleX->setEnabled(echelle);
    FEchelleY->setEnabled(echelle);
    // A vector file has no pixels: its resolution is the PNG's only.
    FDpi->setEnabled(png);
    FLibelleDpi->setEnabled(png);
}

TOptionsImage TDialogueExport::Options() const {
    TOptionsImage o;
    o.Style = static_cast<TStyleImage>(FStyle->currentIndex());
    o.Pixels = QSize(FLargeur->value(), FHauteur->value());
    o.Dpi = FDpi->value();
    // The pixel size and the resolution are filled in whatever the mode; the scales are set only
    // when the scale is chosen, and that is what tells the two modes apart for the reader of the
    // options.
    if (FEchelle->isChecked()) {
        o.EchelleX = FEchelleX->value();
        o.EchelleY = FEchelleY->value();
    }
    o.Legende = FLegende->isChecked();
    o.Grille = FGrille->isChecked();
    return o;
}

TFormatExport TDialogueExport::Format() const {
    return static_cast<TFormatExport>(FFormat->currentIndex());
}
