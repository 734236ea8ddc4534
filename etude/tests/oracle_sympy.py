#!/usr/bin/env python3
"""The study of the built program (kormalix --etude) against sympy, an oracle that shares none of
its code: for a set of lycée functions (and a few hostile ones), on intervals and on ℝ or a
half-line, the zeros, the strict local extremums, the points and intervals where f is undefined,
the one-sided limits written in the variations table (at -∞ and +∞ too), and the rows of the
factors of a product or a quotient in the tableau de signes (each factor's zeros, forbidden values
and signs). An exact form the program writes (√, π, e, ln, a fraction) must equal sympy's
value exactly; a decimal must agree to its 6 places.

Usage: oracle_sympy.py PROGRAMME [--detail]
Exit status: 0 when every function is right, 1 otherwise, 77 (skipped) without sympy.
"""
import os
import re
import subprocess
import sys

try:
    import sympy as sp
    from sympy.calculus.util import continuous_domain
    from sympy.parsing.sympy_parser import (implicit_multiplication_application, parse_expr,
                                            standard_transformations)
except ImportError:
    print("sympy est absent (paquet python3-sympy) : oracle non lancé")
    sys.exit(77)

X = sp.Symbol("x", real=True)
PI = sp.pi

# (formula as typed in the program, the same for sympy, a, b): a and b as sympy numbers, given
# to the program as decimals.
CAS = [
    # Polynomials.
    ("x^2-4", X**2 - 4, -10, 10),
    ("x^3-3x", X**3 - 3 * X, -3, 3),
    ("x^4-2x^2", X**4 - 2 * X**2, -3, 3),
    ("x^5-5x^3+4x", X**5 - 5 * X**3 + 4 * X, -3, 3),
    ("-0.2x^2+8", -sp.Rational(1, 5) * X**2 + 8, -10, 10),
    ("(x-1)^2", (X - 1)**2, -3, 3),
    ("x^2-4x+1", X**2 - 4 * X + 1, -1, 5),
    ("x^3", X**3, -2, 2),
    ("2x^3-3x^2-12x+1", 2 * X**3 - 3 * X**2 - 12 * X + 1, -3, 4),
    ("x^3-x^2-x+1", X**3 - X**2 - X + 1, -2, 2),
    ("-x^2+x+6", -X**2 + X + 6, -4, 4),
    ("x^4", X**4, -1, 1),
    ("x^2-1E-14", X**2 - sp.Rational(1, 10**14), -10, 10),
    ("x^2-1", X**2 - 1, -10**6, 10**6),
    ("x", X, -10**307, 10**307),
    ("x^51", X**51, -2, 2),
    ("exp(x^2)", sp.exp(X**2), -30, 30),
    # Rational functions.
    ("1/x", 1 / X, -2, 2),
    ("(2x+1)/(x-1)", (2 * X + 1) / (X - 1), -3, 3),
    ("(x^2-1)/(x-1)", (X**2 - 1) / (X - 1), -3, 3),
    ("(x^2-4)/(x^2-2x)", (X**2 - 4) / (X**2 - 2 * X), -3, 3),
    ("1/(x^2+1)", 1 / (X**2 + 1), -5, 5),
    ("x/(x^2+1)", X / (X**2 + 1), -5, 5),
    ("(x+1)(x-2)/(x-3)", (X + 1) * (X - 2) / (X - 3), -5, 5),
    ("1/(x^2-4)", 1 / (X**2 - 4), -5, 5),
    ("x+1/x", X + 1 / X, -4, 4),
    ("1/(x-1)^2", 1 / (X - 1)**2, -2, 4),
    ("(3x-1)/(x+2)", (3 * X - 1) / (X + 2), -5, 5),
    ("x^2/(x-1)", X**2 / (X - 1), -3, 4),
    ("(x^2+x+1)/(x^2+1)", (X**2 + X + 1) / (X**2 + 1), -5, 5),
    ("x/x", sp.Mul(X, sp.Pow(X, -1, evaluate=False), evaluate=False), -sp.Rational(1, 2), 1),
    # Square roots.
    ("RAC(x)", sp.sqrt(X), 0, 4),
    ("RAC(x^2+1)", sp.sqrt(X**2 + 1), -3, 3),
    ("RAC(4-x^2)", sp.sqrt(4 - X**2), -3, 3),
    ("x*RAC(x)", X * sp.sqrt(X), 0, 4),
    ("RAC(x^2-1)", sp.sqrt(X**2 - 1), -3, 3),
    ("RAC(x)-x", sp.sqrt(X) - X, 0, 4),
    ("1/RAC(x)", 1 / sp.sqrt(X), 0, 4),
    ("x*RAC(4-x^2)", X * sp.sqrt(4 - X**2), -2, 2),
    # Exponential and logarithm.
    ("EXP(x)", sp.exp(X), -3, 3),
    ("x*EXP(x)", X * sp.exp(X), -5, 2),
    ("x*EXP(-x)", X * sp.exp(-X), -1, 5),
    ("EXP(-x^2/2)", sp.exp(-X**2 / 2), -3, 3),
    ("(x-1)*EXP(x)", (X - 1) * sp.exp(X), -3, 2),
    ("EXP(x)-x", sp.exp(X) - X, -2, 2),
    ("EXP(x)/x", sp.exp(X) / X, -3, 3),
    ("(EXP(x)-1)/x", (sp.exp(X) - 1) / X, -2, 2),
    ("EXP(x)-2", sp.exp(X) - 2, -2, 2),
    ("x^2*EXP(-x)", X**2 * sp.exp(-X), -1, 5),
    ("EXP(2x)-3*EXP(x)+2", sp.exp(2 * X) - 3 * sp.exp(X) + 2, -3, 2),
    ("LN(x)", sp.log(X), sp.Rational(1, 10), 5),
    ("LN(x)", sp.log(X), -1, 5),
    ("LN(x)-1", sp.log(X) - 1, sp.Rational(1, 2), 5),
    ("x*LN(x)", X * sp.log(X), 0, 5),
    ("LN(x)/x", sp.log(X) / X, sp.Rational(1, 5), 10),
    ("x-LN(x)", X - sp.log(X), sp.Rational(1, 10), 5),
    ("LN(x^2+1)", sp.log(X**2 + 1), -3, 3),
    ("LN(x)^2", sp.log(X)**2, sp.Rational(1, 5), 5),
    ("x^2*LN(x)", X**2 * sp.log(X), sp.Rational(1, 10), 2),
    ("LN(2x-1)", sp.log(2 * X - 1), 0, 3),
    ("LN(1+x)/x", sp.log(1 + X) / X, -sp.Rational(9, 10), 10),
    ("LN(LN(LN(x)))", sp.log(sp.log(sp.log(X))), 0, 20),
    ("LN(x)+LN(4-x)", sp.log(X) + sp.log(4 - X), -1, 5),
    # Limits at 0 that settle only past x = 1E-12.
    ("RAC(x)*LN(x)", sp.sqrt(X) * sp.log(X), 0, 4),
    ("RAC(x)*LN(x)^3-2", sp.sqrt(X) * sp.log(X)**3 - 2, 0, 4),
    ("EXP(x)-1E-300", sp.exp(X) - sp.Rational(1, 10**300), -800, 0),
    # Trigonometry.
    ("SIN(x)", sp.sin(X), -PI, PI),
    ("COS(x)", sp.cos(X), 0, 2 * PI),
    ("SIN(x)+COS(x)", sp.sin(X) + sp.cos(X), 0, 2 * PI),
    ("SIN(2x)", sp.sin(2 * X), 0, PI),
    ("TAN(x)", sp.tan(X), -sp.Rational(3, 2), sp.Rational(3, 2)),
    ("TAN(x)", sp.tan(X), -3, 3),
    ("SIN(x)/x", sp.sin(X) / X, -10, 10),
    ("SIN(x)/x", sp.sin(X) / X, -sp.Rational(1, 2), 1),
    ("SIN(x)^2", sp.sin(X)**2, 0, 2 * PI),
    ("1/COS(x)", 1 / sp.cos(X), -3, 3),
    ("1/SIN(x)", 1 / sp.sin(X), -2 * PI, 2 * PI),
    ("COS(x)+x/2", sp.cos(X) + X / 2, 0, 2 * PI),
    ("SIN(x)*EXP(-x)", sp.sin(X) * sp.exp(-X), 0, 2 * PI),
    # Absolute value.
    ("ABS(x-1)", sp.Abs(X - 1), -3, 3),
    ("ABS(x^2-1)", sp.Abs(X**2 - 1), -2, 2),
    ("ABS(x)-x^2", sp.Abs(X) - X**2, -2, 2),
    ("ABS(SIN(x))", sp.Abs(sp.sin(X)), -2 * PI, 2 * PI),
    # Inverse and hyperbolic functions.
    ("ARCTAN(x)", sp.atan(X), -5, 5),
    ("ARGTH(x)", sp.atanh(X), -1, 1),
    ("ARCSIN(x)", sp.asin(X), -2, 2),
]

