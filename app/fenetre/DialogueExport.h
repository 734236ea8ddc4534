#pragma once
// Fichier › Exporter l'image… : the picture's format (PNG, SVG, PDF), style, size in pixels (with
// a resolution for PNG) or scale in centimetres per unit on each axis, caption and grid. The file
// name is asked afterwards; the extension typed there wins over the format chosen here.

#include "app/dessin/OptionsImage.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

enum class TFormatExport : std::uint8_t { Png, Svg, Pdf };

// "png", "svg", "pdf"; and the format of a path's extension (any case), nothing for another one
// or none.
const char* ExtensionFormat(TFormatExport Format);
std::optional<TFormatExport> FormatDuChemin(const QString& Chemin);

class TDialogueExport : public QDialog {
    Q_OBJECT

public:
    TDialogueExport(const TOptionsImage& Options, TFormatExport Format, QWidget* Parent = nullptr);

    TOptionsImage Options() const;
    TFormatExport Format() const;

    QComboBox* comboFormat() const { return FFormat; }
    QComboBox* comboStyle() const { return FStyle; }
    QRadioButton* radioPixels() const { return FPixels; }
    QRadioButton* radioEchelle() const { return FEchelle; }
    QSpinBox* spinLargeur() const { return FLargeur; }
    QSpinBox* spinHauteur() const { return FHauteur; }
    QSpinBox* spinDpi() const { return FDpi; }
    QDoubleSpinBox* spinEchelleX() const { return FEchelleX; }
    QDoubleSpinBox* spinEchelleY() const { return FEchelleY; }
    QCheckBox* cbLegende() const { return FLegende; }
    QCheckBox* cbGrille() const { return FGrille; }

private:
    void MetAJour();

    QComboBox* FFormat = nullptr;
    QComboBox* FStyle = nullptr;
    QRadioButton* FPixels = nullptr;
    QRadioButton* FEchelle = nullptr;
    QSpinBox* FLargeur = nullptr;
    QSpinBox* FHauteur = nullptr;
    QSpinBox* FDpi = nullptr;
    QLabel* FLibelleDpi = nullptr;
    QDoubleSpinBox* FEchelleX = nullptr;
    QDoubleSpinBox* FEchelleY = nullptr;
    QCheckBox* FLegende = nullptr;
    QCheckBox* FGrille = nullptr;
};
