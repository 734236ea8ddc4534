/*
 * Moves the keyboard focus along the caller's list, wrapping round at its ends: it first finds the
 * entry holding the focus, then walks from there to the next control able to take it.
 */
#include "app/fenetre/Tabulation.h"

#include <QApplication>
#include <QScrollArea>
#include <QWidget>

bool FocusSuivant(const QList<QWidget*>& Ordre, bool Suivant) {
    const QWidget* Actuel = QApplication::focusWidget();
    const auto Atteignable = [](const QWidget* W) {
        return W != nullptr && W->isVisible() && W->isEnabled() &&
               (W->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    };
    qsizetype Ici = -1;
    for (qsizetype I = 0; I < Ordre.size() && Ici < 0; ++I) {
        const QWidget* W = Ordre[I];
        if (W != nullptr && Actuel != nullptr &&
            (W == Actuel || W->isAncestorOf(Actuel) || Actuel->focusProxy() == W))
            Ici = I;
    }
    if (Ici < 0)
        return false;
    const qsizetype N = Ordre.size();
    for (qsizetype K = 1; K <= N; ++K) {
        // Adding N keeps the index positive, as % can be negative: from 0 backwards in a list of
        // 5, -1 becomes 4. At K = N the starting control itself is tried.
        QWidget* W = Ordre[((Ici + (Suivant ? K : -K)) % N + N) % N];
        if (!Atteignable(W))
            continue;
        W->setFocus(Suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // A control in a scrolling list comes into view.
        for (QWidget* Parent = W->parentWidget(); Parent != nullptr;
             Parent = Parent->parentWidget()) {
            if (auto* Defilement = qobject_cast<QScrollArea*>(Parent))
                Defilement->ensureWidgetVisible(W);
        }
        return true;
    }
    return false;
}
