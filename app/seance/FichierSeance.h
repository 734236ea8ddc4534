#pragma once
// Session files (.kormalix): a whole session (app/modele/Seance.h) as UTF-8 JSON that a person can
// read and mend, described in docs/SEANCE.md. The text begins
// {"format": "kormalix-seance", "version": 1, then holds the functions, the parameters, the frame,
// the frame last confirmed, M, the look and the study panel, in that order.
//
// Reading is strict: a text that is not JSON (parsed by QJsonDocument), another format, a later
// version, a key missing, unknown or of the wrong type, a value out of the ranges of
// app/modele/Seance.h, bytes that are not UTF-8, a file over TailleSeanceMax or that cannot be
// read give a French message naming the file, and no session. A formula that does not compile is
// not an error of the file: it is the model's to report on that function.
//
// Numbers are JSON numbers; an infinite value is written "-inf" or "+inf" (the ranges decide
// where one is allowed).

#include "app/modele/Seance.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char FormatSeance[] = "kormalix-seance";
inline constexpr int VersionSeance = 1;
inline constexpr std::size_t TailleSeanceMax = 1 << 20; // 1 Mo
inline constexpr char ExtensionSeance[] = ".kormalix";

// The text of a session file.
std::string TexteSeance(const TSeance& Seance);

struct TLectureSeance {
    std::optional<TSeance> Seance;
    QString Erreur; // French, one sentence naming the file; empty when Seance is set
};

// The session of a file's text; Nom names the file in the message.
TLectureSeance LitTexteSeance(std::string_view Texte, const QString& Nom);
// The session of the file at Chemin, read through LitFichier (systeme/Lecture.h); with
// CheminOctets, the file is opened under those bytes (a name from the command line) and Chemin
// only names it.
TLectureSeance LitFichierSeance(const QString& Chemin);
TLectureSeance LitFichierSeance(const std::string& CheminOctets, const QString& Chemin);
// Writes the session to Chemin through the safe writer; the French reason of a failure.
std::optional<std::string> EcritFichierSeance(const QString& Chemin, const TSeance& Seance);

// How a number of a session file is written: the shortest text that reads back to the same
// double, "-inf" and "+inf" for the infinities.
std::string NombreJson(double Valeur);