OO = sp.oo

# The same on ℝ or a half-line (functions with finitely many remarkable points).
CAS += [
    ("x^2-1", X**2 - 1, -OO, OO),
    ("x^3-3x", X**3 - 3 * X, -OO, OO),
    ("x^4-2x^2", X**4 - 2 * X**2, -OO, OO),
    ("x^2-1E8", X**2 - 10**8, -OO, OO),
    ("x^2-4x+1", X**2 - 4 * X + 1, -OO, OO),
    ("(2x+1)/(x-1)", (2 * X + 1) / (X - 1), -OO, OO),
    ("(3x-1)/(x+2)", (3 * X - 1) / (X + 2), -OO, OO),
    ("1/x", 1 / X, -OO, OO),
    # Beyond the doubles beside 0+: a limit +∞ there, not a part where f is undefined.
    ("exp(1/x)", sp.exp(1 / X), -OO, OO),
    ("x*exp(1/x)", X * sp.exp(1 / X), -OO, OO),
    ("x+1/x", X + 1 / X, -OO, OO),
    ("1/(x^2-4)", 1 / (X**2 - 4), -OO, OO),
    ("x/(x^2+1)", X / (X**2 + 1), -OO, OO),
    ("(x^2-1)/(x-1)", (X**2 - 1) / (X - 1), -OO, OO),
    ("(x+1)(x-2)/(x-3)", (X + 1) * (X - 2) / (X - 3), -OO, OO),
    ("x^2/(x-1)", X**2 / (X - 1), -OO, OO),
    ("EXP(x)", sp.exp(X), -OO, OO),
    ("EXP(x)/x", sp.exp(X) / X, -OO, OO),
    ("x*EXP(-x)", X * sp.exp(-X), -OO, OO),
    ("x^2*EXP(-x)", X**2 * sp.exp(-X), -OO, OO),
    ("(2x-1)^2*EXP(x)", (2 * X - 1)**2 * sp.exp(X), -OO, OO),
    ("EXP(-x^2/2)", sp.exp(-X**2 / 2), -OO, OO),
    ("EXP(x)/(EXP(x)+1)", sp.exp(X) / (sp.exp(X) + 1), -OO, OO),
    ("LN(x)", sp.log(X), -OO, OO),
    ("LN(x)/x", sp.log(X) / X, -OO, OO),
    ("x*LN(x)", X * sp.log(X), -OO, OO),
    ("RAC(x)*LN(x)", sp.sqrt(X) * sp.log(X), -OO, OO),
    ("LN(LN(x))", sp.log(sp.log(X)), -OO, OO),
    ("LN(x^2+1)", sp.log(X**2 + 1), -OO, OO),
    ("RAC(x)", sp.sqrt(X), -OO, OO),
    ("RAC(x^2-1)", sp.sqrt(X**2 - 1), -OO, OO),
    ("RAC(x^2+1)-x", sp.sqrt(X**2 + 1) - X, -OO, OO),
    ("ARCTAN(x)", sp.atan(X), -OO, OO),
    ("x*SIN(1/x)", X * sp.sin(1 / X), sp.Rational(1, 2), OO),
    ("1-1/LN(x)", 1 - 1 / sp.log(X), 2, OO),
    ("x^2", X**2, -OO, 3),
    ("(x-1)*EXP(x)", (X - 1) * sp.exp(X), -OO, 2),
]

