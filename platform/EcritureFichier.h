#pragma once
// Files the program writes: the safe writer of the core (systeme/Ecriture.h: EcritFichier,
// RaisonSysteme) and, beside Qt, the images it encodes.

#include "systeme/Ecriture.h"

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

// The image encoded in memory in Format ("png", "jpg", "bmp"); empty when the encoder fails.
QByteArray EncodeImage(const QImage& Image, const char* Format);

// The image format named by the path's extension ("png", "jpg", "bmp", and the vector formats
// "svg", "pdf" that DocumentVectoriel makes), PNG without extension and for "-"; nothing for an
// extension that is not an image format of the program.
std::optional<const char*> FormatImageDuChemin(const std::string& Chemin);

// Encodes Image in Format and writes it with EcritFichier; the French reason of a failure.
std::optional<std::string> EcritImage(const QImage& Image, const std::string& Chemin,
                                      const char* Format = "png");

class QString;
// A path as EcritFichier and LitFichier (systeme/Lecture.h) take it: the bytes of the file
// system's encoding on POSIX, UTF-8 on Windows.
std::string CheminSysteme(const QString& Chemin);
