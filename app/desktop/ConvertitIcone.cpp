// Build-time tool: writes the window's own icon (an XPM picture of the resources) as the PNG that
// the desktop's icon theme expects.

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage\xE2\x80\xAF: %s ICONE.xpm ICONE.png\n", argv[0]);
        return 1;
    }
    const QImage icone(QString::fromLocal8Bit(argv[1]), "XPM");
    if (icone.isNull() || !icone.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s\xE2\x80\xAF: conversion de %s impossible\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