TRANSFORMATIONS = standard_transformations + (implicit_multiplication_application,)


def nombre_programme(v):
    """The decimal text the command line receives for a bound; -inf or +inf at infinity."""
    if v in (sp.oo, -sp.oo):
        return "+inf" if v == sp.oo else "-inf"
    return repr(float(v)) if not isinstance(v, int) else str(v)


def lit_facteur(texte):
    """The name of a factor row (the factor as typed) as a sympy expression."""
    t = texte.replace("²", "^2").replace("³", "^3").replace("^", "**")
    noms = {"rac": sp.sqrt, "exp": sp.exp, "ln": sp.log, "abs": sp.Abs, "sin": sp.sin,
            "cos": sp.cos, "tan": sp.tan, "arctan": sp.atan, "x": X}
    t = re.sub(r"[A-Za-z]+", lambda m: m.group(0).lower(), t)
    return parse_expr(t, transformations=TRANSFORMATIONS, local_dict=noms)


def lit_forme(texte):
    """A number of the program's output as a sympy expression; None for what is not one."""
    t = texte.strip()
    if t in ("+∞", "∞"):
        return sp.oo
    if t == "-∞":
        return -sp.oo
    if re.fullmatch(r"-?\d+(\.\d+)?(E-?\d+)?", t):
        return sp.Float(t.replace("E", "e"), 20) if ("." in t or "E" in t) else sp.Integer(t)
    t = t.replace("√", "sqrt").replace("π", "pi").replace("²", "**2").replace("³", "**3")
    t = re.sub(r"sqrt(\d+)", r"sqrt(\1)", t)
    t = re.sub(r"\bln\(", "log(", t)
    t = re.sub(r"(?<![a-z])e(?![a-z])", "E", t)
    try:
        return parse_expr(t, transformations=TRANSFORMATIONS, local_dict={"E": sp.E, "pi": sp.pi})
    except Exception:
        return None


