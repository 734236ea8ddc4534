#!/usr/bin/python3
"""The program's accessibility tree as a screen reader reads it (AT-SPI, through pyatspi).

Run by Accessibilite.sh inside its own D-Bus session and X display, the program already started
with the study panel open, a function g and a parameter a. Checks the names and roles of the
controls, that the plane is a named canvas whose description gives the curves, the window and M,
and the order of Tab through the window and the panel back to f(x). Exits 0 when everything
holds, 1 with the French list of what does not.
"""
import subprocess
import sys
import time

import pyatspi

FINE = "\u202f"

# The controls Tab visits from f(x), in order: their names and roles.
ORDRE = [
    ("f(x)", "text"),
    ("Tracer f", "push button"),
    ("xM", "text"),
    ("Modification de xM", "spin button"),
    ("Tangente en M", "check box"),
    ("Repère", "canvas"),
    ("g(x)", "text"),
    ("Tracer g", "push button"),
    ("Afficher Cg", "check box"),
    ("Couleur de Cg", "push button"),
    ("Point M sur g", "check box"),
    ("Retirer la fonction g", "push button"),
    ("Ajouter une fonction", "push button"),
    ("Fonction étudiée", "combo box"),
    ("Valeurs", "page tab list"),
    ("Début", "text"),
    ("Pas", "text"),
    ("Lignes", "spin button"),
    ("Tableau de valeurs", "table"),
    ("Copier", "push button"),
    ("Exporter en CSV…", "push button"),
    ("Valeur de a", "text"),
    ("Curseur de a", "slider"),
    ("Animer a", "push button"),
    ("Retirer le paramètre a", "push button"),
    ("Minimum de a", "text"),
    ("Maximum de a", "text"),
    ("Pas de a", "text"),
]

# Roles whose object a user acts on: each must have a name.
ROLES_A_NOMMER = {"text", "push button", "check box", "spin button", "slider", "combo box",
                  "table", "canvas", "page tab", "toggle button"}
# Items that say they are focused within their container (the current cell, the current tab)
# whether or not the container has the focus.
ELEMENTS = {"table cell", "page tab"}


def parcours(objet):
    yield objet
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is not None:
            yield from parcours(enfant)


def programme():
    bureau = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(bureau.childCount):
            app = bureau.getChildAtIndex(i)
            if app is not None and "ormalix" in (app.name or ""):
                return app
        time.sleep(0.1)
    return None


def focalise(app):
    """The object with the keyboard focus: a widget that says it is focused, an item (a cell, a
    tab) only when its container does, and a nameless filler (a focus proxy's owner) last."""
    candidats = []
    for objet in parcours(app):
        try:
            if not objet.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            role = objet.getRoleName()
            if role in ELEMENTS and not objet.parent.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            rang = 2 if role == "filler" else (1 if role in ELEMENTS else 0)
            candidats.append((rang, objet))
        except Exception:
            pass
    return min(candidats, key=lambda c: c[0])[1] if candidats else None


def nom(objet):
    """What a screen reader says of it: its name, or for a combo box (whose name is its value)
    the label it is labelled by."""
    if objet is None:
        return None
    if objet.getRoleName() == "combo box":
        for relation in objet.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name.rstrip(":").rstrip(FINE + " ")
    return objet.name


def decrit(objet):
    return f"« {nom(objet)} » ({objet.getRoleName()})" if objet is not None else "rien"


def main():
    fautes = []
    app = programme()
    if app is None:
        print("le programme n'apparaît pas dans l'arbre d'accessibilité")
        return 1
    objets = list(parcours(app))

    # Names: nothing a user acts on is unnamed, and the plane is no filler.
    for objet in objets:
        role = objet.getRoleName()
        if role in ROLES_A_NOMMER and not (nom(objet) or "").strip():
            parent = objet.parent
            fautes.append(f"un objet « {role} » sans nom (dans {decrit(parent)})")
    reperes = [o for o in objets if o.getRoleName() == "canvas"]
    if len(reperes) != 1 or reperes[0].name != "Repère":
        fautes.append(f"le repère : {[decrit(o) for o in reperes]}")
    else:
        description = reperes[0].description or ""
        for morceau in ("Courbes" + FINE + ": f(x) = ", "; g(x) = x+1", "Fenêtre" + FINE + ": x de",
                        "M sur Cf" + FINE + ": x = -4"):
            if morceau not in description:
                fautes.append(f"la description du repère n'a pas « {morceau} » : {description!r}")

    # On the 1024 x 768 screen, every control the user acts on lies whole inside the window and
    # the screen, the panel open (the first start's window with g and a parameter).
    fenetres = [o for o in objets if o.getRoleName() == "frame"]
    if not fenetres:
        fautes.append("pas de fenêtre dans l'arbre")
    else:
        cadre = fenetres[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        dedans = lambda e, c: (e.x >= c.x and e.y >= c.y and e.x + e.width <= c.x + c.width
                               and e.y + e.height <= c.y + c.height)
        ecran = type("E", (), {"x": 0, "y": 0, "width": 1024, "height": 768})
        if not dedans(cadre, ecran):
            fautes.append(f"la fenêtre dépasse l'écran 1024 × 768 : {cadre.width} × {cadre.height}"
                          f" en ({cadre.x}, {cadre.y})")
        for objet in objets:
            role = objet.getRoleName()
            if role not in ROLES_A_NOMMER or role == "page tab":
                continue
            if not objet.getState().contains(pyatspi.STATE_SHOWING):
                continue
            e = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.width <= 0 or e.height <= 0 or not dedans(e, cadre):
                fautes.append(f"{decrit(objet)} hors de la fenêtre : {e.width} × {e.height} "
                              f"en ({e.x}, {e.y})")

    # Tab from f(x) through everything, then back to f(x).
    depart = focalise(app)
    if depart is None or nom(depart) != "f(x)":
        fautes.append(f"au départ le focus est sur {decrit(depart)}, pas sur f(x)")
    vus = []
    for _ in range(len(ORDRE)):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        time.sleep(0.25)
        vus.append(focalise(app))
    attendu = ORDRE[1:] + [ORDRE[0]]
    for rang, (objet, (attendu_nom, role)) in enumerate(zip(vus, attendu), start=1):
        if objet is None or nom(objet) != attendu_nom or objet.getRoleName() != role:
            fautes.append(f"Tab n° {rang} : {decrit(objet)} au lieu de « {attendu_nom} » ({role})")
    # Shift+Tab goes back the same way.
    for attendu_nom, role in reversed(ORDRE[-3:]):
        subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
        time.sleep(0.25)
        objet = focalise(app)
        if objet is None or nom(objet) != attendu_nom:
            fautes.append(f"Maj+Tab : {decrit(objet)} au lieu de « {attendu_nom} »")

    for faute in fautes:
        print(faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
