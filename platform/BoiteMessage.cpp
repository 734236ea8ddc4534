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

} // namespace

void DefinitIntercepteurMessages(TIntercepteurMessages intercepteur) {
    Intercepteur() = std::move(intercepteur);
}

void ShowMessage(const QString& texte) {
    Affiche({TGenreMessage::MessageSimple, NomProgramme(), texte}, QMessageBox::NoIcon,
            QStringLiteral("&OK"));
}

void MessageAvertissement(const QString& texte) {
    Affiche({TGenreMessage::MessageAvertissement, QStringLiteral("Avertissement"), texte},
            QMessageBox::Warning, QStringLiteral("&OK"));
}
