#pragma once
// The order of Tab through a window's controls, given as a list rather than by the order the
// controls were made in (rows of the panel are made again and again).

#include <QList>

class QWidget;

// Gives the focus to the control after (or before) the one that has it in Ordre, skipping those
// hidden, disabled or not reached by Tab, and brings it into view in a scrolling area; false when
// the focus is on none of them.
bool FocusSuivant(const QList<QWidget*>& Ordre, bool Suivant);
