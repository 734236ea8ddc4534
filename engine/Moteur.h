#pragma once
// The expression engine: compiles a formula of one variable against a table of names and
// evaluates it with guarded arithmetic. No exceptions cross this interface: compile errors
// are reported through CodeErreur / MessageErreur, evaluation failures through CodeCalcul /
// ErreurCalcul. ValeursEn evaluates a tree over runs of abscissae with the results and codes of
// the one-at-a-time evaluation. Derive gives the derivative of a compiled tree.

#include "engine/Arbre.h"
#include "engine/Bloc.h"
#include "engine/Calcul.h"
#include "engine/Derivee.h"
#include "engine/Entier.h"
#include "engine/Lexique.h"
#include "engine/Symboles.h"