def exacte(texte):
    """Whether the program wrote an exact form other than a decimal."""
    return any(s in texte for s in ("√", "π", "e", "ln", "/")) and "E" not in texte


def proche(a, b, texte=""):
    """The program's value (as written) against sympy's."""
    if a in (sp.oo, -sp.oo) or b in (sp.oo, -sp.oo):
        return a == b
    try:
        fa, fb = float(sp.N(a, 30)), float(sp.N(b, 30))
    except (TypeError, ValueError):
        return False
    if exacte(texte):
        try:
            return sp.simplify(a - b) == 0 or abs(fa - fb) <= 1e-13 * max(1.0, abs(fb))
        except Exception:
            return abs(fa - fb) <= 1e-13 * max(1.0, abs(fb))
    if "E" in texte:
        return abs(fa - fb) <= 6e-6 * abs(fb) + 1e-300
    # At most 6 places and 15 significant digits.
    return abs(fa - fb) <= 5.1e-7 + 1e-14 * abs(fb)


def lit_sortie(sortie):
    """The lines of --etude as a dictionary."""
    r = {"zeros": [], "intervalles": [], "extremums": [], "indefini": [], "interdits": [],
         "isoles": [], "variations": None, "oscillations": False, "signes": None}
    lignes = sortie.splitlines()
    for i, ligne in enumerate(lignes):
        champs = ligne.split("\t")
        if champs[0] == "zéros":
            for c in champs[1:]:
                (r["intervalles"] if c.startswith(("[", "]")) else r["zeros"]).append(c)
        elif champs[0] in ("maximum", "minimum"):
            r["extremums"].append((champs[0], champs[1], champs[2]))
        elif ligne.startswith("non définie sur "):
            r["indefini"] = ligne[len("non définie sur "):].split(" ∪ ")
        elif champs[0] == "non définie en":
            r["interdits"] = champs[1:]
        elif champs[0] in ("points isolés", "définie seulement en"):
            r["isoles"] = champs[1:]
        elif ligne == "signes":
            rangees = []
            for suite in lignes[i + 1:]:
                if suite.startswith(("dérivée", "variations")):
                    break
                rangees.append(suite.split("\t"))
            r["signes"] = rangees
        elif ligne == "variations":
            xs = lignes[i + 1].split("\t")[1:]
            fs = lignes[i + 3].split("\t")[1:]
            r["variations"] = (xs, fs)
        elif ligne.startswith("trop d'oscillations"):
            r["oscillations"] = True
    return r


