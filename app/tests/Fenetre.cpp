/*
 * Builds the real window for the tests and gives them the hands and eyes of a user: keys, clicks,
 * and reads of the drawn bitmap. Input helpers only send events; the effects show once Traite has
 * run the event queue, which Tape leaves to its caller. Messages raised on the way are collected
 * in Messages through a callback that holds the fixture's address, so it is installed before the
 * window and removed after it.
 */
#include "app/tests/Fenetre.h"

#include "app/fenetre/FichierReglages.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QTest>

FenetreTest::FenetreTest() {
    DefinitSeparateurDecimal('.');
    DefinitIntercepteurMessages([this](const TMessageAffiche& m) { Messages.push_back(m); });
    // Every test starts as the first run does (the directory is a temporary one of the run).
    EffaceReglages();
    Fenetre = std::make_unique<TFormMain>();
    Fenetre->show();
    Fenetre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
}

FenetreTest::~FenetreTest() {
    // The window goes first, so a message raised while it is destroyed still reaches a live
    // Messages.
    Fenetre.reset();
    DefinitIntercepteurMessages({});
}

FenetreChoixTest::FenetreChoixTest() {
    // FChoixAccepte is read when a message comes, so a test sets it in its body. While it is
    // empty, no choice is accepted.
    DefinitReponseMessages([this](const TMessageAffiche& m) {
        return !m.Choix.isEmpty() && m.Choix == FChoixAccepte;
    });
}

FenetreChoixTest::~FenetreChoixTest() {
    DefinitReponseMessages({});
}

void FenetreTest::Traite() {
    // Work done in one round can queue more, such as a message after a repaint, hence several
    // rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void FenetreTest::Tape(QWidget* controle, const QString& texte) {
    controle->setFocus();
    QTest::keyClick(controle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(controle, Qt::Key_Delete);
    for (const QChar c : texte) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(controle, c.toLatin1());
        } else {
            // What a keyboard layout or an input method sends for other characters.
            QTest::sendKeyEvent(QTest::Click, controle, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

void FenetreTest::Entree(QWidget* controle) {
    QTest::keyClick(controle, Qt::Key_Return);
    Traite();
}

void FenetreTest::Redemarre() {
    Fenetre->close();
    // Unlike the constructor, nothing erases the settings here.
    Fenetre.reset();
    Fenetre = std::make_unique<TFormMain>();
    Fenetre->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
}

void FenetreTest::CliqueHaut(int fois) {
    for (int i = 0; i < fois; ++i) {
        QTest::mouseClick(Fenetre->ZoneM().spinXm(), Qt::LeftButton, {}, QPoint(9, 5));
    }
    Traite();
}

QPoint FenetreTest::Pixel(double x, double y) const {
    std::int16_t px = 0;
    std::int16_t py = 0;
    Fenetre->NaloPlan1()->PlanVersPixel(x, y, px, py);
    return {px, py};
}

int FenetreTest::CompteCouleur(const QColor& couleur) const {
    int n = 0;
    const QImage& image = Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches count; a blended shade of the colour does not.
            n += image.pixelColor(x, y) == couleur ? 1 : 0;
        }
    }
    return n;
}

bool FenetreTest::CouleurPres(QPoint p, const QColor& couleur, int marge) const {
    const QImage& image = Image();
    for (int dy = -marge; dy <= marge; ++dy) {
        for (int dx = -marge; dx <= marge; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            // Near an edge part of the square falls outside the image and is skipped. A margin of
            // 1 looks at 3 x 3 pixels.
            if (image.rect().contains(q) && image.pixelColor(q) == couleur) {
                return true;
            }
        }
    }
    return false;
}

QMenu* FenetreTest::MenuDe(const char* nom) const {
    auto* menu = Fenetre->findChild<QMenu*>(QString::fromLatin1(nom));
    // gtest's ASSERT macros need a void function, so the caller still receives the null pointer
    // after a failure.
    EXPECT_NE(menu, nullptr) << nom;
    return menu;
}

QAction* FenetreTest::Action(const char* nom) const {
    auto* action = Fenetre->findChild<QAction*>(QString::fromLatin1(nom));
    EXPECT_NE(action, nullptr) << nom;
    return action;
}
