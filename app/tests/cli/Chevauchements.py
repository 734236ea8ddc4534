#!/usr/bin/env python3
"""Reads the output of `pdftotext -bbox` on standard input and reports every two words of a page
whose boxes overlap (by more than a tenth of a point each way): labels of a table written over
one another. Exit status 1 when there is one, 0 otherwise.

Usage: pdftotext -bbox etude.pdf - | Chevauchements.py
"""
import re
import sys

MOT = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">'
                 r'(.*?)</word>')
MARGE = 0.1  # points


def chevauchements(mots):
    paires = []
    for i, (a, ta) in enumerate(mots):
        for b, tb in mots[i + 1:]:
            if (min(a[2], b[2]) - max(a[0], b[0]) > MARGE and
                    min(a[3], b[3]) - max(a[1], b[1]) > MARGE):
                paires.append((ta, a, tb, b))
    return paires


def main():
    texte = sys.stdin.read()
    fautes = 0
    for numero, page in enumerate(texte.split("<page ")[1:], 1):
        mots = [((float(m.group(1)), float(m.group(2)), float(m.group(3)), float(m.group(4))),
                 m.group(5)) for m in MOT.finditer(page)]
        for ta, a, tb, b in chevauchements(mots):
            fautes += 1
            print("page %d : « %s » %s chevauche « %s » %s" % (
                numero, ta, [round(v, 1) for v in a], tb, [round(v, 1) for v in b]))
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