def intervalle(texte):
    """'[a ; b[' as a sympy interval."""
    m = re.fullmatch(r"([\[\]])(.*) ; (.*)([\[\]])", texte)
    a, b = lit_forme(m.group(2)), lit_forme(m.group(3))
    return sp.Interval(a, b, m.group(1) == "]", m.group(4) == "[")


def racines_numeriques(g, ensemble, a, b):
    """The roots of g in [a ; b] that sympy cannot write: the sign changes of g at 4000 points,
    refined by mpmath's findroot at 30 digits (an independent numerical oracle)."""
    import mpmath
    mpmath.mp.dps = 30
    fg = sp.lambdify(X, g, "mpmath")
    n = 4000
    debut, fin = mpmath.mpf(str(sp.N(a, 30))), mpmath.mpf(str(sp.N(b, 30)))
    xs = [debut + (fin - debut) * k / n for k in range(n + 1)]
    racines = []

    def valeur(v):
        try:
            r = fg(v)
            return r if mpmath.isfinite(r) and mpmath.im(r) == 0 else None
        except (ValueError, ZeroDivisionError, TypeError):
            return None
    ys = [valeur(v) for v in xs]
    for k in range(n):
        if ys[k] is None or ys[k + 1] is None:
            continue
        if ys[k] == 0:
            racines.append(sp.Float(xs[k], 30))
        elif ys[k] * ys[k + 1] < 0:
            r = mpmath.findroot(fg, (xs[k], xs[k + 1]), solver="anderson")
            racines.append(sp.Float(r, 30))
    return [r for r in racines if r in ensemble]


def ensemble_fini(resultat, g, ensemble, a, b, continus=False):
    """solveset's answer as a sorted list of real numbers of [a ; b]; with Continus, intervals
    where g is 0 (f constant there: no strict extremum) count for nothing."""
    if resultat == sp.EmptySet:
        return []
    if continus and all(isinstance(m, sp.Interval)
                        for m in (resultat.args if isinstance(resultat, sp.Union) else [resultat])):
        return []
    if isinstance(resultat, sp.FiniteSet):
        return sorted(resultat, key=lambda v: float(v))
    if isinstance(resultat, sp.Intersection):
        fini = [arg for arg in resultat.args if isinstance(arg, sp.FiniteSet)]
        if fini:
            valeurs = [v for v in fini[0] if abs(complex(sp.N(v, 30)).imag) < 1e-20]
            reels = [sp.re(sp.N(v, 30)) for v in valeurs]
            return sorted((v for v in reels if v in ensemble), key=float)
    if isinstance(resultat, (sp.ImageSet, sp.Union)):
        valeurs = []
        for image in (resultat.args if isinstance(resultat, sp.Union) else [resultat]):
            if not isinstance(image, sp.ImageSet):
                raise RuntimeError(str(resultat))
            n = image.lamda.variables[0]
            for k in range(-400, 401):
                v = image.lamda.expr.subs(n, k)
                if v in ensemble:
                    valeurs.append(v)
        return sorted(set(valeurs), key=float)
    if isinstance(resultat, sp.ConditionSet):
        return racines_numeriques(g, ensemble, a, b)
    raise RuntimeError(str(resultat))


def definie(f, c):
    """Whether f is defined at c, as sympy computes it (a finite real number)."""
    try:
        v = sp.N(f.subs(X, c), 30)
    except (ZeroDivisionError, ValueError, TypeError):
        return False
    if v.has(sp.zoo, sp.oo, -sp.oo, sp.nan) or not v.is_number:
        return False
    return v.is_real is not False and abs(complex(v).imag) < 1e-25


