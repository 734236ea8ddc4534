// Kormalix: plots a function typed by the user, with a point M and its tangent.

#include "app/fenetre/Main.h"
#include "app/fenetre/Demarrage.h"
#include "app/fenetre/DockEtude.h"
#include "app/ligne/LigneCommande.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    // The worksheet of the command line draws the study's tables as the panel does.
    if (const std::optional<int> code = ExecuteLigneDeCommande(argc, argv, TableauxFiche)) {
        return *code;
    }
    if (const std::optional<std::string> message = AbsenceAffichage(argc, argv)) {
        std::cerr << *message << '\n';
        return 1;
    }
    QApplication application(argc, argv);
    PrepareApplication(application);
    TFormMain FormMain;
    FormMain.show();
    if (const std::optional<QString> fichier = FichierDeLaFenetre(application.arguments())) {
        FormMain.OuvreSeance(*fichier);
    }
    return application.exec();
}
