#pragma once
// Files of the program read back by tools that share no code with it: poppler's pdfinfo and
// pdftotext, and any other program run with its standard output kept.

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace lecture {

struct TSortieOutil {
    int Code = -1;
    QString Sortie;
};

inline TSortieOutil Outil(const QString& Programme, const QStringList& Arguments) {
    QProcess Processus;
    Processus.start(Programme, Arguments);
    TSortieOutil Resultat;
    if (Processus.waitForFinished(60000) && Processus.exitStatus() == QProcess::NormalExit) {
        Resultat.Code = Processus.exitCode();
        Resultat.Sortie = QString::fromUtf8(Processus.readAllStandardOutput());
    }
    return Resultat;
}

inline QByteArray Contenu(const QString& Chemin) {
    QFile Fichier(Chemin);
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
}

struct TMot {
    QString Texte;
    QRectF Cadre; // in points, from the page's top-left corner
};

// The words of a PDF with their boxes (pdftotext -bbox).
inline std::vector<TMot> MotsPdf(const QString& Pdf) {
    const TSortieOutil r = Outil("pdftotext", {"-bbox", Pdf, "-"});
    EXPECT_EQ(r.Code, 0);
    std::vector<TMot> Mots;
    const QRegularExpression Mot(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    for (const QRegularExpressionMatch& M : Mot.globalMatch(r.Sortie)) {
        // The text as written, the XHTML's escapes undone (& last).
        QString Texte = M.captured(5);
        Texte.replace("&apos;", "'")
            .replace("&quot;", "\"")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&amp;", "&");
        Mots.push_back(
            {Texte, QRectF(QPointF(M.captured(1).toDouble(), M.captured(2).toDouble()),
                           QPointF(M.captured(3).toDouble(), M.captured(4).toDouble()))});
    }
    return Mots;
}

// The page's size in points as pdfinfo states it, and its number of pages.
inline QSizeF PagePdf(const QString& Pdf, int& Pages) {
    const TSortieOutil r = Outil("pdfinfo", {Pdf});
    EXPECT_EQ(r.Code, 0);
    const QRegularExpressionMatch Taille =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(r.Sortie);
    const QRegularExpressionMatch Nombre =
        QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(r.Sortie);
    Pages = Nombre.hasMatch() ? Nombre.captured(1).toInt() : 0;
    return Taille.hasMatch() ? QSizeF(Taille.captured(1).toDouble(), Taille.captured(2).toDouble())
                             : QSizeF();
}

// The words of the row holding the most of them (the horizontal axis's labels), left to right.
inline std::vector<TMot> RangeeLaPlusLongue(const std::vector<TMot>& Mots) {
    std::map<long, std::vector<TMot>> Rangees;
    for (const TMot& M : Mots) {
        Rangees[std::lround(M.Cadre.top() * 10)].push_back(M);
    }
    std::vector<TMot> Rangee;
    for (const auto& [Haut, Liste] : Rangees) {
        if (Liste.size() > Rangee.size()) {
            Rangee = Liste;
        }
    }
    std::sort(Rangee.begin(), Rangee.end(),
              [](const TMot& a, const TMot& b) { return a.Cadre.left() < b.Cadre.left(); });
    return Rangee;
}

} // namespace lecture
