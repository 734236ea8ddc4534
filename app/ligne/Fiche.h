#pragma once
// The worksheet of the command line (--fiche F.pdf): the session of --image's options (or of
// --ouvre) on one A4 page, with the study's tables as the panel draws them.

#include "app/dessin/Fiche.h"
#include "app/ligne/RenduImage.h"

#include <iosfwd>
#include <optional>

struct TDemandeFicheLigne {
    TDemandeImage Image;      // the session, the style, the scale and the grid; Fichier is the PDF
    std::optional<double> De; // the tables' interval; empty: the panel's
    std::optional<double> A;
};

// Writes the page through the safe writer and returns the exit status: 0; 1 for a path that is
// not a .pdf, bounds not in order, a session or a frame that cannot be taken, or a file that
// cannot be written (its French reason on Erreurs, nothing written); 2 for a formula that does
// not compile. Tableaux is the panel's translation of a study. Needs a QApplication.
int ExporteFiche(const TDemandeFicheLigne& Demande, const TCalculTableauxFiche& Tableaux,
                 std::ostream& Erreurs);
