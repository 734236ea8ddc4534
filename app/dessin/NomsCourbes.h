#pragma once
// Where the names Cf, Cg... go when two or more curves are shown: beside each curve near the
// right edge of the frame, where the name covers no curve (its own included) and no other name.

#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

// A curve in the pixels of the plane: its pieces as polylines.
using TCourbePixels = std::vector<QPolygonF>;

// For each curve, the rectangle of its name (of size Boites[i]) inside a plane of size Taille,
// or nothing when no place near the right edge is free. Names are placed in the curves' order,
// each as far right as it can go, beside a point of its curve (above it, else below).
std::vector<std::optional<QRect>> PlaceNoms(const std::vector<TCourbePixels>& Courbes,
                                            const std::vector<QSize>& Boites, QSize Taille);
