#pragma once
// Modal message boxes of the program: the plain box (text, one OK button, no icon, captioned with
// the program file's name), the warning box and the question with several answers. Tests install
// an interceptor to read what would have been shown without anyone closing a dialog.

#include <QString>
#include <QStringList>

#include <functional>

enum class TGenreMessage { MessageSimple, MessageAvertissement, MessageQuestion };

struct TMessageAffiche {
    TGenreMessage Genre;
    QString Titre;
    QString Texte;
    QString Choix = {};       // the second button's text, empty when the box has none
    QStringList Boutons = {}; // a question's answers, in their order
};

using TIntercepteurMessages = std::function<void(const TMessageAffiche&)>;

// Replaces the dialogs by a call of Intercepteur (an empty function restores the dialogs).
void DefinitIntercepteurMessages(TIntercepteurMessages Intercepteur);

// Plain box: Texte, one "&OK" button, no icon, the program file's name as caption.
void ShowMessage(const QString& Texte);

// Warning box: caption "Avertissement", the warning icon, one button "&OK".
void MessageAvertissement(const QString& Texte);

// Answers a box with a second button in the tests' place: true for that button.
using TReponseMessages = std::function<bool(const TMessageAffiche&)>;
// Replaces the user's answer while an interceptor is installed (no function: "&OK").
void DefinitReponseMessages(TReponseMessages Reponse);

// Warning box with "&OK" and a second button Choix; true when Choix was pressed.
bool MessageAvertissementChoix(const QString& Texte, const QString& Choix);

// Question box: caption "Kormalix", the question icon, the answers Boutons in their order (the
// first is the default, the last answers Escape); the index of the one pressed.
int MessageQuestion(const QString& Texte, const QStringList& Boutons);
// Answers the questions in the tests' place while an interceptor is installed (no function: the
// last answer, as Escape gives).
using TReponseQuestions = std::function<int(const TMessageAffiche&)>;
void DefinitReponseQuestions(TReponseQuestions Reponse);
