/*
 * Shows modal message boxes and reports the button chosen, or passes the message to an installed
 * function and opens no dialog. Three replaceable functions live in static variables: the
 * interceptor decides which way is taken, and the two answer functions are consulted only while it
 * is set. Each message is first packed into a TMessageAffiche, so both ways carry the same caption
 * and text. The dialogs run their own event loop, so a call returns only once the box is closed.
 */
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

// The extension is kept, and the fixed name serves when Qt gives no path.
QString NomProgramme() {
    const QString chemin = QCoreApplication::applicationFilePath();
    return chemin.isEmpty() ? QStringLiteral("kormalix") : QFileInfo(chemin).fileName();
}

void Affiche(const TMessageAffiche& message, QMessageBox::Icon icone, const QString& bouton) {
    if (Intercepteur()) {
        Intercepteur()(message);
        return;
    }
    // Starting with NoButton leaves room for a button with the program's own text; being the only
    // one, it also answers Escape.
    QMessageBox boite(icone, message.Titre, message.Texte, QMessageBox::NoButton);
    boite.addButton(bouton, QMessageBox::AcceptRole);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
}

TReponseMessages& Reponse() {
    static TReponseMessages reponse;
    return reponse;
}

TReponseQuestions& ReponseQuestions() {
    static TReponseQuestions reponse;
    return reponse;
}

} // namespace

void DefinitReponseQuestions(TReponseQuestions reponse) {
    ReponseQuestions() = std::move(reponse);
}

int MessageQuestion(const QString& texte, const QStringList& boutons) {
    const TMessageAffiche message{
        TGenreMessage::MessageQuestion, QStringLiteral("Kormalix"), texte, {}, boutons};
    // The index that stands for dismissal, -1 when boutons is empty.
    const int dernier = static_cast<int>(boutons.size()) - 1;
    if (Intercepteur()) {
        // The interceptor sees the question before the answer is asked for, and the answer
        // function's index is returned as it is.
        Intercepteur()(message);
        return ReponseQuestions() ? ReponseQuestions()(message) : dernier;
    }
    QMessageBox boite(QMessageBox::Question, message.Titre, message.Texte, QMessageBox::NoButton);
    QList<QPushButton*> poussoirs;
    for (qsizetype i = 0; i < boutons.size(); ++i) {
        // Three answers get Accept, Destructive and Reject; a single one gets Accept, as i == 0 is
        // tested first. The platform may order buttons by role, so the result comes from the place
        // in poussoirs, not on the screen.
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : i == boutons.size() - 1
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::DestructiveRole;
        poussoirs << boite.addButton(boutons[i], role);
    }
    if (!poussoirs.isEmpty()) {
        boite.setDefaultButton(poussoirs.front());
        boite.setEscapeButton(poussoirs.back());
    }
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
    // indexOf gives -1 when the clicked button is none of these, which counts as dismissal.
    const qsizetype choisi = poussoirs.indexOf(qobject_cast<QPushButton*>(boite.clickedButton()));
    return choisi >= 0 ? static_cast<int>(choisi) : dernier;
}

void DefinitReponseMessages(TReponseMessages reponse) {
    Reponse() = std::move(reponse);
}

bool MessageAvertissementChoix(const QString& texte, const QString& choix) {
    const TMessageAffiche message{TGenreMessage::MessageAvertissement,
                                  QStringLiteral("Avertissement"), texte, choix};
    if (Intercepteur()) {
        Intercepteur()(message);
        // Without an answer function the result is false, as if OK had been pressed.
        return Reponse() && Reponse()(message);
    }
    QMessageBox boite(QMessageBox::Warning, message.Titre, message.Texte, QMessageBox::NoButton);
    // OK carries the reject role because it declines the choice offered by the second button. The
    // result compares the clicked button itself, since exec's value is not meaningful for custom
    // buttons.
    QPushButton* ok = boite.addButton(QStringLiteral("&OK"), QMessageBox::RejectRole);
    QPushButton* second = boite.addButton(choix, QMessageBox::AcceptRole);
    // Enter and Escape keep their meaning of the one-button box: close it.
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
    return boite.clickedButton() == second;
}

// Assigning an empty function makes the tests of Intercepteur() false, which brings the dialogs
// back.
void DefinitIntercepteurMessages(TIntercepteurMessages intercepteur) {
    Intercepteur() = std::move(intercepteur);
}

void ShowMessage(const QString& texte) {
    Affiche({TGenreMessage::MessageSimple, NomProgramme(), texte, {}}, QMessageBox::NoIcon,
            QStringLiteral("&OK"));
}

// An interceptor sees the same kind and caption here as for MessageAvertissementChoix; the empty
// Choix is what tells them apart.
void MessageAvertissement(const QString& texte) {
    Affiche({TGenreMessage::MessageAvertissement, QStringLiteral("Avertissement"), texte, {}},
            QMessageBox::Warning, QStringLiteral("&OK"));
}
