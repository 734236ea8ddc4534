/*
 * Chooses an image format from a path, encodes the image in memory and hands the finished bytes to
 * EcritFichier. Encoding comes entirely before writing, so an image that cannot be encoded never
 * reaches the file step.
 */
#include "platform/EcritureFichier.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QString>

// An empty array signals failure; EcritImage relies on it.
QByteArray EncodeImage(const QImage& Image, const char* Format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, Format);
    if (!ecrivain.write(Image)) {
        return {};
    }
    return octets;
}

std::optional<const char*> FormatImageDuChemin(const std::string& Chemin) {
#if defined(_WIN32)
    const std::size_t barre = Chemin.find_last_of("/\\");
#else
    const std::size_t barre = Chemin.rfind('/');
#endif
    // The extension is sought in the last component only, so "dossier.v2/image" has none.
    const std::string nom = barre == std::string::npos ? Chemin : Chemin.substr(barre + 1);
    const std::size_t point = nom.rfind('.');
    // A name such as ".svg", whose only point comes first, has no extension and takes the default;
    // "image." has an empty one and is refused below.
    if (Chemin == "-" || point == std::string::npos || point == 0) {
        return "png";
    }
    std::string extension = nom.substr(point + 1);
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (extension == "png") {
        // The pointers returned are string literals, so they stay valid and need no freeing.
        return "png";
    }
    if (extension == "jpg" || extension == "jpeg") {
        return "jpg";
    }
    if (extension == "bmp") {
        return "bmp";
    }
    if (extension == "svg") {
        return "svg";
    }
    if (extension == "pdf") {
        return "pdf";
    }
    return std::nullopt;
}

std::optional<std::string> EcritImage(const QImage& Image, const std::string& Chemin,
                                      const char* Format) {
    const QByteArray octets = EncodeImage(Image, Format);
    if (octets.isEmpty()) {
        return "encodage de l'image impossible";
    }
    return EcritFichier(
        Chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

std::string CheminSysteme(const QString& Chemin) {
#if defined(_WIN32)
    // toStdString gives UTF-8; elsewhere Qt's own file name encoding applies.
    return Chemin.toStdString();
#else
    return QFile::encodeName(Chemin).toStdString();
#endif
}
