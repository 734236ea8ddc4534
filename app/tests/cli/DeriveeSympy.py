#!/usr/bin/env python3
"""f'(x) as `kormalix --etude` writes it, checked by a computer-algebra system.

For each formula of the table, the line "dérivée" of the study is read back into sympy with a
reader of the formula language written here (sharing nothing with the program's C++), and
compared with sympy's own derivative of the formula: their difference simplifies to 0, or, where
sympy cannot decide, vanishes at 40 digits at sample points of the interval where both are real.

Usage: DeriveeSympy.py path/to/kormalix
"""

import os
import random
import re
import subprocess
import sys

try:
    import sympy as sp
except ImportError:  # scripts/install-deps.sh installs python3-sympy
    print("sympy absent : test ignoré")
    sys.exit(77)

X = sp.Symbol("x", real=True)

FONCTIONS = {
    "ABS": sp.Abs,
    "RAC": sp.sqrt,
    "CAR": lambda u: u**2,
    "EXP": sp.exp,
    "LN": sp.log,
    "LOG": lambda u: sp.log(u) / sp.log(10),
    "SIN": sp.sin,
    "COS": sp.cos,
    "TAN": sp.tan,
    "ARCSIN": sp.asin,
    "ARCCOS": sp.acos,
    "ARCTAN": sp.atan,
    "SH": sp.sinh,
    "CH": sp.cosh,
    "TH": sp.tanh,
    "ARGSH": sp.asinh,
    "ARGCH": sp.acosh,
    "ARGTH": sp.atanh,
    "ENT": sp.floor,
    "FRAC": lambda u: u - sp.sign(u) * sp.floor(sp.Abs(u)),
}


class Lecteur:
    """The formula language: sums, products (written or implicit), powers from left to right,
    the square sign after a factor, a leading minus over a power; parameters are letters, and a
    word made of parameters and x is their product."""

    def __init__(self, texte, parametres):
        self.p = {c.upper(): sp.Symbol(c.lower(), real=True) for c in parametres}
        self.t = self.separe(texte.upper().replace(",", "."))
        self.i = 0

    def separe(self, t):
        """A word of parameters and x, not a call, becomes the product of its letters, as the
        input prepares it ("AX²" is A*X²)."""
        r, i = "", 0
        while i < len(t):
            m = re.compile(r"\d+(\.\d*)?(E[+-]?\d+)?|[A-Z][A-Z0-9]*").match(t, i)
            if not m:
                r += t[i]
                i += 1
                continue
            mot = m.group(0)
            i = m.end()
            appel = t[i:].lstrip(" ").startswith("(")
            if (mot[0].isalpha() and not appel and mot not in ("PI", "X") and
                    all(l == "X" or l in self.p for l in mot)):
                mot = "*".join(mot)
            r += mot
        return r

    def car(self):
        while self.i < len(self.t) and self.t[self.i] == " ":
            self.i += 1
        return self.t[self.i] if self.i < len(self.t) else ""

    def lit(self):
        e = self.somme()
        if self.car() != "":
            raise ValueError("reste : " + self.t[self.i:])
        return e

    def somme(self):
        e = self.produit()
        while self.car() in ("+", "-"):
            op = self.t[self.i]
            self.i += 1
            d = self.produit()
            e = e + d if op == "+" else e - d
        return e

    def produit(self):
        e = self.puissance()
        while True:
            c = self.car()
            if c in ("*", "/"):
                self.i += 1
                d = self.puissance()
                e = e * d if c == "*" else e / d
            elif c not in ("", ")", "+", "-"):
                e = e * self.puissance()
            else:
                return e

    def puissance(self):
        e = self.facteur()
        while self.car() == "^":
            self.i += 1
            e = e ** self.facteur()
        return e

    def facteur(self):
        c = self.car()
        if c == "-":
            self.i += 1
            e = -self.puissance()
        elif c == "(":
            self.i += 1
            e = self.somme()
            if self.car() != ")":
                raise ValueError("parenthèse")
            self.i += 1
        elif c.isdigit():
            m = re.compile(r"\d+(\.\d*)?(E[+-]?\d+)?").match(self.t, self.i)
            self.i = m.end()
            e = sp.Rational(m.group(0).replace("E", "e"))
        elif c.isalpha():
            m = re.compile(r"[A-Z][A-Z0-9]*").match(self.t, self.i)
            self.i = m.end()
            nom = m.group(0)
            if nom in FONCTIONS and self.car() == "(":
                self.i += 1
                u = self.somme()
                if self.car() != ")":
                    raise ValueError("parenthèse")
                self.i += 1
                e = FONCTIONS[nom](u)
            elif nom == "PI":
                e = sp.pi
            elif nom == "X":
                e = X
            elif nom in self.p:
                e = self.p[nom]
            else:
                raise ValueError("mot inconnu : " + nom)
        else:
            raise ValueError("caractère : " + c)
        if self.car() == "²":
            self.i += 1
            e = e**2
        return e