def oracle(f, a, b):
    """What sympy says of f on [a ; b]."""
    intervalle_ab = sp.Interval(a, b, a == -sp.oo, b == sp.oo)
    domaine = continuous_domain(f, X, intervalle_ab)
    complement = intervalle_ab - domaine
    if isinstance(complement, sp.FiniteSet):
        morceaux = [complement]
    elif isinstance(complement, sp.Union):
        morceaux = list(complement.args)
    elif complement == sp.EmptySet:
        morceaux = []
    else:
        morceaux = [complement]
    points = sorted((p for m in morceaux if isinstance(m, sp.FiniteSet) for p in m),
                    key=lambda v: float(v))
    intervalles = [m for m in morceaux if isinstance(m, sp.Interval)]
    interieur = sp.Interval.open(a, b).intersect(domaine)
    # Roots sympy cannot write are searched numerically on a window around 0 where an end is
    # infinite.
    a, b = (max(a, -1000) if a == -sp.oo else a), (min(b, 1000) if b == sp.oo else b)
    zeros = ensemble_fini(sp.solveset(f, X, domaine), f, domaine, a, b)
    # Strict local extremums inside ]a ; b[: where f' is 0 or f has a corner (the zeros of the
    # arguments of Abs), with f on both sides below (maximum) or above (minimum).
    derivee = sp.diff(f, X)
    candidats = set()
    if not f.has(sp.Abs):
        candidats |= set(ensemble_fini(sp.solveset(derivee, X, interieur), derivee, interieur,
                                       a, b, continus=True))
    for module in f.atoms(sp.Abs):
        # Abs(u): its corners, and f' on each side where u keeps its sign.
        u = module.args[0]
        candidats |= set(ensemble_fini(sp.solveset(u, X, interieur), u, interieur, a, b))
        for signe in (1, -1):
            # (sympy's solveset does not always see every piece where a periodic u keeps its
            # sign: the roots are sorted by the sign of u there.)
            g = sp.diff(f.subs(module, signe * u), X)
            for r in racines_numeriques(g, interieur, a, b):
                if signe * float(sp.N(u.subs(X, r), 30)) > 0:
                    candidats.add(sp.nsimplify(r, [sp.pi], tolerance=1e-25) if r.is_Float else r)
    extremums = []
    # A root of f' beside a point where f is undefined (SIN(x)/x at 0) is that point itself.
    candidats = {c for c in candidats if all(abs(float(sp.N(c - p, 30))) > 1e-12 for p in points)}
    vus = []
    for c in sorted(candidats, key=lambda v: float(v)):
        if vus and abs(float(sp.N(c, 30)) - vus[-1]) <= 1e-12 * max(1.0, abs(vus[-1])):
            continue
        vus.append(float(sp.N(c, 30)))
        v = sp.simplify(f.subs(X, c))
        d = 1e-5 * max(1.0, abs(float(c)))
        # The differences from f(c) in 30 digits (a double would lose 1E-10 beside 1E8).
        gauche = float(sp.N(f.subs(X, sp.Float(float(c) - d, 30)) - v, 30))
        droite = float(sp.N(f.subs(X, sp.Float(float(c) + d, 30)) - v, 30))
        if gauche < 0 and droite < 0:
            extremums.append(("maximum", c, v))
        elif gauche > 0 and droite > 0:
            extremums.append(("minimum", c, v))
    return {"points": points, "intervalles": intervalles, "zeros": zeros,
            "extremums": extremums, "domaine": domaine}


def limite(f, c, sens):
    """sympy's limit of f at c (from the side sens, "" at ±∞); where sympy leaves it unevaluated
    (it may, for atanh at ±1 after other limits), the same on f written with logarithms."""
    for g in (f, f.rewrite(sp.log)):
        r = sp.limit(g, X, c) if sens == "" else sp.limit(g, X, c, sens)
        if not isinstance(r, sp.Limit):
            return r
    return r


