/*
 * Draws two stacked arrows and turns mouse, keyboard and accessibility actions into the UpClick
 * and DownClick signals. A left press records the arrow in FFleche, starts the timer and clicks
 * once; each timeout then clicks again through Repete. Releasing the button, losing the focus or a
 * failed check in Repete ends the hold through Relache, which clears both the timer and FFleche.
 * Keys and accessibility actions click without touching that state.
 */
#include "platform/SpinButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// For a screen reader: a spin button whose increase and decrease click the arrows.
class TAccessibleSpinButton : public QAccessibleWidget {
public:
    explicit TAccessibleSpinButton(TSpinButton* Bouton)
        : QAccessibleWidget(Bouton, QAccessible::SpinBox) {}
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& Action) override {
        auto* bouton = static_cast<TSpinButton*>(widget());
        if (Action == increaseAction()) {
            emit bouton->UpClick();
        } else if (Action == decreaseAction()) {
            emit bouton->DownClick();
        }
    }
    QStringList keyBindingsForAction(const QString& Action) const override {
        if (Action == increaseAction()) {
            return {QStringLiteral("Up")};
        }
        return Action == decreaseAction() ? QStringList{QStringLiteral("Down")} : QStringList{};
    }
};

QAccessibleInterface* FabriqueAccessible(const QString& Classe, QObject* Objet) {
    // Returning null for other classes leaves them to Qt's other accessibility factories.
    if (Classe == QLatin1String("TSpinButton")) {
        if (auto* bouton = qobject_cast<TSpinButton*>(Objet)) {
            return new TAccessibleSpinButton(bouton);
        }
    }
    return nullptr;
}

} // namespace

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once per process, so the factory is installed with the first
    // button and not again for later ones.
    static const bool Inscrite = [] {
        QAccessible::installFactory(&FabriqueAccessible);
        return true;
    }();
    (void)Inscrite;
    setFocusPolicy(Qt::StrongFocus);
    resize(19, 33);
    FMinuterie.setSingleShot(false);
    // A coarse timer may fire 5 % early; the repetition delays are meant to the millisecond.
    FMinuterie.setTimerType(Qt::PreciseTimer);
    connect(&FMinuterie, &QTimer::timeout, this, &TSpinButton::Repete);
}

QRect TSpinButton::RectFleche(int fleche) const {
    // The lower half takes the odd pixel: at height 33 the upper arrow gets rows 0 to 15 and the
    // lower one the 17 rows from 16.
    const int moitie = height() / 2;
    return fleche > 0 ? QRect(0, 0, width(), moitie) : QRect(0, moitie, width(), height() - moitie);
}

void TSpinButton::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    for (const int fleche : {1, -1}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = RectFleche(fleche);
        option.state |= FFleche == fleche ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &peintre, this);

        // The arrow: a triangle 9 pixels wide and 5 high inside a 9 x 6 picture.
        const QRect r = option.rect;
        const int decalage = FFleche == fleche ? 1 : 0;
        const int gauche = r.left() + (r.width() - 9) / 2 + decalage;
        const int haut = r.top() + (r.height() - 6) / 2 + decalage;
        peintre.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        for (int ligne = 0; ligne < 5; ++ligne) {
            // Half-width grows from 0 to 4 for the up arrow and shrinks from 4 to 0 for the down
            // arrow, so rows are 1, 3, 5, 7, 9 pixels wide or the reverse.
            const int demiLargeur = fleche > 0 ? ligne : 4 - ligne;
            const int y = haut + 1 + ligne;
            peintre.drawLine(gauche + 4 - demiLargeur, y, gauche + 4 + demiLargeur, y);
        }
    }
    if (hasFocus()) {
        peintre.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // With a 1-pixel pen drawRect covers one pixel more than the rectangle's width and height,
        // hence -3 against 2: at width 19 the frame spans columns 2 to 16, leaving two free on
        // both sides.
        peintre.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TSpinButton::Clique(int fleche) {
    if (fleche > 0) {
        emit UpClick();
    } else {
        emit DownClick();
    }
}

void TSpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    FFleche = RectFleche(1).contains(event->position().toPoint()) ? 1 : -1;
    update();
    // Started before the click, because a slot may take the focus away and so run Relache;
    // starting the timer afterwards would rearm a hold that has already ended.
    FMinuterie.start(DelaiPremiereRepetition);
    Clique(FFleche);
}

void TSpinButton::Repete() {
    // A click may have opened a modal box that took the button release: stop repeating then.
    if (FFleche == 0 || !(QGuiApplication::mouseButtons() & Qt::LeftButton) ||
        QApplication::activeModalWidget() != nullptr) {
        Relache();
        return;
    }
    // Only the first repetition changes the interval, from 400 to 100 ms, since setInterval
    // restarts a running timer. The next press puts the long delay back through start.
    if (FMinuterie.interval() != DelaiRepetition) {
        FMinuterie.setInterval(DelaiRepetition);
    }
    Clique(FFleche);
}

void TSpinButton::Relache() {
    FMinuterie.stop();
    // Repaints only when an arrow was down, so calling this with nothing held is harmless.
    if (FFleche != 0) {
        FFleche = 0;
        update();
    }
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Relache();
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

void TSpinButton::focusOutEvent(QFocusEvent* event) {
    Relache();
    QWidget::focusOutEvent(event);
}

void TSpinButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Clique(1);
    } else if (event->key() == Qt::Key_Down) {
        Clique(-1);
    } else {
        QWidget::keyPressEvent(event);
    }
}
