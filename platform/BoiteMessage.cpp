#include "platform/BoiteMessage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

TIntercepteurMessages& Intercepteur() {
    static TIntercepteurMessages intercepteur;
    return intercepteur;
}

QString NomProgramme() {
    const QString chemin = QCoreApplication::applicationFilePath();
    return chemin.isEmpty() ? QStringLiteral("kormalix") : QFileInfo(chemin).fileName();
}

void Affiche(const TMessageAffiche& message, QMessageBox::Icon icone, const QString& bouton) {
    if (Intercepteur()) {
        Intercepteur()(message);
        return;
    }
    QMessageBox boite(icone, message.Titre, message.Texte, QMessageBox::NoButton);
    boite.addButton(bouton, QMessageBox::AcceptRole);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
}

TReponseMessages& Reponse() {
    static TReponseMessages reponse;
    return reponse;
}

} // namespace

void DefinitReponseMessages(TReponseMessages reponse) {
    Reponse() = std::move(reponse);
}

bool MessageAvertissementChoix(const QString& texte, const QString& choix) {
    const TMessageAffiche message{TGenreMessage::MessageAvertissement,
                                  QStringLiteral("Avertissement"), texte, choix};
    if (Intercepteur()) {
        Intercepteur()(message);
        return Reponse() && Reponse()(message);
    }
    QMessageBox boite(QMessageBox::Warning, message.Titre, message.Texte, QMessageBox::NoButton);
    QPushButton* ok = boite.addButton(QStringLiteral("&OK"), QMessageBox::RejectRole);
    QPushButton* second = boite.addButton(choix, QMessageBox::AcceptRole);
    // Enter and Escape keep their meaning of the one-button box: close it.
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
    return boite.clickedButton() == second;
}

void DefinitIntercepteurMessages(TIntercepteurMessages intercepteur) {
    Intercepteur() = std::move(intercepteur);
}

void ShowMessage(const QString& texte) {
    Affiche({TGenreMessage::MessageSimple, NomProgramme(), texte, {}}, QMessageBox::NoIcon,
            QStringLiteral("&OK"));
}

void MessageAvertissement(const QString& texte) {
    Affiche({TGenreMessage::MessageAvertissement, QStringLiteral("Avertissement"), texte, {}},
            QMessageBox::Warning, QStringLiteral("&OK"));
}
