#pragma once
// Modal message boxes of the program: the plain box (text, one OK button, no icon, captioned with
// the program file's name) and the warning box. Tests install an interceptor to read what would
// have been shown without anyone closing a dialog.

#include <QString>

#include <functional>

enum class TGenreMessage { MessageSimple, MessageAvertissement };

struct TMessageAffiche {
    TGenreMessage Genre;
    QString Titre;
    QString Texte;
};

using TIntercepteurMessages = std::function<void(const TMessageAffiche&)>;

// Replaces the dialogs by a call of Intercepteur (an empty function restores the dialogs).
void DefinitIntercepteurMessages(TIntercepteurMessages Intercepteur);

// Plain box: Texte, one "&OK" button, no icon, the program file's name as caption.
void ShowMessage(const QString& Texte);

// Warning box: caption "Avertissement", the warning icon, one button "&OK".
void MessageAvertissement(const QString& Texte);