def compare(cas, programme, o):
    texte, f, a, b = cas
    sortie = subprocess.run([programme, "--etude", texte, "--de", nombre_programme(a), "--a",
                             nombre_programme(b)], capture_output=True, text=True,
                            env=dict(os.environ, LC_ALL="C.UTF-8"), timeout=60).stdout
    p = lit_sortie(sortie)
    fautes = []
    # Zeros: the single ones, and no interval of zeros (none of these functions has one).
    if p["intervalles"]:
        fautes.append("intervalle de zéros inattendu : " + " ".join(p["intervalles"]))
    if len(p["zeros"]) != len(o["zeros"]):
        fautes.append("zéros %s, attendu %s" % (p["zeros"], [str(z) for z in o["zeros"]]))
    else:
        for t, z in zip(p["zeros"], o["zeros"]):
            if not proche(lit_forme(t), z, t):
                fautes.append("zéro %s, attendu %s" % (t, z))
    # Extremums.
    if len(p["extremums"]) != len(o["extremums"]):
        fautes.append("extremums %s, attendu %s" % (
            p["extremums"], [(n, str(c), str(v)) for n, c, v in o["extremums"]]))
    else:
        for (n, tx, ty), (m, c, v) in zip(p["extremums"], o["extremums"]):
            if n != m or not proche(lit_forme(tx), c, tx) or not proche(lit_forme(ty), v, ty):
                fautes.append("%s %s %s, attendu %s %s %s" % (n, tx, ty, m, c, v))
    # Where f is undefined. Each point the program lists, and each end of its intervals, is
    # checked by sympy's own value there; the points sympy finds undefined must be listed; and
    # at 2001 points of [a ; b] definedness agrees.
    intervalles_p = [intervalle(t) for t in p["indefini"]]
    for t, i in zip(p["indefini"], intervalles_p):
        if not isinstance(i, sp.Interval):
            fautes.append("non définie sur %s : un point écrit comme un intervalle" % t)
    intervalles_p = [i for i in intervalles_p if isinstance(i, sp.Interval)]
    points_p = [(t, lit_forme(t)) for t in p["interdits"]]
    for t, c in points_p:
        if definie(f, c):
            fautes.append("non définie en %s, mais f y vaut %s" % (t, sp.N(f.subs(X, c), 10)))
    for t, i in zip([t for t in p["indefini"] if isinstance(intervalle(t), sp.Interval)],
                    intervalles_p):
        for bout, ouvert in ((i.start, i.left_open), (i.end, i.right_open)):
            if bout in (sp.oo, -sp.oo):
                continue
            if definie(f, bout) != ouvert:
                fautes.append("non définie sur %s : faux en %s" % (t, bout))
    for c in o["points"]:
        if not definie(f, c) and not any(proche(v, c, t) for t, v in points_p) and not any(
                c in i for i in intervalles_p):
            fautes.append("non définie en %s : absent" % c)
    isoles = [lit_forme(t) for t in p["isoles"]]
    import mpmath
    mpmath.mp.dps = 30
    fm = sp.lambdify(X, f, "mpmath")

    def definie_grille(c):
        try:
            v = fm(mpmath.mpf(str(sp.N(c, 30))))
            return mpmath.isfinite(v) and mpmath.im(v) == 0
        except (ValueError, ZeroDivisionError, TypeError):
            return False
    # A window where an end is infinite.
    ga, gb = (max(a, -60) if a == -sp.oo else a), (min(b, 60) if b == sp.oo else b)
    for k in range(401):
        c = sp.Rational(k, 400) * (gb - ga) + ga
        if any(abs(float(sp.N(c - v, 30))) < 1e-12 for _, v in points_p):
            continue
        dans = not any(c in i for i in intervalles_p)
        dans = dans or any(proche(v, c, "1/1") for v in isoles)
        if definie_grille(c) != dans:
            fautes.append("en %s f %s définie" % (c, "est" if definie_grille(c) else "n'est pas"))
            break
    # The one-sided limits of the variations table: "L||R" cells, and the ends where f is
    # undefined.
    if p["variations"]:
        xs, fs = p["variations"]
        colonnes = [(xs[k], fs[k]) for k in range(0, len(xs), 2)]
        for k, (tx, tf) in enumerate(colonnes):
            c = lit_forme(tx)
            cellule = tf.split(" (")[0]
            limites = []
            if cellule.startswith("||"):
                limites = [("+", cellule[2:])]  # an excluded end at the start of a piece
            elif cellule.endswith("||"):
                limites = [("-", cellule[:-2])]  # at its end
            elif c in (sp.oo, -sp.oo):
                limites = [("", cellule)]
            elif "||" in cellule:
                g, d = cellule.split("||")
                limites = [("-", g), ("+", d)]
            elif c not in o["domaine"] and k in (0, len(colonnes) - 1):
                limites = [("+" if k == 0 else "-", cellule)]
            for sens, t in limites:
                attendu = limite(f, c, sens)
                if not proche(lit_forme(t), attendu, t):
                    fautes.append("limite en %s%s : %s, attendu %s" % (tx, sens, t, attendu))
    # The rows of the factors: 0 where the factor is 0, || where it is undefined, nothing else at
    # an abscissa; its sign on each interval (nothing where f is undefined).
    if p["signes"] and len(p["signes"]) > 2:
        xs = [lit_forme(t) for t in p["signes"][0][1::2]]
        for rangee in p["signes"][1:-1]:
            g = lit_facteur(rangee[0])
            cellules = rangee[1:]
            for k, c in enumerate(xs):
                attendu = ""
                if c not in (sp.oo, -sp.oo):
                    if not definie(g, c):
                        attendu = "||"
                    elif sp.simplify(g.subs(X, c)) == 0:
                        attendu = "0"
                if cellules[2 * k] != attendu:
                    fautes.append("facteur %s en %s : « %s », attendu « %s »" % (
                        rangee[0], c, cellules[2 * k], attendu))
            for k in range(len(xs) - 1):
                gauche, droite = xs[k], xs[k + 1]
                if gauche == -sp.oo and droite == sp.oo:
                    m = 0
                elif gauche == -sp.oo:
                    m = droite - 1 - abs(droite)
                elif droite == sp.oo:
                    m = gauche + 1 + abs(gauche)
                else:
                    m = (gauche + droite) / 2
                cellule = cellules[2 * k + 1]
                if not definie(f, m):
                    attendu = ""
                else:
                    v = float(sp.N(g.subs(X, m), 30))
                    attendu = "+" if v > 0 else "-" if v < 0 else "0"
                if cellule != attendu:
                    fautes.append("facteur %s sur ]%s ; %s[ : « %s », attendu « %s »" % (
                        rangee[0], gauche, droite, cellule, attendu))
    return fautes, sortie


def main():
    programme = sys.argv[1]
    detail = "--detail" in sys.argv
    justes, fausses, sans_oracle = 0, [], []
    for cas in CAS:
        nom = "%s sur [%s ; %s]" % (cas[0], cas[2], cas[3])
        try:
            o = oracle(cas[1], cas[2], cas[3])
        except (RuntimeError, NotImplementedError, TypeError, ValueError) as e:
            sans_oracle.append("%s : %s" % (nom, e))
            continue
        try:
            fautes, sortie = compare(cas, programme, o)
        except Exception as e:  # an output the oracle cannot read is a fault of the output
            fautes, sortie = ["sortie illisible : %s" % e], ""
        if fautes:
            fausses.append((nom, fautes, sortie))
        else:
            justes += 1
    for nom, fautes, sortie in fausses:
        print("FAUX  " + nom)
        for faute in fautes:
            print("      " + faute)
        if detail:
            print("      " + sortie.replace("\n", "\n      "))
    for nom in sans_oracle:
        print("SANS ORACLE  " + nom)
    print("%d fonctions justes sur %d comparées (%d sans oracle)" % (
        justes, justes + len(fausses), len(sans_oracle)))
    return 1 if fausses else 0


if __name__ == "__main__":
    sys.exit(main())