def lire(texte, parametres):
    return Lecteur(texte, parametres).lit()


# (formula, bounds, parameters): lycée functions and every smooth built-in.
CAS = [
    ("x^3-3x", -3, 3, {}),
    ("x^4-2x^2", -2, 2, {}),
    ("-0.2x²+8", -10, 10, {}),
    ("1/x", 0.5, 4, {}),
    ("ln(x)/x", 0.5, 5, {}),
    ("x ln(x)", 0.5, 5, {}),
    ("exp(x)/x", 0.5, 5, {}),
    ("x exp(-x)", -2, 5, {}),
    ("(x+1)(x-1)/(x^2+1)", -3, 3, {}),
    ("(2x+1)/(x-1)", 1.5, 5, {}),
    ("(x²-1)/(x-1)", 1.5, 4, {}),
    ("x/(x²+1)²", -3, 3, {}),
    ("x(x+1)²", -3, 3, {}),
    ("(2x-1)^5", -2, 2, {}),
    ("sin(x)cos(x)", -3, 3, {}),
    ("x sin(1/x)", 0.5, 3, {}),
    ("sin(x)/x", 0.5, 3, {}),
    ("exp(-x^2/2)", -3, 3, {}),
    ("x^x", 0.5, 3, {}),
    ("2^x", -2, 2, {}),
    ("x^0.5", 0.5, 4, {}),
    ("x^(1/3)", 0.5, 4, {}),
    ("x^-3", 0.5, 4, {}),
    ("rac(x²+1)", -3, 3, {}),
    ("x rac(x)", 0.5, 4, {}),
    ("1/(1+exp(-x))", -3, 3, {}),
    ("ln(x²+1)", -3, 3, {}),
    ("tan(x)", -1, 1, {}),
    ("arcsin(x)", -0.9, 0.9, {}),
    ("arccos(2x)", -0.4, 0.4, {}),
    ("arctan(x²)", -2, 2, {}),
    ("sh(x)+ch(2x)", -2, 2, {}),
    ("th(x)", -2, 2, {}),
    ("argsh(x)", -2, 2, {}),
    ("argch(x)", 1.5, 4, {}),
    ("argth(x/2)", -1, 1, {}),
    ("log(x)", 0.5, 4, {}),
    ("abs(x²-1)", 1.5, 4, {}),
    ("ax²+bx+c", -2, 2, {"a": 2, "b": -1, "c": 3}),
    ("exp(ax)", -2, 2, {"a": 2}),
    ("ln(ax)", 0.5, 3, {"a": 2}),
    ("x^a", 0.5, 3, {"a": 2.5}),
    ("a^x", -2, 2, {"a": 3}),
    ("sin(pi x)", -1, 1, {}),
]


def derivee_ecrite(programme, formule, de, a, parametres):
    arguments = [programme, "--etude", formule, "--de", str(de), "--a", str(a)]
    for nom, valeur in parametres.items():
        arguments += ["--param", f"{nom}={valeur}"]
    sortie = subprocess.run(arguments, capture_output=True, text=True,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    if sortie.returncode != 0:
        raise RuntimeError(f"{formule} : code {sortie.returncode} {sortie.stderr}")
    for ligne in sortie.stdout.splitlines():
        if ligne.startswith("dérivée\t"):
            return ligne.split("\t", 1)[1]
    raise RuntimeError(f"{formule} : pas de ligne dérivée dans\n{sortie.stdout}")


def egales(attendue, ecrite, de, a, valeurs):
    difference = attendue - ecrite
    try:
        if sp.simplify(difference) == 0:
            return True
    except Exception:  # a simplification that fails decides nothing
        pass
    numerique = difference.subs(valeurs)
    alea = random.Random(17)
    essais = 0
    for _ in range(40):
        x = sp.Rational(alea.uniform(de, a)).limit_denominator(10**6)
        v = sp.N(numerique.subs(X, x), 40)
        ref = sp.N(attendue.subs(valeurs).subs(X, x), 40)
        if not (v.is_real and ref.is_real) or not v.is_finite or not ref.is_finite:
            continue
        essais += 1
        if abs(v) > sp.Float("1e-25", 40) * (1 + abs(ref)):
            return False
    return essais >= 10


def main():
    programme = sys.argv[1]
    fautes = 0
    for formule, de, a, parametres in CAS:
        ecrite = derivee_ecrite(programme, formule, de, a, parametres)
        f = lire(formule, parametres)
        d = lire(ecrite, parametres)
        valeurs = {sp.Symbol(n, real=True): sp.nsimplify(v, rational=True)
                   for n, v in parametres.items()}
        if not egales(sp.diff(f, X), d, de, a, valeurs):
            print(f"FAUX : {formule} -> {ecrite} (sympy : {sp.simplify(sp.diff(f, X))})")
            fautes += 1
        else:
            print(f"ok : {formule} -> {ecrite}")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
